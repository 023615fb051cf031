#include "batchtesting.h"

// The name search: --family, --want-destiny, --want-soul, --want-personality, --number-groups,
// --given-names and its filters.

namespace {

using velmoth_test::PrintTo;

// Groups 1, 2 and 3 as the starter groups count: the Pythagorean table (A to I 1 to 9, J to R
// 1 to 9, S to Z 1 to 8) over all letters, the vowels alone, the consonants alone; no special
// numbers.
class FinderGroups : public GroupFolders {
public:
    FinderGroups()
    {
        for (int group = 1; group <= 3; ++group) {
            GroupData data;
            for (int letter = 0; letter < 26; ++letter) {
                const bool vowel = QStringLiteral("AEIOU").contains(QChar(u'A' + letter));
                const bool counts = group == 1 || (group == 2) == vowel;
                data.Values[std::size_t(letter)]
                    = counts ? QString::number(letter % 9 + 1) : QString();
            }
            save(group, data);
        }
    }

    QStringList arguments(const QStringList &more) const
    {
        return QStringList { QStringLiteral("--groups"), root() } + more;
    }
};

// The numbers of a spelled name worked out by hand: digital roots of the letters' values.
QList<QByteArray> referenceNumbers(const QByteArray &fullName)
{
    int sums[3] = {};
    for (const char c : fullName) {
        if (c < 'A' || c > 'Z')
            continue;
        const int value = (c - 'A') % 9 + 1;
        sums[0] += value;
        sums[QByteArray("AEIOU").contains(c) ? 1 : 2] += value;
    }
    QList<QByteArray> numbers;
    for (const int sum : sums)
        numbers.append(QByteArray::number(sum == 0 ? 0 : 1 + (sum - 1) % 9));
    return numbers;
}

struct SearchCase {
    const char *name;
    QStringList options;
    QList<QByteArray> expected; // the records after the header
};

class BatchFinder : public testing::TestWithParam<SearchCase> { };

// YAMADA HANAKO: destiny 41 -> 5, soul 11 -> 2, personality 30 -> 3; YAMADA TARO: 36 -> 9,
// 10 -> 1, 26 -> 8.
TEST_P(BatchFinder, KeepsTheNamesWhoseEveryNumberIsWanted)
{
    const FinderGroups groups;
    const ToolRun run = RunTool(groups.arguments(GetParam().options), "はなこ\nTARO, 鬼瓦\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), "name\treading\tspelling\tdestiny\tsoul\tpersonality");
    EXPECT_EQ(lines, GetParam().expected);
}

const QByteArray Hanako = QStringLiteral("はなこ\tハナコ\tYAMADA HANAKO\t5\t2\t3").toUtf8();
const QByteArray Taro = "TARO\t\tYAMADA TARO\t9\t1\t8";

INSTANTIATE_TEST_SUITE_P(Rows, BatchFinder,
    testing::Values(
        SearchCase { "family alone keeps all", { "--family", "やまだ" }, { Hanako, Taro } },
        SearchCase {
            "one condition", { "--family", "ヤマダ", "--want-destiny", "5,11" }, { Hanako } },
        SearchCase { "all conditions must hold",
            { "--family", "YAMADA", "--want-destiny", "5,9", "--want-soul", "1",
                "--want-personality", "8,3" },
            { Taro } },
        SearchCase { "other groups", { "--family", "やまだ", "--number-groups", "1,1,1" },
            { QStringLiteral("はなこ\tハナコ\tYAMADA HANAKO\t5\t5\t5").toUtf8(),
                "TARO\t\tYAMADA TARO\t9\t9\t9" } }),
    RowNameOf<SearchCase>);

// The dictionary's given names, filtered by reading: every record starts with the kana asked
// for, has three kana, and carries the numbers of its spelling.
TEST(BatchFinderGivenNames, FiltersTheDictionaryAndCountsEachName)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv")))
        GTEST_SKIP() << "mecab-ipadic is not installed";
    const FinderGroups groups;
    const ToolRun run
        = RunTool(groups.arguments({ "--family", "山田", "--given-names", "--starts-with", "はな",
            "--kana-length", "3", "--want-destiny", "3,5,7", "--format", "csv" }));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.out.split('\n');
    lines.removeAll(QByteArray());
    ASSERT_GE(lines.size(), 3) << run.out.toStdString();
    EXPECT_EQ(lines.takeFirst(), "name,reading,spelling,destiny,soul,personality\r");
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.chopped(1).split(',');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        const QString reading = QString::fromUtf8(fields[1]);
        EXPECT_TRUE(reading.startsWith(QStringLiteral("ハナ")) && reading.size() == 3)
            << line.toStdString();
        EXPECT_TRUE(fields[2].startsWith("YAMADA HANA")) << line.toStdString();
        EXPECT_EQ(fields.mid(3), referenceNumbers(fields[2])) << line.toStdString();
        EXPECT_TRUE(QByteArray("357").contains(fields[3])) << line.toStdString();
    }
}

// Without the dictionary: --given-names ends with the message that says how to install it,
// and typed kana still count (a typed kanji name is left out with a line on standard error).
TEST(BatchFinderGivenNames, AMissingDictionarySaysHowToInstallIt)
{
    const FinderGroups groups;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    environment.insert(QStringLiteral("VELMOTH_NAME_DICTIONARY"), groups.root() + "/none.csv");
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral(VELMOTH_BATCH), groups.arguments({ "--family", "やまだ", "--given-names" }));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("apt install mecab-ipadic"));

    process.start(QStringLiteral(VELMOTH_BATCH),
        groups.arguments({ "--family", "やまだ", "はなこ", "美咲" }));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.contains("apt install mecab-ipadic")) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("美咲").toUtf8())) << err.toStdString();
    EXPECT_EQ(process.readAllStandardOutput().split('\n').value(1), Hanako);
}

struct RefusedCase {
    const char *name;
    QStringList arguments;
    const char *message;
};

class BatchFinderRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(BatchFinderRefuses, SaysWhy)
{
    const ToolRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchFinderRefuses,
    testing::Values(RefusedCase { "names with the dictionary", { "--given-names", "ANNA" },
                        "--given-names takes no names" },
        RefusedCase { "filter without the dictionary", { "--family", "X", "--starts-with", "は" },
            "--starts-with goes with --given-names" },
        RefusedCase { "a single group", { "--family", "X", "--group", "3" },
            "--group does not go with the name search" },
        RefusedCase { "a list that is not numbers", { "--want-soul", "1,x" },
            "--want-soul takes whole numbers" },
        RefusedCase { "two groups", { "--family", "X", "--number-groups", "1,2" },
            "--number-groups takes three group numbers" },
        RefusedCase { "a length of nothing", { "--given-names", "--kana-length", "0" },
            "--kana-length takes a length" },
        RefusedCase {
            "a missing group", { "--groups", "/", "--family", "X", "A" }, "no group folder" }),
    RowNameOf<RefusedCase>);

} // namespace
