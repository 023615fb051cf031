#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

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
