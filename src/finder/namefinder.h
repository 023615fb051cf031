#pragma once

#include "chart/chart.h"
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

// The numbers of a whole name, each the ruling number of its spelling in a group of its own, and,
// when a birth date is given, the life path (the same for every name) and the maturity number
// (life path plus destiny), both in the date's group as the chart counts them.
enum class FinderNumber { Destiny, Soul, Personality, LifePath, Maturity };
inline constexpr int FinderNumberCount = 5;
inline constexpr int FinderNameNumberCount = 3; // destiny, soul, personality
inline constexpr std::array<FinderNumber, FinderNumberCount> AllFinderNumbers {
    FinderNumber::Destiny, FinderNumber::Soul, FinderNumber::Personality, FinderNumber::LifePath,
    FinderNumber::Maturity
};
// Their names on the screen ("運命数", "ソウル数", "パーソナリティ数", "誕生数", "実現数") and on
// command lines and in column titles ("destiny", "soul", "personality", "life_path",
// "maturity"), as the chart names them.
QString FinderNumberCaption(FinderNumber number);
QString FinderNumberKey(FinderNumber number);
// Whether a number needs the birth date.
constexpr bool IsDateNumber(FinderNumber number)
{
    return number == FinderNumber::LifePath || number == FinderNumber::Maturity;
}
// The birth date the date's numbers are counted from, with their group and method.
struct FinderBirth {
    QDate date;
    GroupData group;
    LifePathMethod method = LifePathMethod::AllDigits;
};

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

// Hiragana and half-width katakana (ｶﾞ as ガ) to katakana; everything else kept.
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
    std::array<std::int64_t, FinderNumberCount> numbers {}; // 0: none (no birth date)

    std::int64_t number(FinderNumber n) const { return numbers.at(std::size_t(n)); }
};

// Why nothing was counted: the family name holds a character that no name is written with (an
// emoji, ☆), or kanji that the dictionary cannot read.
enum class FinderProblem { None, FamilyNotAName, FamilyUnread };

struct FinderResult {
    QString familySpelling;
    QList<FinderRow> rows; // the rows that meet every condition
    qsizetype spellingsCounted = 0; // every spelling counted, kept or not
    QStringList unread; // candidates with kanji that could not be read
    // candidates holding a character that no name is written with (an emoji, ☆), left out
    QStringList notNames;
    FinderProblem problem = FinderProblem::None; // then nothing is counted
    QString problemPart; // the character that is no name's, or the kanji that cannot be read
};

// Counts the candidates with three groups (destiny, soul, personality, in that order), spelling
// kana in the style and kanji with the dictionary (may be null: kanji are then unread). Without
// a birth date, the date's numbers are 0 and a condition on them keeps nothing.
class NameFinder {
public:
    NameFinder(const std::array<GroupData, FinderNameNumberCount> &groups, SpellingStyle style,
        const NameDictionary *dictionary, std::optional<FinderBirth> birth = std::nullopt);

    FinderResult find(const QString &family, const QList<FinderCandidate> &candidates,
        const FinderConditions &conditions) const;

private:
    // The spellings of a candidate with their readings (the candidate's own reading, or each
    // reading of its kanji).
    QList<std::pair<QString, QString>> spellings(const FinderCandidate &candidate) const;

    std::array<GroupData, FinderNameNumberCount> m_groups;
    SpellingStyle m_style;
    const NameDictionary *m_dictionary;
    std::optional<FinderBirth> m_birth;
    ChartNumber m_lifePath; // empty without a birth date
};
