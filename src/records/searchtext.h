#pragma once

#include <QDate>
#include <QString>

// What a search compares: a text in one form, so that the ways one name can be typed meet.
// Full-width letters and digits become ASCII (compatibility normalisation), Latin letters lower
// case, katakana hiragana (the half-width forms too), and blanks are dropped. "サトウ", "さとう"
// and "ｻﾄｳ" all give "さとう"; "SATO Yuko" gives "satoyuko".
QString SearchForm(const QString &text);

// A birth date as the search finds it: "19800503" and "1980-05-03", so that a search for
// "1980-05", "0503" or "1980" finds it. Empty for an invalid date.
QString DateSearchForm(QDate date);

// Reads a birth date typed or imported in any form the chart reads (chart/chartdate.h):
// "1980-05-03", "1980/5/3", "1980.5.3", "19800503", "1980年5月3日", "昭和55年5月3日", "S55.5.3";
// an invalid QDate for anything else, a day that does not exist among them.
QDate ParseBirthDate(const QString &text);

// Whether a text holds only kana (hiragana, katakana, the long-vowel mark and the middle dot)
// and blanks: what a reading may be.
bool IsKanaReading(const QString &text);
