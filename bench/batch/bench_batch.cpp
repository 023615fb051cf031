// Names per second of the calculation the batch calculator makes for every name: translation,
// ruling number and, for a result, the report. Run: bench_batch [NAMES_FILE]; the default is
// the project's list of 20,000 names.

#include "engine/letters.h"
#include "engine/ruling.h"
#include "state/runstate.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QString g_namesFile = QStringLiteral(VELMOTH_NAMES_FILE);

QStringList loadNames()
{
    QFile file(g_namesFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

RunState defaultState()
{
    RunState state;
    const auto values = DefaultValues();
    std::copy(values.begin(), values.end(), state.CalcData.Values.begin());
    state.CalcData.SpecialOn[0] = 1;
    state.CalcData.SpecialNum[0] = QStringLiteral("11");
    state.CalcData.SpecialOn[1] = 1;
    state.CalcData.SpecialNum[1] = QStringLiteral("22");
    return state;
}

template<class Calculate> void runOverNames(benchmark::State &bench, Calculate calculate)
{
    const QStringList names = loadNames();
    if (names.isEmpty()) {
        bench.SkipWithError("cannot read the names file");
        return;
    }
    RunState state = defaultState();
    std::int64_t total = 0;
    for (auto _ : bench) {
        for (const QString &name : names) {
            state.TranslatedText.clear();
            total += calculate(state, name);
        }
    }
    benchmark::DoNotOptimize(total);
    bench.SetItemsProcessed(bench.iterations() * names.size());
    bench.counters["names"] = double(names.size());
}

// What the batch calculator does for every name.
void Unpaced(benchmark::State &bench)
{
    runOverNames(bench, [](RunState &state, const QString &name) {
        const std::int64_t ruling = CalcRulingNumberUnpaced(state, name);
        return ruling != 0 ? ruling + MakeReportUnpaced(state).validCount : 0;
    });
}

// The program's entry points with a pacer that does nothing: the cost of the calls alone.
void ThroughNullPacer(benchmark::State &bench)
{
    runOverNames(bench, [](RunState &state, const QString &name) {
        NullPacer pacer;
        Pacer &asPacer = pacer;
        const std::int64_t ruling = CalcRulingNumber(state, asPacer, name);
        return ruling != 0 ? ruling + MakeReport(state, asPacer).validCount : 0;
    });
}

BENCHMARK(Unpaced)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughNullPacer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        g_namesFile = QString::fromLocal8Bit(argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
