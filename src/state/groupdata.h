#pragma once

#include <QString>

#include <array>

// The groups of a group location, 1..25 (the folders ANS01..ANS25).
inline constexpr int GroupCount = 25;

// One group in memory: the record file's fields and the seven meaning tables.
// Item names and meanings are numbered as the group files number them (items 1..7,
// meanings 1..99); use the accessors so that code reads like the record layout.
struct GroupData {
    static constexpr int ItemCount = 7;
    static constexpr int MeaningCount = 99;
    static constexpr int ValueCount = 36;
    static constexpr int SpecialCount = 24;

    std::array<QString, ItemCount> ItemNames; // item 1..7 at [0..6]
    QString GroupName;
    std::array<QString, ValueCount> Values; // by LetterIndex 0..35
    std::array<int, SpecialCount> SpecialOn {}; // slot 0..23, active when exactly 1
    std::array<QString, SpecialCount> SpecialNum; // slot 0..23
    std::array<std::array<QString, MeaningCount>, ItemCount> Meanings; // item 1..7, number 1..99

    QString &itemName(int item) { return ItemNames.at(item - 1); }
    const QString &itemName(int item) const { return ItemNames.at(item - 1); }
    QString &meaning(int item, int number) { return Meanings.at(item - 1).at(number - 1); }
    const QString &meaning(int item, int number) const
    {
        return Meanings.at(item - 1).at(number - 1);
    }

    bool operator==(const GroupData &) const = default;
};
