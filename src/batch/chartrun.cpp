// --chart: one numerology chart per line of input.

#include "batchrun.h"
#include "batchspeller.h"
#include "chartgroupset.h"
#include "linereader.h"
#include "outputbuffer.h"
#include "recordwriter.h"
#include "sheetfolder.h"

#include "chart/chart.h"
#include "chart/chartdate.h"
#include "chart/timeline.h"
#include "sheet/chartsheet.h"
#include "sheet/forecastsheet.h"
#include "wording/datewords.h"

#include <QDate>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr int ErrorStatus = 2;
constexpr int SkippedLinesStatus = 1;

// The person of one line: the name before the first tab, the date after it.
struct PersonLine {
    QString name;
    QStringView date; // within the line
};

PersonLine splitLine(const QString &line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return { line, {} };
    return { line.left(tab), QStringView(line).sliced(tab + 1) };
}

class ChartCharter {
public:
    ChartCharter(const BatchOptions &options, const ChartGroupSet &groups, RecordWriter &writer,
        SheetFolder *sheets, QDate today)
        : m_groups(groups)
        , m_writer(writer)
        , m_sheets(sheets)
        , m_today(today)
    {
        m_input.year = options.year > 0 ? options.year : today.year();
        m_input.methods = options.methods;
        if (options.cycles)
            m_timelines.emplace(m_groups.groups());
    }

    // Charts one person, counting `counted` for the name (the name itself, or its spelling), and
    // writes the record and the sheet; a message when the sheet cannot be written.
    QString chart(const QString &name, const QString &counted, const QDate &birth)
    {
        m_input.name = name;
        // The spelling is made, and checked against the limit, before the chart counts it.
        m_input.spell = [&counted](const QString &) { return counted; };
        m_input.birth = birth.isValid() ? std::optional<QDate>(birth) : std::nullopt;
        const Chart chart = MakeChart(m_input, m_groups.groups());
        std::optional<TimelineNumbers> timeline;
        if (m_timelines)
            timeline = m_timelines->numbers(chart);
        ChartRecord record { &chart, timeline ? &*timeline : nullptr, std::nullopt };
        if (m_sheets) {
            QString problem;
            record.sheet = m_sheets->write(name, sheetPdf(chart), problem);
            if (!problem.isEmpty())
                return problem;
        }
        m_writer.writeChart(record);
        return {};
    }

private:
    // With --cycles the forecast sheet of the chart's year, else the chart sheet.
    QByteArray sheetPdf(const Chart &chart) const
    {
        if (m_timelines) {
            return ForecastSheetPdf(MakeForecastSheet(
                chart, m_groups.groups(), chart.year, TimelineSpan::NineYears, 0, m_today));
        }
        return ChartSheetPdf(MakeChartSheet(chart, m_groups.groups(), {}, m_today));
    }

    const ChartGroupSet &m_groups;
    RecordWriter &m_writer;
    SheetFolder *m_sheets;
    QDate m_today;
    ChartInput m_input;
    std::optional<TimelineCalculator> m_timelines; // with --cycles
};

QString readProblem(int error)
{
    return QStringLiteral("cannot read the input: %1")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Charts every line, its name spelled when a speller is given; refused dates go to err one a
// line. Gives a message for what ends the run.
QString chartInput(const BatchOptions &options, int inFd, const ChartGroupSet &groups,
    ChartCharter &charter, BatchSpeller *speller, OutputBuffer &out, std::FILE *err, bool &skipped)
{
    LineReader reader(inFd, BatchNameLimit, [&out] { out.flush(); });
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    std::string_view bytes;
    for (std::int64_t number = 1;; ++number) {
        const LineReader::Status status = reader.next(bytes);
        if (status == LineReader::Status::End)
            return {};
        if (status == LineReader::Status::Error)
            return readProblem(reader.error());
        if (status == LineReader::Status::TooLong) {
            return QStringLiteral("input line %1 is longer than %2 bytes (see --help)")
                .arg(number)
                .arg(BatchNameLimit);
        }
        const std::optional<QString> line
            = DecodeInputLine(bytes, number, options.inputEncoding, decoder);
        if (!line)
            return NotTextProblem(number, options.inputEncoding);
        const PersonLine person = splitLine(*line);
        const ParsedDate date = ParseChartDate(person.date);
        if (date.fault != DateFault::None) {
            out.flush(); // the records before it come first, also on a shared terminal
            PrintProblem(
                err, QStringLiteral("input line %1: %2").arg(number).arg(DateProblemText(date)));
            skipped = true;
            continue;
        }
        const auto where = [number] { return QStringLiteral("input line %1").arg(number); };
        const QString &counted = speller ? speller->spell(person.name, where).front() : person.name;
        if (!groups.fitsLimit(counted)) {
            return QStringLiteral(
                "the translation of input line %1 is longer than %2 characters (see --help)")
                .arg(number)
                .arg(BatchTranslationLimit);
        }
        if (const QString problem
            = charter.chart(person.name, counted, date.date.value_or(QDate()));
            !problem.isEmpty())
            return problem;
        if (!out.flushIfFull()) {
            return QStringLiteral("cannot write the output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(out.error())));
        }
    }
}

} // namespace

int RunChartBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err)
{
    ChartGroupSet groups;
    if (const QString problem = groups.load(options); !problem.isEmpty()) {
        PrintProblem(err, problem);
        return ErrorStatus;
    }
    const QDate today = QDate::currentDate();
    std::optional<SheetFolder> sheets;
    if (!options.readingFolder.isEmpty()) {
        sheets.emplace(options.readingFolder, options.force, today,
            options.cycles ? ForecastSheetTitle() : ChartSheetTitle());
        if (const QString problem = sheets->prepare(); !problem.isEmpty()) {
            PrintProblem(err, problem);
            return ErrorStatus;
        }
    }
    OutputBuffer buffer(out);
    const auto writer = MakeRecordWriter(options.format, buffer, options.forSpreadsheet);
    RecordFields fields;
    fields.chart = true;
    fields.cycles = options.cycles;
    fields.spelling = options.spelling.has_value();
    fields.sheet = sheets.has_value();
    writer->begin(fields);
    ChartCharter charter(options, groups, *writer, sheets ? &*sheets : nullptr, today);
    std::optional<BatchSpeller> speller;
    if (options.spelling)
        speller.emplace(*options.spelling, false, err, buffer); // one record a line: one reading
    bool skipped = false;
    const QString problem = chartInput(
        options, inFd, groups, charter, speller ? &*speller : nullptr, buffer, err, skipped);
    if (!problem.isEmpty()) {
        buffer.flush();
        PrintProblem(err, problem);
        return ErrorStatus;
    }
    writer->end();
    if (!buffer.flush()) {
        PrintProblem(err,
            QStringLiteral("cannot write the output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(buffer.error()))));
        return ErrorStatus;
    }
    return skipped ? SkippedLinesStatus : 0;
}
