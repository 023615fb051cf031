#include "batchrun.h"

#include "batchspeller.h"
#include "linereader.h"
#include "outputbuffer.h"
#include "recordwriter.h"
#include "sheetfolder.h"

#include "engine/letters.h"
#include "engine/reading.h"
#include "engine/ruling.h"
#include "sheet/readingsheet.h"
#include "store/cp932.h"
#include "store/groupfiles.h"
#include "store/grouplocation.h"
#include "store/grouprecords.h"

#include <QDate>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

namespace {

constexpr int ErrorStatus = 2;

// `where` names the name: "input line 3", "name 2".
QString translationProblem(const QString &where)
{
    return QStringLiteral("the translation of %1 is longer than %2 characters (see --help)")
        .arg(where)
        .arg(BatchTranslationLimit);
}

QString writeProblem(const OutputBuffer &out)
{
    return QStringLiteral("cannot write the output: %1")
        .arg(QString::fromLocal8Bit(std::strerror(out.error())));
}

int fail(std::FILE *err, const QString &message)
{
    PrintProblem(err, message);
    return ErrorStatus;
}

QString loadGroup(const BatchOptions &options, GroupData &group, QString &groupName)
{
    if (options.defaultValues) {
        group.Values = DefaultValues();
        return {};
    }
    return LoadBatchGroup(options.groupsFolder, options.group, group, groupName);
}

// Calculates one name at a time, each on its own, and writes the records that are wanted and,
// when asked for, their reading sheets.
class NameCalculator {
public:
    NameCalculator(const BatchOptions &options, const GroupData &group, RecordWriter &writer,
        SheetFolder *sheets, const QString &groupName, QDate date)
        : m_options(options)
        , m_group(group)
        , m_writer(writer)
        , m_sheets(sheets)
        , m_groupName(groupName)
        , m_date(date)
    {
    }

    // Whether the translation of the name stays within the limit.
    bool fitsLimit(const QString &name) const
    {
        // Only a name that could reach the limit is counted.
        return name.size() * m_longestValue <= BatchTranslationLimit
            || TranslationLength(m_group, name, BatchTranslationLimit) <= BatchTranslationLimit;
    }

    // Calculates what counts for a name (the name itself, or its spelling) when it fits the
    // limit, and writes its record and its sheet; a message when the sheet cannot be written.
    QString calculate(const QString &name, const QString &counted)
    {
        const Calculation calculation = CalculateUnpaced(m_group, counted);
        const std::int64_t ruling = calculation.ruling;
        if (!m_options.want.empty() && !m_options.want.contains(ruling))
            return {};
        m_record.name = name;
        m_record.spelling = counted;
        // An empty name has an empty translation.
        m_record.translation = calculation.translation.value_or(QString());
        m_record.ruling = ruling;
        m_record.report.reset();
        if (ruling != 0)
            m_record.report = MakeReportUnpaced(m_group, m_record.translation);
        if (m_options.item > 0)
            m_record.meaning = meaningOf(m_options.item, ruling);
        if (m_options.item == BatchOptions::AllItems) {
            for (int item = 1; item <= GroupData::ItemCount; ++item)
                m_record.meanings[std::size_t(item - 1)] = meaningOf(item, ruling);
        }
        m_record.sheet.reset();
        if (m_sheets && ruling >= 1) {
            const Reading reading = MakeReading(
                { name, ruling, *m_record.report, counted }, m_group, m_groupName, m_date);
            QString problem;
            m_record.sheet = m_sheets->write(name, ReadingSheetPdf(reading), problem);
            if (!problem.isEmpty())
                return problem;
        }
        m_writer.write(m_record);
        return {};
    }

private:
    QString meaningOf(int item, std::int64_t ruling) const
    {
        if (ruling < 1 || ruling > GroupData::MeaningCount)
            return {};
        return m_group.meaning(item, int(ruling));
    }

    qsizetype longestValue() const
    {
        qsizetype longest = 1; // any other character becomes one
        for (const QString &value : m_group.Values)
            longest = std::max(longest, value.size());
        return longest;
    }

