#include "pairrun.h"

#include "batchrun.h"
#include "batchspeller.h"
#include "chartgroupset.h"
#include "linereader.h"
#include "outputbuffer.h"
#include "sheetfolder.h"
#include "tablewriter.h"

#include "chart/chartdate.h"
#include "pair/pair.h"
#include "sheet/pairsheet.h"
#include "wording/datewords.h"

#include <QStringDecoder>

#include <cstring>
#include <functional>

namespace {

constexpr int ErrorStatus = 2;
constexpr int SkippedLinesStatus = 1;

// The columns: each person's name (and with --spelling what counted for it), birth date and
// numbers, the pair number, the relations; with --item the pair number's meaning, with
// --relation-group each relation's, with --reading the sheet.
QStringList pairColumns(const BatchOptions &options)
{
    QStringList columns;
    for (const char *person : { "1", "2" }) {
        const QString suffix = QLatin1String(person);
        columns << QStringLiteral("name") + suffix;
        if (options.spelling)
            columns << QStringLiteral("spelling") + suffix;
        columns << QStringLiteral("birth") + suffix;
        for (ChartNumberKind kind : PairComparedKinds)
            columns << ChartKeyOf(kind) + suffix;
    }
    columns << QStringLiteral("pair");
    for (ChartNumberKind kind : PairComparedKinds)
        columns << ChartKeyOf(kind) + QStringLiteral("_relation");
    if (options.item != 0)
        columns << QStringLiteral("pair_meaning");
    if (options.relationGroup != 0) {
        for (ChartNumberKind kind : PairComparedKinds)
            columns << ChartKeyOf(kind) + QStringLiteral("_relation_meaning");
    }
    if (!options.readingFolder.isEmpty())
        columns << QStringLiteral("sheet");
    return columns;
}

// A value that may be missing: an empty field, null in json (as --chart writes it).
template<typename T, typename Convert = std::identity>
TableWriter::Cell cellOf(const std::optional<T> &value, Convert convert = {})
{
    if (!value)
        return std::monostate();
    return TableWriter::Cell(convert(*value));
}

QList<TableWriter::Cell> pairCells(const ChartInput &first, const ChartInput &second,
    const Pair &pair, const ChartGroups &groups, const PairMeanings &meanings, bool spelled)
{
    QList<TableWriter::Cell> cells;
    for (const auto &[input, chart] :
        { std::pair { &first, &pair.first }, std::pair { &second, &pair.second } }) {
        cells << input->name;
        if (spelled)
            cells << chart->name.counted;
        cells << cellOf(input->birth, [](QDate d) { return d.toString(Qt::ISODate); });
        for (ChartNumberKind kind : PairComparedKinds)
            cells << cellOf(ChartNumberOf(*chart, kind));
    }
    cells << cellOf(pair.pair.number);
    for (const std::optional<PairRelation> &relation : pair.relations)
        cells << cellOf(relation, PairRelationKey);
    if (meanings.pairItem != 0) {
        cells << cellOf(pair.pair.number, [&](std::int64_t number) {
            return MeaningOf(*groups.date, meanings.pairItem, number);
        });
    }
    if (meanings.relationGroup) {
        for (std::size_t k = 0; k < PairComparedKinds.size(); ++k) {
            cells << cellOf(pair.relations[k], [&](PairRelation relation) {
                return RelationMeaningOf(
                    *meanings.relationGroup, meanings.relationItem, PairComparedKinds[k], relation)
                    .text;
            });
        }
    }
    return cells;
}

// One line's two persons, or the reason it cannot be read.
QString readPersons(const QString &line, ChartInput &first, ChartInput &second)
{
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 4)
        return QStringLiteral("a line needs NAME1<TAB>DATE1<TAB>NAME2<TAB>DATE2, not %1 fields")
            .arg(fields.size());
    ChartInput *persons[] = { &first, &second };
    for (int p = 0; p < 2; ++p) {
        persons[p]->name = fields[2 * p];
        const ParsedDate date = ParseChartDate(fields[2 * p + 1]);
        if (date.fault != DateFault::None)
            return DateProblemText(date);
        persons[p]->birth = date.date;
    }
    return {};
}

} // namespace

