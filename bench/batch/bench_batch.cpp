// Names per second of the calculation the batch calculator makes for every name: translation,
// ruling number and, for a result, the report. Run: bench_batch [NAMES_FILE]; the default is
// the project's list of 20,000 names.

#include "engine/letters.h"
#include "engine/ruling.h"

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

GroupData defaultGroup()
{
    GroupData group;
    group.Values = DefaultValues();
    group.SpecialOn[0] = 1;
    group.SpecialNum[0] = QStringLiteral("11");
    group.SpecialOn[1] = 1;
    group.SpecialNum[1] = QStringLiteral("22");
    return group;
}

template<class Calculate> void runOverNames(benchmark::State &bench, Calculate calculate)
{
    const QStringList names = loadNames();
    if (names.isEmpty()) {
        bench.SkipWithError("cannot read the names file");
        return;
    }
    const GroupData group = defaultGroup();
    std::int64_t total = 0;
    for (auto _ : bench) {
        for (const QString &name : names)
            total += calculate(group, name);
    }
    benchmark::DoNotOptimize(total);
    bench.SetItemsProcessed(bench.iterations() * names.size());
    bench.counters["names"] = double(names.size());
}

// What the batch calculator does for every name.
void Unpaced(benchmark::State &bench)
{
    runOverNames(bench, [](const GroupData &group, const QString &name) {
        const Calculation calculation = CalculateUnpaced(group, name);
        return calculation.ruling != 0
            ? calculation.ruling + MakeReportUnpaced(group, *calculation.translation).validCount
            : 0;
    });
}

// The program's entry points with a pacer that does nothing: the cost of the calls alone.
void ThroughNullPacer(benchmark::State &bench)
{
    runOverNames(bench, [](const GroupData &group, const QString &name) {
        NullPacer pacer;
        Pacer &asPacer = pacer;
        const Calculation calculation = Calculate(group, asPacer, name);
        return calculation.ruling != 0
            ? calculation.ruling + MakeReport(group, asPacer, *calculation.translation).validCount
            : 0;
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