    const BatchOptions &m_options;
    const GroupData &m_group;
    RecordWriter &m_writer;
    SheetFolder *m_sheets;
    QString m_groupName;
    QDate m_date;
    BatchRecord m_record;
    // The values do not change during a run.
    const qsizetype m_longestValue = longestValue();
};

// Calculates a name, or each of its spellings: a message for a translation beyond the limit or a
// sheet that cannot be written.
QString calculateName(const QString &name, const std::function<QString()> &where,
    NameCalculator &calculator, BatchSpeller *speller)
{
    if (!speller) {
        if (!calculator.fitsLimit(name))
            return translationProblem(where());
        return calculator.calculate(name, name);
    }
    for (const QString &text : speller->spell(name, where)) {
        if (!calculator.fitsLimit(text))
            return translationProblem(where());
        if (const QString problem = calculator.calculate(name, text); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

std::optional<QString> DecodeInputLine(
    std::string_view line, std::int64_t number, InputEncoding encoding, QStringDecoder &utf8)
{
    if (encoding == InputEncoding::Cp932)
        return DecodeCp932Strictly(QByteArrayView(line.data(), qsizetype(line.size())));
    if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    QString name = utf8.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    if (utf8.hasError())
        return std::nullopt;
    return name;
}

QString NotTextProblem(std::int64_t number, InputEncoding encoding)
{
    if (encoding == InputEncoding::Cp932)
        return QStringLiteral("input line %1 is not code page 932 (Shift_JIS) text").arg(number);
    return QStringLiteral("input line %1 is not UTF-8 text (for a list in Shift_JIS, as a "
                          "spreadsheet program saves it: --input-encoding cp932)")
        .arg(number);
}

namespace {

// The names from the input, one a line, in the input encoding. Gives a message for input that
// cannot be read or taken, for a translation beyond the limit, for a sheet and for output that
// cannot be written.
QString calculateInput(int inFd, InputEncoding encoding, NameCalculator &calculator,
    BatchSpeller *speller, OutputBuffer &out)
{
    LineReader reader(inFd, BatchNameLimit, [&out] { out.flush(); });
    // Every line on its own, a byte order mark kept as a character: only the one at the very start
    // of the input is skipped, below.
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    std::string_view line;
    for (std::int64_t number = 1;; ++number) {
        const LineReader::Status status = reader.next(line);
        if (status == LineReader::Status::End)
            return {};
        if (status == LineReader::Status::Error) {
            return QStringLiteral("cannot read the input: %1")
                .arg(QString::fromLocal8Bit(std::strerror(reader.error())));
        }
        if (status == LineReader::Status::TooLong) {
            return QStringLiteral("input line %1 is longer than %2 bytes (see --help)")
                .arg(number)
                .arg(BatchNameLimit);
        }
        const std::optional<QString> name = DecodeInputLine(line, number, encoding, decoder);
        if (!name)
            return NotTextProblem(number, encoding);
        const auto where = [number] { return QStringLiteral("input line %1").arg(number); };
        if (const QString problem = calculateName(*name, where, calculator, speller);
            !problem.isEmpty())
            return problem;
        if (!out.flushIfFull())
            return writeProblem(out);
    }
}

// The names given as arguments.
QString calculateArguments(
    const QStringList &names, NameCalculator &calculator, BatchSpeller *speller, OutputBuffer &out)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto where = [i] { return QStringLiteral("name %1").arg(i + 1); };
        if (const QString problem = calculateName(names[i], where, calculator, speller);
            !problem.isEmpty())
            return problem;
        if (!out.flushIfFull())
            return writeProblem(out);
    }
    return {};
}

} // namespace

QString LoadBatchGroup(
    const QString &groupsFolder, int groupNumber, GroupData &group, QString &groupName)
{
    const QString given = groupsFolder.isEmpty() ? GetAppDir() : groupsFolder;
    if (!QFileInfo(given).isDir())
        return QStringLiteral("no folder %1").arg(given);
    const QString folder = WithTrailingSeparator(given);
    const QString groupFolder = GroupFolderPath(folder, groupNumber);
    if (!QFileInfo(groupFolder).isDir())
        return QStringLiteral("no group folder %1").arg(groupFolder);
    group = LoadGroup(folder, groupNumber, LoadRules::Calculation);
    groupName = ReadGroupName(folder, groupNumber);
    return {};
}

void PrintProblem(std::FILE *err, QString message)
{
    message.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(err, "velmoth-batch: %s\n", message.toLocal8Bit().constData());
}

int RunBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err)
{
    if (options.chart)
        return RunChartBatch(options, inFd, out, err);
    GroupData group;
    QString groupName; // the name the group chooser shows for the group
    if (const QString problem = loadGroup(options, group, groupName); !problem.isEmpty())
        return fail(err, problem);
    // One day for the whole run: on the sheets and in their file names.
    const QDate today = QDate::currentDate();
    std::optional<SheetFolder> sheets;
    if (!options.readingFolder.isEmpty()) {
        sheets.emplace(options.readingFolder, options.force, today);
        if (const QString problem = sheets->prepare(); !problem.isEmpty())
            return fail(err, problem);
    }
    OutputBuffer buffer(out);
    const auto writer = MakeRecordWriter(options.format, buffer, options.forSpreadsheet);
    NameCalculator calculator(
        options, group, *writer, sheets ? &*sheets : nullptr, groupName, today);
    std::optional<BatchSpeller> speller;
    if (options.spelling)
        speller.emplace(*options.spelling, options.allReadings, err, buffer);
    RecordFields fields;
    fields.spelling = options.spelling.has_value();
    fields.meaning = options.item > 0;
    if (options.item == BatchOptions::AllItems)
        fields.itemNames = group.ItemNames;
    fields.sheet = sheets.has_value();
    writer->begin(fields);
    const QString problem = options.names.isEmpty()
        ? calculateInput(
            inFd, options.inputEncoding, calculator, speller ? &*speller : nullptr, buffer)
        : calculateArguments(options.names, calculator, speller ? &*speller : nullptr, buffer);
    if (!problem.isEmpty()) {
        buffer.flush(); // the records before the problem
        return fail(err, problem);
    }
    writer->end();
    if (!buffer.flush())
        return fail(err, writeProblem(buffer));
    return 0;
}
