#include "recordwriter.h"

#include "store/spreadsheettext.h"

#include <QStringEncoder>

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// The fields every record has.
constexpr std::array<std::string_view, 9> FieldNames
    = { "name", "translation", "ruling", "valid", "even", "odd", "pass1", "pass2", "pass3" };

// The fields of a chart record.
constexpr std::array<std::string_view, 11> ChartFieldNames = { "name", "date", "life_path",
    "birthday", "destiny", "soul", "personality", "maturity", "personal_year", "missing", "most" };

// The timeline's fields of a chart record, after most.
constexpr std::array<std::string_view, 8> CycleFieldNames = { "pinnacles", "pinnacle_ends",
    "challenges", "birth_grid", "karmic", "personal_months", "essence", "transits" };

// The name of an item's column: the item's own, or "itemN" for an item without one.
QString ItemColumn(const QString &name, int item)
{
    return name.isEmpty() ? QStringLiteral("item%1").arg(item) : name;
}

// The fields of every format in one place; each format says how a field is separated, how a
// text is escaped and how an empty number looks.
class FieldWriter : public RecordWriter {
public:
    explicit FieldWriter(OutputBuffer &out)
        : m_out(out.data())
    {
    }

    void begin(const RecordFields &fields) override
    {
        m_fields = fields;
        beginOutput();
    }

    void write(const BatchRecord &record) override
    {
        beginRecord();
        field(FieldNames[0], true);
        text(record.name);
        if (m_fields.spelling) {
            field("spelling");
            text(record.spelling);
        }
        field(FieldNames[1]);
        text(record.translation);
        field(FieldNames[2]);
        number(record.ruling);
        const Report report = record.report.value_or(Report {});
        const std::array<std::int64_t, 6> counts = { report.validCount, report.evenCount,
            report.oddCount, report.passSums[0], report.passSums[1], report.passSums[2] };
        for (std::size_t i = 0; i < counts.size(); ++i) {
            field(FieldNames[3 + i]);
            if (record.report)
                number(counts[i]);
            else
                missing();
        }
        if (m_fields.meaning) {
            field("meaning");
            text(record.meaning.value_or(QString()));
        }
        if (m_fields.itemNames)
            allMeanings(*m_fields.itemNames, record.meanings);
        if (m_fields.sheet) {
            field("sheet");
            if (record.sheet)
                text(*record.sheet);
            else
                missing();
        }
        endRecord();
    }

    void writeChart(const ChartRecord &record) override
    {
        const Chart &chart = *record.chart;
        beginRecord();
        field(ChartFieldNames[0], true);
        text(chart.name.typed);
        if (m_fields.spelling) {
            field("spelling");
            text(chart.name.counted);
        }
        field(ChartFieldNames[1]);
        if (chart.birth)
            isoDate(*chart.birth);
        else
            missing();
        const std::array<const ChartNumber *, 7> numbers
            = { &chart.lifePath, &chart.birthday, &chart.name.destiny, &chart.name.soul,
                  &chart.name.personality, &chart.name.maturity, &chart.personalYear };
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            field(ChartFieldNames[2 + i]);
            if (numbers[i]->number)
                number(*numbers[i]->number);
            else
                missing();
        }
        field(ChartFieldNames[9]);
        numberList(chart.name.missing);
        field(ChartFieldNames[10]);
        numberList(chart.name.most);
        if (m_fields.cycles)
            cycleFields(*record.timeline);
        if (m_fields.sheet) {
            field("sheet");
            if (record.sheet)
                text(*record.sheet);
            else
                missing();
        }
        endRecord();
    }

    void end() override { }

