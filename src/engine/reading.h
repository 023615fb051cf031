#pragma once

#include "engine/ruling.h"
#include "state/groupdata.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The reading sheet of one result: every text the sheet shows, in the order it shows them, as
// plain data. The sheet's layout (src/sheet) only decides where and in which face each goes.
// Texts are plain text, never markup; line breaks are LF.

// One captioned line: "お名前" and the name, a report title and its number.
struct ReadingField {
    QString caption;
    QString text;

    bool operator==(const ReadingField &) const = default;
};

// One of the group's items with its meaning for the ruling number.
struct ReadingItem {
    int number = 0; // 1..7
    QString name;
    QString meaning;

    bool operator==(const ReadingItem &) const = default;
};

// The most of a name that a sheet shows, in characters: a longer name shows its beginning, "…" and
// its length ("…（全 1000000 文字）"), so that a sheet takes the same time whatever the name.
inline constexpr qsizetype ReadingNameShownCharacters = 200;

struct Reading {
    QString maker; // the program's name, on every page
    QString title; // "鑑定書"
    std::vector<ReadingField> fields; // the name, the group (when it has a name), the date
    // The name its saved files are named after; empty: the first field's text.
    QString fileStem;
    ReadingField ruling; // its caption and the ruling number
    QString reportCaption;
    std::array<ReadingField, 6> report; // the report's titles, each with its number
    // The items that have a name and a meaning for the number, in item order; none for a number
    // of 100 or more.
    std::vector<ReadingItem> items;
    QString signatureCaption; // under the last item: the line the practitioner signs on
    // Where a sheet stops at its page limit: "%1" is that number of pages.
    QString omissionNote;

    bool operator==(const Reading &) const = default;
};

// What one calculation gave: the name as typed (its stored form, CR LF line breaks), the ruling
// number and the report.
struct ReadingResult {
    QString name;
    std::int64_t ruling = 0;
    Report report;
    // The Latin spelling that was counted when the name was typed otherwise (in kana, kanji or
    // full-width letters); shown under the name. Empty, or the name itself: not shown.
    QString spelling = QString();
};

// The sheet of a result with the meanings of a group's calculation copy. groupName is the name
// the group chooser shows for it; an empty one is left out. A spelling is shown under the name. The
// name loses the blanks and line breaks around it, and a name longer than
// ReadingNameShownCharacters is cut there; an item whose name or meaning is blank is left out.
Reading MakeReading(
    const ReadingResult &result, const GroupData &group, const QString &groupName, QDate date);

// "2024年5月3日".
QString ReadingDateText(QDate date);

// A text with CR LF or a lone CR as line breaks, with LF instead.
QString WithLineFeeds(const QString &text);

// A file name stem made from a name, safe on any common file system: no path separators or
// characters Windows refuses, no control or text-direction characters (a run of them becomes one
// "_"), no leading dot or blank, no trailing dot or blank, not a Windows device name, at most
// 60 characters and 180 bytes in UTF-8. Never empty: a name with nothing left gives "鑑定書".
QString SafeFileStem(const QString &name);

// The file name the program proposes for a saved sheet: "ANNA_鑑定書_2024-05-03.pdf"; with a
// title of another sheet, "ANNA_数秘チャート_2024-05-03.pdf".
QString ProposedSheetFileName(const QString &name, QDate date);
QString ProposedSheetFileName(const QString &name, QDate date, const QString &title);

// A meaning as a sheet shows it: LF line breaks, without empty lines before it or blanks after
// it (the blanks at the start of its first line stay: they indent it).
QString SheetMeaningText(const QString &stored);

// An item's meaning as a sheet sets it under a number: "【性格】" and the meaning
// (SheetMeaningText), the meaning alone for an item without a name; empty when there is none.
QString SheetItemMeaningText(const GroupData &group, int item, const QString &stored);

// A name as a sheet shows it: at most ReadingNameShownCharacters characters (a pair of
// surrogates counting as one and never cut), then "…" and the whole name's length.
QString ShownName(const QString &name);
