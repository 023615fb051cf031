#include "namedictionary.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

QString NameDictionary::DefaultPath()
{
    // Another copy of the file, or a missing one for a test of the message.
    const QString chosen = qEnvironmentVariable("VELMOTH_NAME_DICTIONARY");
    return chosen.isEmpty() ? QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv") : chosen;
}

QString MissingDictionaryMessage(const QString &path)
{
    return QStringLiteral("The name dictionary %1 is missing: to read names written in kanji, "
                          "install the package mecab-ipadic (sudo apt install mecab-ipadic), or "
                          "type the name in kana.")
        .arg(path);
}

std::shared_ptr<const NameDictionary> NameDictionary::Load(const QString &path, QString &message)
{
    QFile file(path);
    if (!file.exists()) {
        message = MissingDictionaryMessage(path);
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("The name dictionary %1 cannot be read: %2")
                      .arg(path, file.errorString());
        return nullptr;
    }
    auto dictionary = std::make_shared<NameDictionary>(FromBytes(file.readAll()));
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
    const QString text = decoder.isValid() ? decoder(eucJp) : QString();
    const QString surnameTag = QStringLiteral("姓");
    const QString givenNameTag = QStringLiteral("名");
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const auto fields = line.split(u',');
        if (fields.size() < 12 || fields[0].isEmpty() || fields[11].isEmpty())
            continue;
        bool ok = false;
        const int cost = fields[3].toInt(&ok);
        if (!ok)
            continue;
        dictionary.m_entries[fields[0].toString()].append(Entry { fields[11].trimmed().toString(),
            cost, fields[7] == surnameTag, fields[7] == givenNameTag });
        ++dictionary.m_entryCount;
    }
    for (QList<Entry> &entries : dictionary.m_entries) {
        std::stable_sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.cost < b.cost; });
    }
    return dictionary;
}

QList<NameDictionary::Reading> NameDictionary::readings(QStringView surface, Part part) const
{
    QList<Reading> found;
    const auto it = m_entries.constFind(surface.toString());
    if (it == m_entries.constEnd())
        return found;
    for (const Entry &entry : *it) {
        if ((part == Part::Surname && !entry.surname) || (part == Part::GivenName && entry.surname))
            continue;
        const bool seen = std::any_of(
            found.cbegin(), found.cend(), [&](const Reading &r) { return r.kana == entry.kana; });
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
    std::sort(found.begin(), found.end(), [](const Name &a, const Name &b) {
        return std::tie(a.kana, a.written, a.cost) < std::tie(b.kana, b.written, b.cost);
    });
    // Entries are sorted by cost within a name: the likeliest of a pair stays.
    const auto same
        = [](const Name &a, const Name &b) { return a.kana == b.kana && a.written == b.written; };
    found.erase(std::unique(found.begin(), found.end(), same), found.end());
    return found;
}
