#pragma once

#include "chart/chart.h"

#include <QString>

// What the practitioner chose in the chart window, kept across starts in the program's settings
// file (velmoth.ini beside the group folders, section "chart"): the group of each number, the
// item shown for each number and the methods.
struct ChartChoices {
    int destinyGroup = 1; // 運命数, 欠落数, 最多数
    int soulGroup = 2;
    int personalityGroup = 3;
    int dateGroup = 1; // 誕生数, 誕生日数, 実現数, 個人年数
    ChartItems items {}; // 0: the first item with a meaning
    ChartMethods methods;

    bool operator==(const ChartChoices &) const = default;
};

// The choices kept in the group location; a value out of range or missing reads as its default.
ChartChoices ReadChartChoices(const QString &appDir);

// Keeps the choices; the file is the user's alone (0600). Failures are passed over: the choices
// are only a convenience.
void KeepChartChoices(const QString &appDir, const ChartChoices &choices);
