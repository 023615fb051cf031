#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// One client in the records.
struct Person {
    qint64 id = 0; // 0 until stored
    QString name; // the name as written at birth, in kanji or kana
    QString reading; // its reading in kana
    QString currentName; // the name used now (a married name); empty when it is the birth name
    QString spelling; // the spelling in Latin letters that counted ("SATO YUKO")
    QString spellingStyle; // how that spelling was made ("passport", "typed", ...)
    QDate birthDate; // invalid when not known
    QString contact; // free text: address, telephone, mail
    QDateTime made; // when the record was made
    QDateTime lastVisit; // when the newest reading was saved; invalid without readings

    bool operator==(const Person &) const = default;
};

// A dated free text about a person: what was talked about, what was advised.
struct Note {
    qint64 id = 0;
    qint64 personId = 0;
    QDateTime written;
    QString text;

    bool operator==(const Note &) const = default;
};

// The longest texts the records keep for a person, in characters (UTF-16 code units): a name,
// current name, reading or spelling holds a person's name and is never near this long; the
// contact holds an address, telephones and mail. A longer text is refused, so that no list or
// page ever has to lay out a text of megabytes.
inline constexpr qsizetype PersonNameLimit = 200;
inline constexpr qsizetype PersonContactLimit = 1000;

enum class PersonField { Name, Reading, CurrentName, Spelling, Contact };

// The first of a person's texts beyond its limit, if any.
inline std::optional<PersonField> OverlongPersonField(const Person &person)
{
    if (person.name.size() > PersonNameLimit)
        return PersonField::Name;
    if (person.reading.size() > PersonNameLimit)
        return PersonField::Reading;
    if (person.currentName.size() > PersonNameLimit)
        return PersonField::CurrentName;
    if (person.spelling.size() > PersonNameLimit)
        return PersonField::Spelling;
    if (person.contact.size() > PersonContactLimit)
        return PersonField::Contact;
    return std::nullopt;
}
