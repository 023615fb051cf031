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

#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr int ErrorStatus = 2;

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

    void calculate(const QString &name)
    {
        m_state.TranslatedText.clear(); // an empty name has an empty translation
        const std::int64_t ruling = CalcRulingNumberUnpaced(m_state, name);
        if (!m_options.want.empty() && !m_options.want.contains(ruling))
            return;
        m_record.name = name;
        m_record.translation = m_state.TranslatedText;
        m_record.ruling = ruling;
        m_record.report.reset();
        if (ruling != 0)
            m_record.report = MakeReportUnpaced(m_state);
        if (m_options.item > 0)
            m_record.meaning = meaningOf(ruling);
        m_writer.write(m_record);
    }

private:
    QString meaningOf(std::int64_t ruling) const
    {
        if (ruling < 1 || ruling > GroupData::MeaningCount)
            return {};
        return m_state.CalcData.meaning(m_options.item, int(ruling));
    }

    const BatchOptions &m_options;
    RunState &m_state;
    RecordWriter &m_writer;
    BatchRecord m_record;
};

// The names from the input, one a line, UTF-8. Gives a message for input that cannot be read.
QString calculateInput(int inFd, NameCalculator &calculator, OutputBuffer &out)
{
    LineReader reader(inFd, [&out] { out.flush(); });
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
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const QString name = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
        if (decoder.hasError())
            return QStringLiteral("input line %1 is not UTF-8 text").arg(number);
        calculator.calculate(name);
        if (!out.flushIfFull())
            return QStringLiteral("cannot write the output");
    }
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
    if (options.names.isEmpty()) {
        if (const QString problem = calculateInput(inFd, calculator, buffer); !problem.isEmpty()) {
            buffer.flush();
            return fail(err, problem);
        }
    } else {
        for (const QString &name : options.names) {
            calculator.calculate(name);
            buffer.flushIfFull();
        }
    }
    writer->end();
    if (!buffer.flush())
        return fail(err,
            QStringLiteral("cannot write the output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 0;
}
