#include "records/personscsv.h"

#include "chart/chartdate.h"
#include "records/searchtext.h"
#include "store/cp932.h"

#include <QStringList>

#include <algorithm>

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

bool isBeyondAscii(const QByteArray &bytes)
{
    return std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool isBlankAt(const QString &text, qsizetype i)
{
    return i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t');
}

// The fields of one line: separated by commas; a field that begins with a double quote (blanks
// before it and after its closing quote aside) runs to the next lone one and may hold commas and
// doubled quotes. The reason the line cannot be split when it cannot.
std::variant<QStringList, QString> splitFields(const QString &text)
{
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (;;) {
        const qsizetype column = fields.size() + 1;
        qsizetype quote = i;
        while (isBlankAt(text, quote))
            ++quote;
        QString field;
        if (quote < n && text.at(quote) == u'"') {
            bool closed = false;
            for (i = quote + 1; i < n; ++i) {
                if (text.at(i) != u'"') {
                    field += text.at(i);
                } else if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            if (!closed) {
                return QStringLiteral("the quote that opens column %1 is not closed on this line "
                                      "(a field cannot go on over a line end)")
                    .arg(column);
            }
            while (isBlankAt(text, i))
                ++i;
            if (i < n && text.at(i) != u',')
                return QStringLiteral("column %1 goes on after its closing quote").arg(column);
        } else {
            qsizetype end = text.indexOf(u',', i);
            if (end < 0)
                end = n;
            field = text.sliced(i, end - i);
            if (field.contains(u'"')) {
                return QStringLiteral("column %1 holds a quote but does not begin with one (a "
                                      "field with quotes is written in quotes, its quotes doubled)")
                    .arg(column);
            }
            i = end;
        }
        fields.append(field);
        if (i >= n)
            return fields;
        ++i; // the comma
    }
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Whether a first line is a line of column titles: these are not the program's words but the
// titles a client list's file may hold over its name column (our own export's key, and those a
// spreadsheet kept by hand uses), compared as data, like the era names of a date.
bool isHeader(const QStringList &fields)
{
    static const QStringList titles { QStringLiteral("name"), QStringLiteral("名前"),
        QStringLiteral("氏名"), QStringLiteral("お名前") };
    return !fields.isEmpty() && titles.contains(fields.front().trimmed(), Qt::CaseInsensitive);
}

// The reason a line's fields are refused, or the empty text for fields that give `person`.
QString checkFields(const QStringList &fields, Person &person)
{
    if (fields.size() != 3)
        return QStringLiteral("%1 columns, expected 3: name, reading, birth date")
            .arg(fields.size());
    person.name = fields.at(0).trimmed();
    person.reading = fields.at(1).trimmed();
    const QString date = fields.at(2).trimmed();
    if (person.name.isEmpty())
        return QStringLiteral("the name is empty");
    if (!person.reading.isEmpty() && !IsKanaReading(person.reading))
        return QStringLiteral("the reading \"%1\" is not kana").arg(person.reading);
    const ParsedDate parsed = ParseChartDate(date);
    switch (parsed.fault) {
    case DateFault::None:
        person.birthDate = parsed.date.value_or(QDate());
        return QString();
    case DateFault::NoSuchDay:
        return QStringLiteral("the birth date %1 does not exist").arg(date);
    case DateFault::Unreadable:
        break;
    }
    return QStringLiteral("the birth date \"%1\" is not a date like 1980-05-03, 1980年5月3日, "
                          "昭和55年5月3日, S55.5.3 or 19800503")
        .arg(date);
}

} // namespace

bool CsvLineSource::next(QByteArray &line, bool &tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        if (m_position >= m_block.size()) {
            m_block = m_in.read(BlockSize);
            m_position = 0;
            if (m_block.isEmpty()) {
                if (!m_in.atEnd())
                    m_error = m_in.errorString();
                if (any)
                    ++m_number;
                return any; // a last line without a line end
            }
        }
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (m_block.at(m_position) == '\n') {
                ++m_position;
                continue;
            }
        }
        any = true;
        const char *begin = m_block.constData() + m_position;
        const char *blockEnd = m_block.constData() + m_block.size();
        const char *end
            = std::find_if(begin, blockEnd, [](char c) { return c == '\n' || c == '\r'; });
        if (!tooLong) {
            if (line.size() + (end - begin) > CsvLineLimit) {
                tooLong = true;
                line = QByteArray(); // not kept
            } else {
                line.append(begin, end - begin);
            }
        }
        m_position = end - m_block.constData();
        if (end == blockEnd)
            continue;
        ++m_position;
        if (*end == '\r') {
            if (m_position < m_block.size()) {
                if (m_block.at(m_position) == '\n')
                    ++m_position;
            } else {
                m_skipLineFeed = true;
            }
        }
        ++m_number;
        return true;
    }
}

