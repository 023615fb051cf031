#pragma once

#include "records/person.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// Persons from a CSV file (a client list kept in a spreadsheet), read a line at a time so that
// an import's memory stays the same however long the file is.

enum class CsvEncoding { Utf8, Cp932 };

// A line of the CSV file that was not taken, and why.
struct CsvRefusal {
    qsizetype line = 0; // 1-based
    QString reason;

    bool operator==(const CsvRefusal &) const = default;
};

// The longest line that is read, in bytes; a longer one is refused without being kept (a
// person's name, reading and birth date take far less).
inline constexpr qsizetype CsvLineLimit = 100'000;

// The lines of a device, one at a time, without their line ends (LF, CR LF or CR; code page 932
// never uses those bytes inside a character).
class CsvLineSource {
public:
    explicit CsvLineSource(QIODevice &in)
        : m_in(in)
    {
    }

    // The next line into *line; false at the end of the input. A line longer than CsvLineLimit
    // is read to its end but not kept: *line is then empty and *tooLong true.
    bool next(QByteArray &line, bool &tooLong);
    // The number of the line given last, from 1.
    qsizetype number() const { return m_number; }
    // Why the input could not be read to its end; empty when it was.
    const QString &error() const { return m_error; }

private:
    static constexpr qint64 BlockSize = 64 * 1024;

    QIODevice &m_in;
    QByteArray m_block; // read from the device; from m_position on not yet given
    qsizetype m_position = 0;
    bool m_skipLineFeed = false; // the last block ended in CR: a LF that follows ends no line
    qsizetype m_number = 0;
    QString m_error;
};

// What the lines of a file are: every line UTF-8, every line code page 932 (strictly: no byte
// that forms no character), and whether any byte is beyond ASCII. Lines beyond CsvLineLimit are
// not looked at.
struct CsvTextCheck {
    bool utf8 = true;
    bool cp932 = true;
    bool beyondAscii = false;

    // UTF-8 with characters of more than one byte: such a file read as code page 932 would be
    // stored garbled, so it is not.
    bool isMultibyteUtf8() const { return utf8 && beyondAscii; }
    // The encoding of a file whose encoding nobody chose: UTF-8, unless it is not UTF-8 but is
    // code page 932, as a spreadsheet program on a Japanese system saves it.
    CsvEncoding likelyEncoding() const
    {
        return !utf8 && cp932 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    }
};

// Reads the device to its end. *error is set when it cannot be read.
CsvTextCheck CheckCsvText(QIODevice &in, QString *error);

// Reads persons from CSV text with the columns name, reading (kana, may be empty) and birth date
// (may be empty; in the forms the chart reads: 1980-05-03, 1980/5/3, 19800503, 1980年5月3日,
// 昭和55年5月3日, S55.5.3). A UTF-8 file may begin with a byte order mark. Lines end in LF, CR LF
// or CR. A first line whose first column is a column title ("name", "名前", "氏名") is skipped;
// blank lines are passed over. Each other line becomes a person or a refusal with its reason.
// A field may be quoted (holding commas and doubled quotes) but never runs over a line end: a
// quote left open is refused with its line, and the lines after it are read as lines of their
// own, so that no person is swallowed by another's open quote.
class PersonsCsvReader {
public:
    using Line = std::variant<Person, CsvRefusal>;

    PersonsCsvReader(QIODevice &in, CsvEncoding encoding);

    // The next person or refused line; nothing at the end of the input (or when it cannot be
    // read further: see error()).
    std::optional<Line> next();
    // The next person, giving each refused line before it to `refused`; nothing at the end.
    std::optional<Person> nextPerson(const std::function<void(const CsvRefusal &)> &refused);

    bool headerSkipped() const { return m_headerSkipped; }
    // The persons and the refused lines given so far.
    qint64 personCount() const { return m_personCount; }
    qint64 refusedCount() const { return m_refusedCount; }
    // Why the input could not be read to its end; empty when it was.
    const QString &error() const { return m_lines.error(); }

private:
    std::optional<Line> read(QByteArray &bytes, bool tooLong);

    CsvLineSource m_lines;
    CsvEncoding m_encoding;
    bool m_anyRecord = false;
    bool m_headerSkipped = false;
    qint64 m_personCount = 0;
    qint64 m_refusedCount = 0;
};
