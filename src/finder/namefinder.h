#pragma once

#include "spelling/kana.h"
#include "spelling/namedictionary.h"
#include "state/groupdata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <set>

// Finding names: candidates for a given name (typed, from a text file or from the given names of
// the name dictionary), each put after the family name, spelled, and counted for the numbers of
// the whole name; only those whose every number meets its condition are kept.

// The numbers of a whole name, each the ruling number of its spelling in a group of its own.
enum class FinderNumber { Destiny, Soul, Personality };
inline constexpr int FinderNumberCount = 3;
inline constexpr std::array<FinderNumber, FinderNumberCount> AllFinderNumbers {
    FinderNumber::Destiny, FinderNumber::Soul, FinderNumber::Personality
};
// Their names on the screen ("運命数", "ソウル数", "パーソナリティ数") and on command lines and in
// column titles ("destiny", "soul", "personality").
QString FinderNumberCaption(FinderNumber number);
QString FinderNumberKey(FinderNumber number);
// The groups they are counted in unless chosen otherwise: 1, 2 and 3.
inline constexpr std::array<int, FinderNumberCount> DefaultFinderGroups { 1, 2, 3 };

// One candidate for the given name: as written (kanji where known) and its reading in katakana
// (empty for a candidate typed in Latin letters, or in kanji until it is read).
struct FinderCandidate {
    QString written;
    QString reading;
    bool operator==(const FinderCandidate &) const = default;
};

// The candidates of a typed or pasted list: one per line, also separated by commas, 、, tabs or
// blanks (a given name holds none); each once, in the list's order. Kana candidates get their
// reading in katakana.
QList<FinderCandidate> CandidatesFromText(QStringView text);

// The candidates of a text file: UTF-8 (a byte order mark is skipped) or, when it is not UTF-8,
// code page 932 as a spreadsheet program on a Japanese system saves it. Nothing and a message
// when the file cannot be read or is neither.
QList<FinderCandidate> CandidatesFromFile(const QString &path, QString &message);

// Which given names of the dictionary are wanted, by their reading and written form.
struct ReadingFilter {
    QString startsWith; // kana (hiragana or katakana) the reading begins with; empty: any
    int minKana = 0; // the reading's length in kana (small kana and ー count as one each)
    int maxKana = 0; // 0: no bound
    QString containsKanji; // a text the written name holds, 美 say; empty: any

    bool accepts(const QString &written, const QString &katakana) const;
};

// The given names of the dictionary that pass the filter, ordered by reading.
QList<FinderCandidate> GivenNameCandidates(
    const NameDictionary &dictionary, const ReadingFilter &filter);

// Hiragana to katakana; everything else kept.
QString ToKatakana(QStringView text);

// One number's condition: the set of numbers wanted; empty: any.
using FinderConditions = std::array<std::set<std::int64_t>, FinderNumberCount>;

// A set of numbers as a person types it: "1, 3, 11", "{1, 3, 11}", "1 3 11", "1、3" (full-width
// digits too); an empty text is the empty set (any number). Nothing for any other text.
std::optional<std::set<std::int64_t>> ParseNumberSet(QStringView text);

// One spelling of one candidate with its numbers. A candidate whose reading is ambiguous (kanji
// with several readings) gives one row per distinct spelling.
struct FinderRow {
    QString written;
    QString reading;
    QString spelling; // the given name's spelling, what counts after the family name
    QString fullName; // the family name's spelling, a blank, the given name's
    std::array<std::int64_t, FinderNumberCount> numbers {};

    std::int64_t number(FinderNumber n) const { return numbers.at(std::size_t(n)); }
};

struct FinderResult {
    QString familySpelling;
    QList<FinderRow> rows; // the rows that meet every condition
    qsizetype spellingsCounted = 0; // every spelling counted, kept or not
    QStringList unread; // candidates with kanji that could not be read
    QString problem; // the family name's kanji cannot be read; then nothing is counted
};

// Counts the candidates with three groups (destiny, soul, personality, in that order), spelling
// kana in the style and kanji with the dictionary (may be null: kanji are then unread).
class NameFinder {
public:
    NameFinder(const std::array<GroupData, FinderNumberCount> &groups, SpellingStyle style,
        const NameDictionary *dictionary);

    FinderResult find(const QString &family, const QList<FinderCandidate> &candidates,
        const FinderConditions &conditions) const;

private:
    // The spellings of a candidate with their readings (the candidate's own reading, or each
    // reading of its kanji).
    QList<std::pair<QString, QString>> spellings(const FinderCandidate &candidate) const;

    std::array<GroupData, FinderNumberCount> m_groups;
    SpellingStyle m_style;
    const NameDictionary *m_dictionary;
};
