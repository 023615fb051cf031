#include "batchrun.h"

#include "linereader.h"
#include "outputbuffer.h"
#include "recordwriter.h"

#include "engine/letters.h"
#include "engine/ruling.h"
#include "state/runstate.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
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

// Loads the group as the group chooser does: CalcGroup, then files 0 to 7 into CalcData. The
// folders are only read. Gives a message when a folder is missing.
QString loadGroup(const BatchOptions &options, RunState &state)
{
    if (options.defaultValues) {
        const auto values = DefaultValues();
        std::copy(values.begin(), values.end(), state.CalcData.Values.begin());
        return {};
    }
    const QString folder = options.groupsFolder.isEmpty() ? GetAppDir() : options.groupsFolder;
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("no folder %1").arg(folder);
    state.AppDir = WithTrailingSeparator(folder);
    state.CalcGroup = options.group;
    const QString groupFolder = GroupFolderPath(state.AppDir, state.CalcGroup);
    if (!QFileInfo(groupFolder).isDir())
        return QStringLiteral("no group folder %1").arg(groupFolder);
    for (int k = 0; k < GroupFileCount; ++k)
        LoadGroupForCalc(state, k);
    return {};
}

// Calculates one name at a time, each on its own, and writes the records that are wanted.
class NameCalculator {
public:
    NameCalculator(const BatchOptions &options, RunState &state, RecordWriter &writer)
        : m_options(options)
        , m_state(state)
        , m_writer(writer)
    {
    }

    // Calculates a name and writes its record; false, and nothing written, for a name whose
    // translation would be longer than the limit.
    bool calculate(const QString &name)
    {
        // Only a name that could reach the limit is counted.
        if (name.size() * m_longestValue > BatchTranslationLimit
            && TranslationLength(m_state.CalcData, name, BatchTranslationLimit)
                > BatchTranslationLimit)
            return false;
        m_state.TranslatedText.clear(); // an empty name has an empty translation
        const std::int64_t ruling = CalcRulingNumberUnpaced(m_state, name);
        if (!m_options.want.empty() && !m_options.want.contains(ruling))
            return true;
        m_record.name = name;
        m_record.translation = m_state.TranslatedText;
        m_record.ruling = ruling;
        m_record.report.reset();
        if (ruling != 0)
            m_record.report = MakeReportUnpaced(m_state);
        if (m_options.item > 0)
            m_record.meaning = meaningOf(ruling);
        m_writer.write(m_record);
        return true;
    }

private:
    QString meaningOf(std::int64_t ruling) const
    {
        if (ruling < 1 || ruling > GroupData::MeaningCount)
            return {};
        return m_state.CalcData.meaning(m_options.item, int(ruling));
    }

    qsizetype longestValue() const
    {
        qsizetype longest = 1; // any other character becomes one
        for (const QString &value : m_state.CalcData.Values)
            longest = std::max(longest, value.size());
        return longest;
    }

    const BatchOptions &m_options;
    RunState &m_state;
    RecordWriter &m_writer;
    BatchRecord m_record;
    // The values do not change during a run.
    const qsizetype m_longestValue = longestValue();
};

// The names from the input, one a line, UTF-8. Gives a message for input that cannot be read or
// taken, for a translation beyond the limit and for output that cannot be written.
QString calculateInput(int inFd, NameCalculator &calculator, OutputBuffer &out)
{
    LineReader reader(inFd, BatchNameLimit, [&out] { out.flush(); });
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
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
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const QString name = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
        if (decoder.hasError())
            return QStringLiteral("input line %1 is not UTF-8 text").arg(number);
        if (!calculator.calculate(name))
            return translationProblem(QStringLiteral("input line %1").arg(number));
        if (!out.flushIfFull())
            return writeProblem(out);
    }
}

// The names given as arguments.
QString calculateArguments(const QStringList &names, NameCalculator &calculator, OutputBuffer &out)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!calculator.calculate(names[i]))
            return translationProblem(QStringLiteral("name %1").arg(i + 1));
        if (!out.flushIfFull())
            return writeProblem(out);
    }
    return {};
}

} // namespace

void PrintProblem(std::FILE *err, QString message)
{
    message.replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(err, "velmoth-batch: %s\n", message.toLocal8Bit().constData());
}

int RunBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err)
{
    RunState state;
    if (const QString problem = loadGroup(options, state); !problem.isEmpty())
        return fail(err, problem);
    OutputBuffer buffer(out);
    const auto writer = MakeRecordWriter(options.format, buffer);
    NameCalculator calculator(options, state, *writer);
    writer->begin(options.item > 0);
    const QString problem = options.names.isEmpty()
        ? calculateInput(inFd, calculator, buffer)
        : calculateArguments(options.names, calculator, buffer);
    if (!problem.isEmpty()) {
        buffer.flush(); // the records before the problem
        return fail(err, problem);
    }
    writer->end();
    if (!buffer.flush())
        return fail(err, writeProblem(buffer));
    return 0;
}
