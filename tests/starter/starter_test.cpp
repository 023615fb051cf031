#include "starter/startergroups.h"

#include "engine/ruling.h"
#include "pair/pair.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/savecheck.h"

#include "failonmessage.h"
#include "gtestrows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QString StarterFolder()
{
    return QStringLiteral(VELMOTH_STARTER_DIR "/");
}

} // namespace

// The files the package ships load for the settings panel as exactly the starter content, and
// that content can be saved as it stands (every text in code page 932, no stray brackets); saved
// again, every file comes back byte for byte.
TEST(StarterFiles, LoadForSettingsAndSaveBackByteForByte)
{
    QTemporaryDir saved;
    for (int group = 1; group <= Starter::GroupCount; ++group) {
        SCOPED_TRACE(group);
        EXPECT_EQ(FindUnsavableText(Starter::Group(group)), std::nullopt);
        const GroupData loaded = LoadGroup(StarterFolder(), group, LoadRules::Settings);
        EXPECT_TRUE(loaded == Starter::Group(group));

        const QString folder = saved.path() + u'/';
        QDir().mkpath(GroupFolderPath(folder, group));
        FailOnMessage sink;
        EXPECT_TRUE(SaveGroup(folder, group, loaded, sink));
        for (int k = 0; k < GroupFileCount; ++k) {
            EXPECT_EQ(FileBytes(GroupFilePath(folder, group, k)),
                FileBytes(GroupFilePath(StarterFolder(), group, k)))
                << "file " << k;
        }
    }
    // Groups 6 to 25 stay empty: no folder for them is shipped.
    EXPECT_FALSE(QFileInfo::exists(GroupFolderPath(StarterFolder(), Starter::GroupCount + 1)));
}

// The shipped relations group gives the compatibility window a meaning for every relation of
// every compared number, each relation its own text, whether its item is chosen or the first
// with a meaning is looked for.
TEST(StarterFiles, RelationGroupHasAMeaningForEveryRelation)
{
    const GroupData relations
        = LoadGroup(StarterFolder(), Starter::RelationGroup, LoadRules::Calculation);
    for (const int chosenItem : { 0, 1 }) {
        for (const ChartNumberKind kind : PairComparedKinds) {
            QStringList texts;
            for (const PairRelation relation : AllPairRelations) {
                const RelationMeaning meaning
                    = RelationMeaningOf(relations, chosenItem, kind, relation);
                EXPECT_EQ(meaning.item, 1);
                EXPECT_FALSE(meaning.text.trimmed().isEmpty())
                    << PairRelationKey(relation).toStdString();
                texts << meaning.text;
            }
            texts.removeDuplicates();
            EXPECT_EQ(texts.size(), qsizetype(AllPairRelations.size()));
        }
    }
}

using velmoth_test::PrintTo;

struct RulingCase {
    const char *name;
    int group;
    const char16_t *input;
    std::int64_t ruling;
};

class StarterRulingTest : public testing::TestWithParam<RulingCase> { };

// Each group loaded as the chooser loads it gives the ruling number of its table, and a
// meaning for it in every item.
TEST_P(StarterRulingTest, GivesTheRulingNumberAndItsMeaning)
{
    const RulingCase &c = GetParam();
    GroupData group;
    for (int k = 0; k < GroupFileCount; ++k)
        ASSERT_TRUE(LoadGroupFile(StarterFolder(), c.group, k, LoadRules::Calculation, group));
    EXPECT_EQ(RulingNumberOf(group, QString::fromUtf16(c.input)), c.ruling);
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        EXPECT_FALSE(group.meaning(item, int(c.ruling)).isEmpty()) << "item " << item;
}

// Default values: A1 B2 C3 D4 E5 F8 G3 H5 I1 J1 K2 L3 M4 N5 O7 P8 Q1 R2 S3 T4 U6 V6 W6 X6 Y1
// Z7; Pythagorean: A..I 1..9, J..R 1..9, S..Z 1..8. Digits count as themselves everywhere.
INSTANTIATE_TEST_SUITE_P(Table, StarterRulingTest,
    testing::Values(
        // ANNA: 1551 -> 12 -> 3; vowels 11 -> 2; consonants 55 -> 10 -> 1; Pythagorean as 1.
        RulingCase { "ANNA_whole", 1, u"ANNA", 3 }, RulingCase { "ANNA_vowels", 2, u"ANNA", 2 },
        RulingCase { "ANNA_consonants", 3, u"ANNA", 1 },
        RulingCase { "ANNA_pythagorean", 4, u"ANNA", 3 },
        // TOMO: 4747 -> 22, special; vowels 77 -> 14 -> 5; consonants 44 -> 8; 2646 -> 18 -> 9.
        RulingCase { "TOMO_whole_special_22", 1, u"TOMO", 22 },
        RulingCase { "TOMO_vowels", 2, u"TOMO", 5 },
        RulingCase { "TOMO_consonants", 3, u"TOMO", 8 },
        RulingCase { "TOMO_pythagorean", 4, u"TOMO", 9 },
        // UME: 645 -> 15 -> 6; vowels 65 -> 11, special; consonants 4; 345 -> 12 -> 3.
        RulingCase { "UME_whole", 1, u"UME", 6 },
        RulingCase { "UME_vowels_special_11", 2, u"UME", 11 },
        RulingCase { "UME_consonants", 3, u"UME", 4 },
        RulingCase { "UME_pythagorean", 4, u"UME", 3 },
        // YAMADA TARO: 26 -> 8; vowels AAAAO 11, special; consonants YMDTR 15 -> 6;
        // 7141412196 -> 36 -> 9.
        RulingCase { "YAMADA_TARO_whole", 1, u"YAMADA TARO", 8 },
        RulingCase { "YAMADA_TARO_vowels_special_11", 2, u"YAMADA TARO", 11 },
        RulingCase { "YAMADA_TARO_consonants", 3, u"yamada taro", 6 },
        RulingCase { "YAMADA_TARO_pythagorean", 4, u"Yamada Taro", 9 },
        // Digits as themselves in every group: 2024 -> 8; N2024 -> 5 + 8 = 13 -> 4.
        RulingCase { "digits_vowels", 2, u"2024", 8 },
        RulingCase { "digits_and_a_consonant_pythagorean", 4, u"N2024", 4 }),
    [](const auto &row) { return std::string(row.param.name); });