protected:
    // A list, each item written by `item(i)`; nothing when `present` is false.
    template<class Item> void list(bool present, std::size_t count, Item item)
    {
        if (!present) {
            missing();
            return;
        }
        const ListPunctuation punctuation = listPunctuation();
        if (punctuation.begin)
            m_out.push_back(punctuation.begin);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                m_out.push_back(punctuation.separator);
            item(i);
        }
        if (punctuation.end)
            m_out.push_back(punctuation.end);
    }

    // Numbers 1..9: joined by blanks, or a JSON array; nothing: missing.
    void numberList(const std::optional<std::vector<int>> &numbers)
    {
        list(numbers.has_value(), numbers ? numbers->size() : 0,
            [&](std::size_t i) { number((*numbers)[i]); });
    }

    // The timeline's numbers are nearly all below 100: written without a conversion.
    void smallNumber(std::int64_t value)
    {
        if (value < 0 || value > 99) {
            number(value);
        } else if (value < 10) {
            m_out.push_back(char('0' + value));
        } else {
            const char digits[2] = { char('0' + value / 10), char('0' + value % 10) };
            m_out.append(digits, 2);
        }
    }

    template<class Number, std::size_t N>
    void numbers(const std::optional<std::array<Number, N>> &numbers)
    {
        list(numbers.has_value(), N, [&](std::size_t i) { smallNumber((*numbers)[i]); });
    }

    void cycleFields(const TimelineNumbers &timeline)
    {
        field(CycleFieldNames[0]);
        numbers(timeline.pinnacles);
        field(CycleFieldNames[1]);
        numbers(timeline.ends);
        field(CycleFieldNames[2]);
        numbers(timeline.challenges);
        field(CycleFieldNames[3]);
        numbers(timeline.birthGrid);
        field(CycleFieldNames[4]);
        list(true, timeline.karmic.size(), [&](std::size_t i) {
            const KarmicMark &mark = timeline.karmic[i];
            text(ChartKeyOf(mark.kind) + u':' + QString::number(mark.number));
        });
        field(CycleFieldNames[5]);
        numbers(timeline.personalMonths);
        field(CycleFieldNames[6]);
        if (timeline.essence)
            smallNumber(*timeline.essence);
        else
            missing();
        field(CycleFieldNames[7]);
        const auto &letters = timeline.transits;
        list(!letters.empty(), std::size_t(letters.size()),
            [&](std::size_t i) { text(QStringView(&letters[qsizetype(i)], 1)); });
    }

    using ItemTexts = std::array<QString, GroupData::ItemCount>;

    const RecordFields &fields() const { return m_fields; }
    std::string &out() { return m_out; }

    virtual void beginOutput() = 0;
    virtual void beginRecord() = 0;
    virtual void field(std::string_view key, bool first = false) = 0; // a separator, a key
    virtual void escaped(std::string_view utf8) = 0;
    virtual void missing() = 0;
    virtual void endRecord() = 0;
    // The meanings of the seven items.
    virtual void allMeanings(const ItemTexts &names, const ItemTexts &meanings) = 0;
    // Any list: joined by blanks, or a JSON array (no character: none).
    struct ListPunctuation {
        char begin = 0, separator = ' ', end = 0;
    };
    virtual ListPunctuation listPunctuation() const = 0;

    // A text cell; for a spreadsheet program with a leading apostrophe when it would otherwise
    // run it as a formula (store/spreadsheettext.h).
    void text(QStringView text)
    {
        const std::size_t from
            = m_textsForSpreadsheet && !text.isEmpty() && IsFormulaLead(text.front().unicode());
        m_scratch.resize(from + std::size_t(m_encoder.requiredSpace(text.size())));
        if (from > 0)
            m_scratch[0] = '\'';
        const char *end = m_encoder.appendToBuffer(m_scratch.data() + from, text);
        escaped(std::string_view(m_scratch.data(), std::size_t(end - m_scratch.data())));
    }

    // Text cells are meant for a spreadsheet program.
    void setTextsForSpreadsheet(bool forSpreadsheet) { m_textsForSpreadsheet = forSpreadsheet; }
    bool textsForSpreadsheet() const { return m_textsForSpreadsheet; }

    // "1990-10-11", as a text of the format.
    void isoDate(QDate date)
    {
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (year < 0 || year > 9999) { // beyond what a chart reads; written as Qt writes it
            text(date.toString(Qt::ISODate));
            return;
        }
        const char digits[10] = { char('0' + year / 1000), char('0' + year / 100 % 10),
            char('0' + year / 10 % 10), char('0' + year % 10), '-', char('0' + month / 10),
            char('0' + month % 10), '-', char('0' + day / 10), char('0' + day % 10) };
        escaped(std::string_view(digits, sizeof digits));
    }

    void number(std::int64_t value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_out.append(digits, end);
    }

private:
    std::string &m_out;
    std::string m_scratch;
    QStringEncoder m_encoder { QStringEncoder::Utf8, QStringEncoder::Flag::Stateless };
    RecordFields m_fields;
    bool m_textsForSpreadsheet = false;
};

// Appends the bytes, writing the listed ones as their escapes; a run of plain bytes goes in at
// once.
template<class Escape> void appendEscaped(std::string &out, std::string_view bytes, Escape escapeOf)
{
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view escape = escapeOf(bytes[i]);
        if (escape.empty())
            continue;
        out.append(bytes.substr(plainFrom, i - plainFrom));
        out.append(escape);
        plainFrom = i + 1;
    }
    out.append(bytes.substr(plainFrom));
}

// TSV and CSV: a header record of the field names, then one record per name, a separator between
// fields, and nothing where a number is missing.
// For spreadsheet programs the output begins with a UTF-8 byte order mark (without one they read
// the file in the system's own code page, which garbles Japanese text) and every record ends in
// CR LF.
class DelimitedWriter : public FieldWriter {
public:
    DelimitedWriter(OutputBuffer &out, char separator, bool forSpreadsheet)
        : FieldWriter(out)
        , m_separator(separator)
    {
        setTextsForSpreadsheet(forSpreadsheet);
    }

protected:
    bool forSpreadsheet() const { return textsForSpreadsheet(); }

