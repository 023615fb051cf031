/*
 * Turns a CSV name dictionary in EUC-JP into a hash from written name to readings, and answers
 * lookups from it. Load checks the file, passes its bytes to FromBytes and returns a shared
 * read-only dictionary, or null with a message. FromBytes sorts the entries of each written name
 * by cost, and readings relies on that order both to list the likeliest first and to drop dearer
 * duplicates.
 */
#include "namedictionary.h"

#include "regularfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

QString NameDictionary::DefaultPath()
{
    // Another copy of the file, or a missing one for a test of the message.
    const QString chosen = qEnvironmentVariable("VELMOTH_NAME_DICTIONARY");
    // A variable that is set but empty counts as unset. The path is not checked here; Load does
    // that.
    return chosen.isEmpty() ? QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv") : chosen;
}

QString MissingDictionaryMessage(const QString &path)
{
    return QStringLiteral("The name dictionary %1 is missing: to read names written in kanji, "
                          "install the package mecab-ipadic (sudo apt install mecab-ipadic), or "
                          "type the name in kana.")
        .arg(path);
}

namespace {

// Debian's file is about 2 MB; a file far larger is not the name dictionary.
constexpr qint64 LargestDictionary = 64 * 1024 * 1024;

// Whether the bytes are UTF-8 text with characters beyond ASCII: the file converted by someone,
// which EUC-JP would read as nonsense. Japanese text in EUC-JP is never valid UTF-8 for long
// (its bytes pair up in 0xA1..0xFE, where UTF-8 wants a lead byte before continuation bytes).
bool isUtf8Text(const QByteArray &bytes)
{
    // Plain ASCII is valid UTF-8 too, so a byte with the high bit must also be present. The mask
    // works whether char is signed or not.
    return bytes.isValidUtf8()
        && std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

} // namespace

std::shared_ptr<const NameDictionary> NameDictionary::Load(const QString &path, QString &message)
{
    // Tested before opening, so that a missing file gets the advice to install the package rather
    // than the system's error.
    if (!QFile::exists(path)) {
        message = MissingDictionaryMessage(path);
        return nullptr;
    }
    QString reason;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, LargestDictionary, reason);
    if (!bytes) {
        // The reason is a phrase that follows the path, such as "is larger than 67108864 bytes".
        message = QStringLiteral("The name dictionary %1 %2.").arg(path, reason);
        return nullptr;
    }
    if (isUtf8Text(*bytes)) {
        message = QStringLiteral("The name dictionary %1 is in UTF-8, but it is read in EUC-JP, as "
                                 "mecab-ipadic installs it: use the package's own file, or convert "
                                 "this one (iconv -f UTF-8 -t EUC-JP).")
                      .arg(path);
        return nullptr;
    }
    auto dictionary = std::make_shared<NameDictionary>(FromBytes(*bytes));
    if (dictionary->size() == 0) {
        message = QStringLiteral("The name dictionary %1 holds no names.").arg(path);
        return nullptr;
    }
    return dictionary;
}

NameDictionary NameDictionary::FromBytes(const QByteArray &eucJp)
{
    NameDictionary dictionary;
    QStringDecoder decoder("EUC-JP");
    // Without EUC-JP support in the decoder the text is empty, which gives a dictionary of size 0
    // that Load rejects. The fields below are views into this string, hence the toString calls
    // where they are stored.
    const QString text = decoder.isValid() ? decoder(eucJp) : QString();
    const QString surnameTag = QStringLiteral("姓");
    const QString givenNameTag = QStringLiteral("名");
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const auto fields = line.split(u',');
        // The reading is field 11, so 12 fields are the least a line needs.
        // "山田,1,1,5000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ" is stored under 山田 as ヤマダ with cost 5000,
        // marked as a surname.
        if (fields.size() < 12 || fields[0].isEmpty() || fields[11].isEmpty())
            continue;
        bool ok = false;
        const int cost = fields[3].toInt(&ok);
        // A cost that is no number would come out as 0 and could sort ahead of real readings, so
        // the line is dropped.
        if (!ok)
            continue;
        dictionary.m_entries[fields[0].toString()].append(Entry { fields[11].trimmed().toString(),
            cost, fields[7] == surnameTag, fields[7] == givenNameTag });
        ++dictionary.m_entryCount;
        dictionary.m_longestName = std::max(dictionary.m_longestName, fields[0].size());
    }
    for (QList<Entry> &entries : dictionary.m_entries) {
        // Stable, so readings of equal cost keep the order of the file.
        std::stable_sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.cost < b.cost; });
    }
    return dictionary;
}

QList<NameDictionary::Reading> NameDictionary::readings(QStringView surface, Part part) const
{
    QList<Reading> found;
    if (surface.size() > m_longestName)
        return found;
    const auto it = m_entries.constFind(surface.toString());
    if (it == m_entries.constEnd())
        return found;
    for (const Entry &entry : *it) {
        // Not symmetric: GivenName shuts out only surnames, so entries with neither mark pass
        // here, while names() demands the given name mark.
        if ((part == Part::Surname && !entry.surname) || (part == Part::GivenName && entry.surname))
            continue;
        const bool seen = std::any_of(
            found.cbegin(), found.cend(), [&](const Reading &r) { return r.kana == entry.kana; });
        // Costs ascend, so the first entry with a given kana is the cheapest: ヤマダ at 3000 and
        // again at 7000 yields one reading at 3000.
        if (!seen)
            found.append(Reading { entry.kana, entry.cost });
    }
    return found;
}

QList<NameDictionary::Name> NameDictionary::names(Part part) const
{
    QList<Name> found;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        for (const Entry &entry : it.value()) {
            if ((part == Part::Surname && !entry.surname)
                || (part == Part::GivenName && !entry.givenName))
                continue;
            found.append(Name { it.key(), entry.kana, entry.cost });
        }
    }
    // The hash has no fixed order, so the sort makes the result repeatable. It also puts equal
    // pairs side by side, which std::unique needs, with the lowest cost first.
    std::sort(found.begin(), found.end(), [](const Name &a, const Name &b) {
        return std::tie(a.kana, a.written, a.cost) < std::tie(b.kana, b.written, b.cost);
    });
    // Entries are sorted by cost within a name: the likeliest of a pair stays.
    const auto same
        = [](const Name &a, const Name &b) { return a.kana == b.kana && a.written == b.written; };
    found.erase(std::unique(found.begin(), found.end(), same), found.end());
    return found;
}
