// Times the timeline window's picture of a whole life (ages 0 to 90): making its description
// from a chart, and painting it at a pixel ratio of 1 and 2 as the window paints it.
//   bench_timeline [RUNS]
#include "timelinewindow/timelineview.h"

#include "chart/chart.h"
#include "engine/letters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    GroupData group;
    group.Values = DefaultValues();
    for (int slot = 0; slot < 3; ++slot) {
        group.SpecialOn[std::size_t(slot)] = 1;
        group.SpecialNum[std::size_t(slot)] = QString::number(11 * (slot + 1));
    }
    const ChartGroups groups { &group, &group, &group, &group };
    ChartInput input;
    input.name = QStringLiteral("YAMADA HANAKO");
    input.birth = QDate(1978, 12, 28);
    input.year = 2026;
    const Chart chart = MakeChart(input, groups);
    const QDate today(2026, 12, 14);
    TimelineView view;
    std::vector<double> made, painted1, painted2;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        TimelinePicture picture = MakeTimelinePicture(chart, groups, 1978, 91, today, 2026);
        made.push_back(timer.nsecsElapsed() / 1e6);
        view.setPicture(std::move(picture));
        timer.restart();
        const QImage one = view.image(1);
        painted1.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const QImage two = view.image(2);
        painted2.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("whole life, %d runs, median: description %.2f ms, painted at 1x %.2f ms, at 2x "
                "%.2f ms (%dx%d pixels)\n",
        runs, Median(made), Median(painted1), Median(painted2), view.width() * 2,
        view.height() * 2);
    return 0;
}