    // The header record: the field names, the items' names as texts of the format.
    void beginOutput() override
    {
        if (forSpreadsheet())
            out().append("\xEF\xBB\xBF");
        if (fields().chart) {
            chartHeader();
            return;
        }
        for (std::size_t i = 0; i < FieldNames.size(); ++i) {
            field({}, i == 0);
            out().append(FieldNames[i]);
            if (i == 0 && fields().spelling) {
                field({});
                out().append("spelling");
            }
        }
        if (fields().meaning) {
            field({});
            out().append("meaning");
        }
        if (fields().itemNames) {
            for (int item = 1; item <= GroupData::ItemCount; ++item) {
                field({});
                text(ItemColumn(fields().itemNames->at(std::size_t(item - 1)), item));
            }
        }
        if (fields().sheet) {
            field({});
            out().append("sheet");
        }
        endRecord();
    }
    void beginRecord() override { }
    void field(std::string_view, bool first = false) override
    {
        if (!first)
            out().push_back(m_separator);
    }
    void missing() override { }
    void allMeanings(const ItemTexts &, const ItemTexts &meanings) override
    {
        for (const QString &meaning : meanings) {
            field({});
            text(meaning);
        }
    }
    ListPunctuation listPunctuation() const override { return {}; }

private:
    void chartHeader()
    {
        for (std::size_t i = 0; i < ChartFieldNames.size(); ++i) {
            field({}, i == 0);
            out().append(ChartFieldNames[i]);
            if (i == 0 && fields().spelling) {
                field({});
                out().append("spelling");
            }
        }
        if (fields().cycles) {
            for (const std::string_view name : CycleFieldNames) {
                field({});
                out().append(name);
            }
        }
        if (fields().sheet) {
            field({});
            out().append("sheet");
        }
        endRecord();
    }

    char m_separator;
};

class TsvWriter final : public DelimitedWriter {
public:
    TsvWriter(OutputBuffer &out, bool forSpreadsheet)
        : DelimitedWriter(out, '\t', forSpreadsheet)
    {
    }

protected:
    void escaped(std::string_view utf8) override
    {
        appendEscaped(out(), utf8, [](char c) -> std::string_view {
            switch (c) {
            case '\\':
                return "\\\\";
            case '\t':
                return "\\t";
            case '\r':
                return "\\r";
            case '\n':
                return "\\n";
            default:
                return {};
            }
        });
    }
    void endRecord() override
    {
        if (forSpreadsheet())
            out().push_back('\r');
        out().push_back('\n');
    }
};

// RFC 4180: records end in CR LF in any case.
class CsvWriter final : public DelimitedWriter {
public:
    CsvWriter(OutputBuffer &out, bool forSpreadsheet)
        : DelimitedWriter(out, ',', forSpreadsheet)
    {
    }

protected:
    void escaped(std::string_view utf8) override
    {
        if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
            out().append(utf8);
            return;
        }
        out().push_back('"');
        appendEscaped(out(), utf8,
            [](char c) -> std::string_view { return c == '"' ? "\"\"" : std::string_view(); });
        out().push_back('"');
    }
    void endRecord() override { out().append("\r\n"); }
};

class JsonWriter final : public FieldWriter {
public:
    explicit JsonWriter(OutputBuffer &out)
        : FieldWriter(out)
    {
    }

    void end() override { out().append(m_records > 0 ? "\n]\n" : "]\n"); }

protected:
    void beginOutput() override { out().append("[\n"); }
    void beginRecord() override { out().append(m_records++ > 0 ? ",\n{" : "{"); }
    void field(std::string_view key, bool first = false) override
    {
        if (!first)
            out().push_back(',');
        out().push_back('"');
        out().append(key);
        out().append("\":");
    }
    // "meanings": one object per item, with its number, name and meaning.
    void allMeanings(const ItemTexts &names, const ItemTexts &meanings) override
    {
        field("meanings");
        out().push_back('[');
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            out().append(i > 0 ? ",{" : "{");
            field("number", true);
            number(std::int64_t(i + 1));
            field("name");
            text(names[i]);
            field("meaning");
            text(meanings[i]);
            out().push_back('}');
        }
        out().push_back(']');
    }
    void escaped(std::string_view utf8) override
    {
        out().push_back('"');
        appendEscaped(out(), utf8, [this](char c) { return escapeOf(c); });
        out().push_back('"');
    }
    void missing() override { out().append("null"); }
    ListPunctuation listPunctuation() const override { return { '[', ',', ']' }; }
    void endRecord() override { out().push_back('}'); }

private:
    std::string_view escapeOf(char c)
    {
        switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        default:
            break;
        }
        if (static_cast<unsigned char>(c) >= 0x20)
            return {};
        static constexpr char hex[] = "0123456789abcdef";
        m_control[4] = hex[(c >> 4) & 0xF];
        m_control[5] = hex[c & 0xF];
        return std::string_view(m_control, 6);
    }

    std::int64_t m_records = 0;
    char m_control[6] = { '\\', 'u', '0', '0', '0', '0' };
};

} // namespace

std::unique_ptr<RecordWriter> MakeRecordWriter(
    OutputFormat format, OutputBuffer &out, bool forSpreadsheet)
{
    switch (format) {
    case OutputFormat::Csv:
        return std::make_unique<CsvWriter>(out, forSpreadsheet);
    case OutputFormat::Json:
        return std::make_unique<JsonWriter>(out);
    case OutputFormat::Tsv:
        break;
    }
    return std::make_unique<TsvWriter>(out, forSpreadsheet);
}