CsvTextCheck CheckCsvText(QIODevice &in, QString *error)
{
    CsvTextCheck check;
    CsvLineSource lines(in);
    QByteArray line;
    bool tooLong = false;
    while (lines.next(line, tooLong)) {
        if (tooLong || !isBeyondAscii(line))
            continue;
        check.beyondAscii = true;
        check.utf8 = check.utf8 && line.isValidUtf8();
        check.cp932 = check.cp932 && DecodeCp932Strictly(line).has_value();
    }
    *error = lines.error();
    return check;
}

PersonsCsvReader::PersonsCsvReader(QIODevice &in, CsvEncoding encoding)
    : m_lines(in)
    , m_encoding(encoding)
{
}

std::optional<PersonsCsvReader::Line> PersonsCsvReader::next()
{
    QByteArray bytes;
    bool tooLong = false;
    while (m_lines.next(bytes, tooLong)) {
        if (std::optional<Line> line = read(bytes, tooLong)) {
            ++(std::holds_alternative<Person>(*line) ? m_personCount : m_refusedCount);
            return line;
        }
    }
    return std::nullopt;
}

std::optional<Person> PersonsCsvReader::nextPerson(
    const std::function<void(const CsvRefusal &)> &refused)
{
    while (std::optional<Line> line = next()) {
        if (Person *person = std::get_if<Person>(&*line))
            return std::move(*person);
        refused(std::get<CsvRefusal>(*line));
    }
    return std::nullopt;
}

std::optional<PersonsCsvReader::Line> PersonsCsvReader::read(QByteArray &bytes, bool tooLong)
{
    const qsizetype number = m_lines.number();
    const auto refused = [number](const QString &reason) {
        return std::optional<Line>(CsvRefusal { number, reason });
    };
    if (tooLong)
        return refused(QStringLiteral("the line is longer than %1 bytes").arg(CsvLineLimit));
    if (number == 1 && m_encoding == CsvEncoding::Utf8 && bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    QString text;
    if (m_encoding == CsvEncoding::Cp932) {
        std::optional<QString> decoded = DecodeCp932Strictly(bytes);
        if (!decoded)
            return refused(QStringLiteral("the line is not code page 932 (Shift_JIS) text"));
        text = std::move(*decoded);
    } else if (bytes.isValidUtf8()) {
        text = QString::fromUtf8(bytes);
    } else {
        return refused(QStringLiteral("the line is not UTF-8 text (a file saved by a spreadsheet "
                                      "program on a Japanese system may need --input-encoding "
                                      "cp932)"));
    }
    if (isBlank(text))
        return std::nullopt;
    const std::variant<QStringList, QString> split = splitFields(text);
    if (const QString *reason = std::get_if<QString>(&split))
        return refused(*reason);
    const QStringList &fields = std::get<QStringList>(split);
    const bool first = !m_anyRecord;
    m_anyRecord = true;
    if (first && isHeader(fields)) {
        m_headerSkipped = true;
        return std::nullopt;
    }
    Person person;
    const QString reason = checkFields(fields, person);
    if (!reason.isEmpty())
        return refused(reason);
    // The records take no longer name or reading: refused here, this line alone.
    if (OverlongPersonField(person))
        return refused(QStringLiteral("the name or reading is longer than %1 characters")
                           .arg(PersonNameLimit));
    return Line(std::move(person));
}