int RunPairBatch(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err)
{
    ChartGroupSet groupSet;
    // The relations' meanings are the group's texts alone: its letter values count no name.
    GroupData relationGroup;
    QString relationGroupName;
    QString problem = groupSet.load(options);
    if (problem.isEmpty() && options.relationGroup != 0) {
        problem = LoadBatchGroup(
            options.groupsFolder, options.relationGroup, relationGroup, relationGroupName);
    }
    if (!problem.isEmpty()) {
        PrintProblem(err, problem);
        return ErrorStatus;
    }
    const ChartGroups &groups = groupSet.groups();
    const PairMeanings meanings { options.item,
        options.relationGroup != 0 ? &relationGroup : nullptr, options.relationItem };
    const QDate today = QDate::currentDate();
    std::optional<SheetFolder> sheets;
    if (!options.readingFolder.isEmpty()) {
        sheets.emplace(options.readingFolder, options.force, today, PairSheetTitle());
        if (problem = sheets->prepare(); !problem.isEmpty()) {
            PrintProblem(err, problem);
            return ErrorStatus;
        }
    }
    OutputBuffer buffer(out);
    std::optional<BatchSpeller> speller;
    if (options.spelling)
        speller.emplace(*options.spelling, false, err, buffer); // one record a line: one reading
    TableWriter writer(options.format, buffer, options.forSpreadsheet, pairColumns(options));
    writer.begin();
    LineReader reader(inFd, BatchNameLimit, [&buffer] { buffer.flush(); });
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    bool skipped = false;
    std::string_view bytes;
    for (std::int64_t number = 1; problem.isEmpty(); ++number) {
        const LineReader::Status status = reader.next(bytes);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::Error) {
            problem = QStringLiteral("cannot read the input: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(reader.error())));
            break;
        }
        if (status == LineReader::Status::TooLong) {
            problem = QStringLiteral("input line %1 is longer than %2 bytes (see --help)")
                          .arg(number)
                          .arg(BatchNameLimit);
            break;
        }
        const std::optional<QString> line
            = DecodeInputLine(bytes, number, options.inputEncoding, decoder);
        if (!line) {
            problem = NotTextProblem(number, options.inputEncoding);
            break;
        }
        ChartInput first;
        ChartInput second;
        first.methods = second.methods = options.methods;
        if (const QString refused = readPersons(*line, first, second); !refused.isEmpty()) {
            buffer.flush(); // the records before it come first, also on a shared terminal
            PrintProblem(err, QStringLiteral("input line %1: %2").arg(number).arg(refused));
            skipped = true;
            continue;
        }
        // Each name is spelled, when asked for, before the charts count it.
        QString counted[2] = { first.name, second.name };
        if (speller) {
            const auto where = [number] { return QStringLiteral("input line %1").arg(number); };
            for (QString &name : counted)
                name = speller->spell(name, where).front();
        }
        if (!groupSet.fitsLimit(counted[0]) || !groupSet.fitsLimit(counted[1])) {
            problem = QStringLiteral(
                "the translation of input line %1 is longer than %2 characters (see --help)")
                          .arg(number)
                          .arg(BatchTranslationLimit);
            break;
        }
        first.spell = [&counted](const QString &) { return counted[0]; };
        second.spell = [&counted](const QString &) { return counted[1]; };
        const Pair pair = MakePair(first, second, groups);
        QList<TableWriter::Cell> cells
            = pairCells(first, second, pair, groups, meanings, speller.has_value());
        if (sheets) {
            const Reading sheet = MakePairSheet(pair, groups, meanings, today);
            const QString path = sheets->write(sheet.fileStem, PairSheetPdf(sheet), problem);
            if (!problem.isEmpty())
                break;
            cells << path;
        }
        writer.row(cells);
        if (!buffer.flushIfFull())
            break;
    }
    writer.end();
    const bool written = buffer.flush();
    if (problem.isEmpty() && !written) {
        problem = QStringLiteral("cannot write the output: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(buffer.error())));
    }
    if (!problem.isEmpty()) {
        PrintProblem(err, problem);
        return ErrorStatus;
    }
    return skipped ? SkippedLinesStatus : 0;
}
