#include "finderrun.h"

#include "batchrun.h"
#include "outputbuffer.h"
#include "tablewriter.h"

#include "finder/namefinder.h"
#include "spelling/namespelling.h"
#include "store/cp932.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

constexpr int ErrorStatus = 2;

int fail(std::FILE *err, const QString &message)
{
    PrintProblem(err, message);
    return ErrorStatus;
}

// The groups of the name's numbers as the group chooser loads them, and the date's group with
// a birth date; a message for a missing folder.
QString loadGroups(const BatchOptions &options,
    std::array<GroupData, FinderNameNumberCount> &groups, std::optional<FinderBirth> &birth)
{
    const std::array<int, FinderNameNumberCount> numbers { options.destinyGroup, options.soulGroup,
        options.personalityGroup };
    QString name;
    for (std::size_t n = 0; n < groups.size(); ++n) {
        if (const QString problem
            = LoadBatchGroup(options.groupsFolder, numbers[n], groups[n], name);
            !problem.isEmpty())
            return problem;
    }
    if (options.birth) {
        birth = FinderBirth { *options.birth, {}, options.methods.lifePath };
        return LoadBatchGroup(options.groupsFolder, options.dateGroup, birth->group, name);
    }
    return {};
}

// The whole of standard input as text in the input encoding, or a message. No more than the
// batch tool's line limit is read: a list of candidates is far shorter.
std::optional<QString> readInput(int inFd, InputEncoding encoding, QString &problem)
{
    QByteArray bytes;
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(inFd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = QStringLiteral("cannot read the input: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (bytes.size() + n > BatchNameLimit) {
            problem = QStringLiteral("the input is longer than %1 bytes (see --help)")
                          .arg(BatchNameLimit);
            return std::nullopt;
        }
        bytes.append(block, n);
    }
    if (encoding == InputEncoding::Cp932) {
        auto text = DecodeCp932Strictly(bytes);
        if (!text)
            problem = QStringLiteral("the input is not code page 932 (Shift_JIS) text");
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        problem = QStringLiteral("the input is not UTF-8 text (for a list in Shift_JIS: "
                                 "--input-encoding cp932)");
        return std::nullopt;
    }
    return text;
}

// A message for the first candidate longer than a name can be.
QString overlongCandidate(const QList<FinderCandidate> &candidates)
{
    const auto overlong = std::find_if(candidates.cbegin(), candidates.cend(),
        [](const FinderCandidate &c) { return c.written.size() > NameLengthLimit; });
    if (overlong == candidates.cend())
        return {};
    return QStringLiteral("candidate %1 is longer than %2 characters (see --help)")
        .arg(overlong - candidates.cbegin() + 1)
        .arg(NameLengthLimit);
}

bool needsDictionary(const BatchOptions &options, const QList<FinderCandidate> &candidates)
{
    if (options.givenNames || HoldsKanji(options.family))
        return true;
    return std::any_of(candidates.cbegin(), candidates.cend(),
        [](const FinderCandidate &c) { return HoldsKanji(c.written); });
}

} // namespace

int RunFinder(const BatchOptions &options, int inFd, std::FILE *out, std::FILE *err)
{
    std::array<GroupData, FinderNameNumberCount> groups;
    std::optional<FinderBirth> birth;
    if (const QString problem = loadGroups(options, groups, birth); !problem.isEmpty())
        return fail(err, problem);
    QList<FinderCandidate> candidates;
    if (!options.givenNames) {
        QString problem;
        const std::optional<QString> text = options.names.isEmpty()
            ? readInput(inFd, options.inputEncoding, problem)
            : std::optional<QString>(options.names.join(u'\n'));
        if (!text)
            return fail(err, problem);
        candidates = CandidatesFromText(*text);
        problem = overlongCandidate(candidates);
        if (!problem.isEmpty())
            return fail(err, problem);
    }
    std::shared_ptr<const NameDictionary> dictionary;
    if (needsDictionary(options, candidates)) {
        QString message;
        dictionary = NameDictionary::Load(NameDictionary::DefaultPath(), message);
        if (!dictionary && options.givenNames)
            return fail(err, message);
        if (!dictionary)
            PrintProblem(err, message);
    }
    if (options.givenNames) {
        const ReadingFilter filter { options.startsWith, options.minKana, options.maxKana,
            options.withKanji };
        candidates = GivenNameCandidates(*dictionary, filter);
    }
    const NameFinder finder(
        groups, options.spelling.value_or(SpellingStyle::Passport), dictionary.get(), birth);
    FinderConditions conditions;
    std::copy(options.wantNumbers.begin(), options.wantNumbers.end(), conditions.begin());
    const FinderResult result = finder.find(options.family, candidates, conditions);
    switch (result.problem) {
    case FinderProblem::None:
        break;
    case FinderProblem::FamilyNotAName:
        return fail(err,
            QStringLiteral("the family name holds \"%1\", which is not a character of a name")
                .arg(result.problemPart));
    case FinderProblem::FamilyUnread:
        return fail(err,
            QStringLiteral("the name dictionary has no reading of \"%1\": give the family name in "
                           "kana or romaji")
                .arg(result.problemPart));
    }
    for (const QString &unread : result.unread) {
        PrintProblem(
            err, QStringLiteral("the name dictionary cannot read \"%1\"; left out").arg(unread));
    }
    for (const QString &notName : result.notNames) {
        PrintProblem(err,
            QStringLiteral("\"%1\" holds \"%2\", which is not a character of a name; left out")
                .arg(notName, FirstCharacterOfNoName(notName)));
    }
    OutputBuffer buffer(out);
    QStringList columns { QStringLiteral("name"), QStringLiteral("reading"),
        QStringLiteral("spelling") };
    const int numberCount = birth ? FinderNumberCount : FinderNameNumberCount;
    for (int n = 0; n < numberCount; ++n)
        columns.append(FinderNumberKey(AllFinderNumbers[std::size_t(n)]));
    TableWriter writer(options.format, buffer, options.forSpreadsheet, columns);
    writer.begin();
    for (const FinderRow &row : result.rows) {
        QList<TableWriter::Cell> cells { row.written, row.reading, row.fullName };
        for (int n = 0; n < numberCount; ++n)
            cells.append(row.numbers[std::size_t(n)]);
        writer.row(cells);
        if (!buffer.flushIfFull())
            break;
    }
    writer.end();
    if (!buffer.flush()) {
        return fail(err,
            QStringLiteral("cannot write the output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(buffer.error()))));
    }
    return 0;
}
