#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// The readings of Japanese names written in kanji, from the name dictionary of Debian's
// mecab-ipadic package (Noun.name.csv: one name a line in EUC-JP, "surface,left,right,cost,名詞,
// 固有名詞,人名,姓|名,*,*,surface,reading,pronunciation"; a lower cost is a likelier reading).
// About 13,000 surnames and 19,000 given names; it is read on first use, never at start-up.
class NameDictionary {
public:
    enum class Part { Surname, GivenName, Any };

    struct Reading {
        QString kana; // katakana, as the dictionary writes it
        int cost = 0;
    };

    // Where Debian installs the file, unless the environment variable VELMOTH_NAME_DICTIONARY
    // names another.
    static QString DefaultPath();

    // The dictionary read from a file; nothing and a message telling what to do when the file
    // is missing, cannot be read, is not a regular file (a FIFO would never end), is far too
    // large, or holds no names (also when it is in UTF-8 rather than EUC-JP: the message says so).
    static std::shared_ptr<const NameDictionary> Load(const QString &path, QString &message);
    // The same from the file's bytes (EUC-JP).
    static NameDictionary FromBytes(const QByteArray &eucJp);

    // The readings of one name part written in kanji, the likeliest first, each reading once.
    // A part that is both kinds (Any) gets the readings of both.
    QList<Reading> readings(QStringView surface, Part part = Part::Any) const;

    qsizetype size() const { return m_entryCount; }
    // The length of the longest written name, in UTF-16 units: no longer text has a reading.
    qsizetype longestName() const { return m_longestName; }

    // Every entry of one kind (Any: all, also the whole names of people the file marks 一般), each
    // pair of written name and reading once, ordered by reading, then by written name. GivenName
    // here is only what the file marks 名.
    struct Name {
        QString written;
        QString kana;
        int cost = 0;
    };
    QList<Name> names(Part part) const;

private:
    struct Entry {
        QString kana;
        int cost = 0;
        bool surname = false;
        bool givenName = false; // marked 名 (neither: a whole name, 一般)
    };
    QHash<QString, QList<Entry>> m_entries;
    qsizetype m_entryCount = 0;
    qsizetype m_longestName = 0;
};

// The text of the message shown when the dictionary file is missing.
QString MissingDictionaryMessage(const QString &path);
