#pragma once

#include "chart/chart.h"
#include "spelling/kana.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <optional>
#include <set>
#include <variant>

enum class OutputFormat { Tsv, Csv, Json };
// How standard input's names are encoded: UTF-8, or code page 932 (Shift_JIS as Windows writes
// it, the form a spreadsheet program saves a list in on a Japanese system).
enum class InputEncoding { Utf8, Cp932 };

// What one run of the batch calculator is asked to do.
struct BatchOptions {
    static constexpr int AllItems = -1;

    bool help = false;
    QString groupsFolder; // empty: the program's own group folders (GetAppDir)
    int group = 0; // 1..25 unless defaultValues
    bool defaultValues = false; // the default letter values, no special numbers
    int item = 0; // 0: no meaning column; 1..7: that item's meaning; AllItems: all seven
    OutputFormat format = OutputFormat::Tsv;
    InputEncoding inputEncoding = InputEncoding::Utf8;
    std::set<std::int64_t> want; // empty: every name
    QStringList names; // empty: names come from standard input
    QString readingFolder; // where to write a reading sheet per name; empty: none
    bool force = false; // a sheet may replace a file of the same name
    bool forSpreadsheet = false; // tsv and csv with a byte order mark and CR LF

    // --chart: a numerology chart per line "NAME<TAB>DATE" of standard input.
    bool chart = false;
    int destinyGroup = 1; // 運命数, 欠落数, 最多数
    int soulGroup = 2; // ソウル数
    int personalityGroup = 3; // パーソナリティ数
    int dateGroup = 1; // 誕生数, 誕生日数, 実現数, 個人年数
    int year = 0; // 個人年数's year; 0: this year
    ChartMethods methods;
    // With chart: the timeline's columns too (pinnacles, challenges, birth grid, karmic marks,
    // and for the year the personal months, essence and transits), and forecast sheets.
    bool cycles = false;
    // Names in kana, kanji or full-width letters are spelled in Latin letters before they count.
    std::optional<SpellingStyle> spelling;
    bool allReadings = false; // with spelling: a record for every reading of a kanji name
    // The client records instead of a calculation: persons in from a CSV file, or persons and
    // their readings out to a CSV or JSON file (format csv or json), in the records database
    // recordsFile (empty: velmoth.sqlite in the program's data folder).
    QString recordsImport;
    QString recordsExport;
    QString recordsFile;
    // --on-duplicate add: an import adds a person the records hold already (the same birth date
    // and name or reading) again; by default it is skipped and counted.
    bool addDuplicates = false;
    // Copy what can still be read from a damaged records database into a new one beside it.
    bool recordsSalvage = false;

    bool recordsMode() const
    {
        return !recordsImport.isEmpty() || !recordsExport.isEmpty() || recordsSalvage;
    }

    // Finding names instead of calculating them one by one: each candidate for the given name
    // put after the family name and kept when the destiny, soul and personality numbers of the
    // whole name (in destinyGroup, soulGroup and personalityGroup) and, with a birth date, its
    // life path and maturity numbers (in dateGroup) are each in their wanted set (empty: any).
    // The candidates are the names (arguments or standard input) or, with givenNames, the given
    // names of the name dictionary, filtered by their reading.
    bool finder = false;
    QString family;
    // destiny, soul, personality, life path, maturity
    std::array<std::set<std::int64_t>, 5> wantNumbers;
    std::optional<QDate> birth;
    bool givenNames = false;
    QString startsWith; // kana the reading begins with
    int minKana = 0; // 0: no bound
    int maxKana = 0;
    QString withKanji; // a text the written name holds

    // --pair: two persons per line "NAME1<TAB>DATE1<TAB>NAME2<TAB>DATE2" of standard input, both
    // charted with the chart's groups and methods, with their pair number and relations.
    bool pair = false;
    // With pair: the group whose meanings of an item are the relations' (0: no such columns), and
    // that item (0: the first with a meaning).
    int relationGroup = 0;
    int relationItem = 0;
};

// The options, or the one-line message that explains why they cannot be used.
using ParsedOptions = std::variant<BatchOptions, QString>;

// Parses the arguments after the program's name.
ParsedOptions ParseBatchOptions(const QStringList &arguments);

// The text --help prints.
QString BatchHelpText();
