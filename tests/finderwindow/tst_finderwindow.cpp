// The name finder's window over three small groups and a small name dictionary: the search with
// conditions, the numeric sort, the dictionary's filters and a missing dictionary, copy, CSV
// export and saving chosen candidates.
#include "finderwindow/findertexts.h"
#include "finderwindow/finderwindow.h"

#include "state/groupdata.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/lastchoice.h"

#include "recordingsink.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Groups 1 to 3: the Pythagorean table over all letters (with the special number 11), the
// vowels alone, the consonants alone.
void writeGroups(const QString &appDir)
{
    for (int group = 1; group <= 3; ++group) {
        GroupData data;
        for (int letter = 0; letter < 26; ++letter) {
            const bool vowel = QStringLiteral("AEIOU").contains(QChar(u'A' + letter));
            // Comparing two truths picks the right half: for a vowel, group 2 gives true == true
            // and group 3 false == true, for a consonant the other way round; group 1 counts every
            // letter.
            const bool counts = group == 1 || (group == 2) == vowel;
            data.Values[std::size_t(letter)] = counts ? QString::number(letter % 9 + 1) : QString();
        }
        // Only group 1 keeps 11, so YAMADA MAO with the sum 29 shows 11 for destiny, while a soul
        // sum of 11 in group 2 goes on to 2.
        if (group == 1) {
            data.SpecialOn[0] = 1;
            data.SpecialNum[0] = QStringLiteral("11");
        }
        RecordingSink sink;
        QDir().mkpath(GroupFolderPath(appDir, group));
        QVERIFY(SaveGroup(appDir, group, data, sink));
    }
}

// Given names in the dictionary's format: 美咲 has two readings.
void writeDictionary(const QString &path)
{
    const QString lines = QStringLiteral(
        "山田,1290,1290,2000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
        "美咲,1291,1291,5000,名詞,固有名詞,人名,名,*,*,美咲,ミサキ,ミサキ\n"
        "美咲,1291,1291,6000,名詞,固有名詞,人名,名,*,*,美咲,ミサ,ミサ\n"
        "優子,1291,1291,5000,名詞,固有名詞,人名,名,*,*,優子,ユウコ,ユーコ\n"
        "裕子,1291,1291,5100,名詞,固有名詞,人名,名,*,*,裕子,ユウコ,ユーコ\n"
        "雄一郎,1291,1291,5200,名詞,固有名詞,人名,名,*,*,雄一郎,ユウイチロウ,ユーイチロー\n"
        "花子,1291,1291,5300,名詞,固有名詞,人名,名,*,*,花子,ハナコ,ハナコ\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringEncoder encoder("EUC-JP");
    file.write(encoder(lines));
}

// One window with a folder of its own, so tests share no files or settings. The groups, the style
// key and the dictionary are in place before the window is made. The save callback holds the
// address of this object, so it has to stay where it was built.
struct Finder {
    explicit Finder(bool withDictionary = true, const QString &styleKey = QString())
    {
        const QString appDir = dir.path() + u'/';
        writeGroups(appDir);
        if (!styleKey.isEmpty())
            KeepSpellingStyleKey(appDir, styleKey);
        // The path is given to the window even when no file is written there; the load then fails
        // and its message can name the place looked in.
        const QString dictionaryPath = dir.filePath(QStringLiteral("Noun.name.csv"));
        if (withDictionary)
            writeDictionary(dictionaryPath);
        // The window gets its dictionary and its saving through callbacks. The loader also hands
        // back the path it tried, and the second one only notes the family name and the reading,
        // so a test can look at what would be stored.
        window = std::make_unique<FinderWindow>(
            appDir, sink,
            [dictionaryPath](QString &path) {
                path = dictionaryPath;
                QString message;
                return NameDictionary::Load(path, message);
            },
            [this](const QString &family, const QString &, SpellingStyle,
                const StoredReading &reading) {
                saved.append({ family, reading });
            });
    }

    // The texts of one column, top to bottom.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < window->resultTable()->rowCount(); ++r)
            texts << window->resultTable()->item(r, c)->text();
        return texts;
    }

    // Members are destroyed in reverse order: the window goes first, while the sink and the list
    // its callback writes to still exist.
    QTemporaryDir dir;
    RecordingSink sink;
    QList<std::pair<QString, StoredReading>> saved;
    std::unique_ptr<FinderWindow> window;
};

} // namespace

// Qt Test runs each private slot as one test; each builds its own Finder, so they can run alone
// and in any order.
class TestFinderWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // YAMADA + HANAKO 41 -> 5, TARO 36 -> 9, MAO 29 -> 11 (special), MISAKI 44 -> 8, MISA 33 -> 6.
    void findsWithConditionsAndSortsNumbersAsNumbers()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("山田"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ TARO\nまお、美咲\n鬼瓦"));
        QVERIFY(f.window->find());
        QCOMPARE(f.window->resultTable()->rowCount(), 5); // 美咲 twice: both readings
        QVERIFY(f.window->status().contains(FinderText::Unread.arg(QStringLiteral("鬼瓦"))));
        // Until a title is clicked, in the order of the readings (a Latin name has none).
        QCOMPARE(f.column(2),
            (QStringList { QStringLiteral("YAMADA TARO"), QStringLiteral("YAMADA HANAKO"),
                QStringLiteral("YAMADA MAO"), QStringLiteral("YAMADA MISA"),
                QStringLiteral("YAMADA MISAKI") }));
        // Sorted as text, descending would start with 9 and put 11 last; the order 11, 9, 8, 6, 5
        // comes only from comparing numbers.
        f.window->resultTable()->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(f.column(3),
            (QStringList { QStringLiteral("11"), QStringLiteral("9"), QStringLiteral("8"),
                QStringLiteral("6"), QStringLiteral("5") }));
        QCOMPARE(f.column(2).first(), QStringLiteral("YAMADA MAO"));

        // Braces, spaces, the Japanese comma and full-width digits are all accepted. Destiny 8 and
        // 6 fall out, which removes both rows of 美咲; the soul set then lets the remaining three
        // through.
        f.window->conditionBox(FinderNumber::Destiny)->setText(QStringLiteral("{5, 11, 9}"));
        f.window->conditionBox(FinderNumber::Soul)->setText(QStringLiteral("２、1"));
        QVERIFY(f.window->find());
        // HANAKO soul 3 + 8 = 11 -> 2, TARO 3 + 7 = 10 -> 1, MAO 3 + 7 = 10 -> 1.
        f.window->resultTable()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(f.column(2),
            (QStringList { QStringLiteral("YAMADA TARO"), QStringLiteral("YAMADA HANAKO"),
                QStringLiteral("YAMADA MAO") }));
        // Only the first line is compared, since notes on left-out names can follow it: three rows
        // kept out of five spellings counted.
        QCOMPARE(f.window->status().section(u'\n', 0, 0), FinderText::Found.arg(3).arg(5));

        // Another group for the soul number: the whole name's.
        f.window->groupBox(FinderNumber::Soul)->setValue(1);
        // With group 1 the soul number is the sum of all letters, 41 and so 5 for HANAKO. The
        // destiny set is still in force, and TARO with 9 and MAO with 11 fail the new one.
        f.window->conditionBox(FinderNumber::Soul)->setText(QStringLiteral("5"));
        QVERIFY(f.window->find());
        QCOMPARE(f.column(2), QStringList { QStringLiteral("YAMADA HANAKO") });
    }

    // The family name is spelled in the style the main window spells names in.
    void spellsInTheMainWindowsStyle()
    {
        // The key is on disk before the window is made. In this style a long o is written OH, both
        // at the end of さとう and inside ようこ.
        Finder f(true, QStringLiteral("oh"));
        f.window->familyBox()->setText(QStringLiteral("さとう"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("ようこ"));
        QVERIFY(f.window->find());
        QCOMPARE(f.column(2), QStringList { QStringLiteral("SATOH YOHKO") });
    }

    // Decomposed kana are read as composed; a candidate with an emoji is left out and named;
    // a family name or a candidate longer than a name is refused before anything is counted.
    void namesAsTheyArriveAndTheirBounds()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("やまた\u3099"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("は\u3099なこ\nはなこ😀"));
        QVERIFY(f.window->find());
        QCOMPARE(f.column(2), QStringList { QStringLiteral("YAMADA BANAKO") });
        QVERIFY2(f.window->status().contains(FinderText::NotNames.arg(QStringLiteral("はなこ😀"))),
            qPrintable(f.window->status()));

        f.window->familyBox()->setText(QString(101, u'や'));
        QVERIFY(!f.window->find());
        QCOMPARE(f.window->status(), FinderText::FamilyTooLong.arg(100));
        f.window->familyBox()->setText(QStringLiteral("やまだ"));
        // One candidate that is too long stops the whole search, though はなこ beside it could be
        // counted.
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ\n") + QString(101, u'B'));
        QVERIFY(!f.window->find());
        QVERIFY2(f.window->status().contains(QStringLiteral("100 文字まで")),
            qPrintable(f.window->status()));
    }

    void conditionsThatAreNotNumbersSayWhy()
    {
        Finder f;
        // The family name stays empty: a search with given names alone is allowed.
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ"));
        QVERIFY(f.window->find());
        f.window->conditionBox(FinderNumber::Personality)->setText(QStringLiteral("1, x"));
        QVERIFY(!f.window->find());
        QCOMPARE(f.window->status(),
            FinderText::BadNumbers.arg(QStringLiteral("パーソナリティ数"), QStringLiteral("1, x")));
        QCOMPARE(f.window->resultTable()->rowCount(), 1); // the last results stay
    }

    // 1990-10-11: life path 22 -> 4 in group 1 (its special number is 11 alone); maturity
    // HANAKO 5 + 4 = 9, TARO 9 + 4 = 13 -> 4, MAO 11 + 4 = 15 -> 6.
    void aBirthDateAddsTheLifePathAndTheMaturity()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("やまだ"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ TARO まお"));
        f.window->conditionBox(FinderNumber::Maturity)->setText(QStringLiteral("9, 6"));
        // Maturity needs the life path, so a condition on it without a birth date is refused with
        // the number's name, where a search that ran would only come back empty.
        QVERIFY(!f.window->find());
        QCOMPARE(f.window->status(), FinderText::NeedsBirth.arg(QStringLiteral("実現数")));

        // Heisei 2 is 1990, since Heisei 1 was 1989. The set 9, 6 then keeps HANAKO with 9 and MAO
        // with 6 and drops TARO with 4.
        f.window->birthBox()->setText(QStringLiteral("平成2年10月11日"));
        QVERIFY(f.window->find());
        f.window->resultTable()->sortByColumn(7, Qt::DescendingOrder);
        QCOMPARE(f.column(2),
            (QStringList { QStringLiteral("YAMADA HANAKO"), QStringLiteral("YAMADA MAO") }));
        QCOMPARE(f.column(6), (QStringList { QStringLiteral("4"), QStringLiteral("4") }));
        QVERIFY(!f.window->resultTable()->isColumnHidden(7));
        f.window->copyRows();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral(
            "名前\t読み\tつづり\t運命数\tソウル数\tパーソナリティ数\t誕生数\t実現数\n")));

        // The day does not exist in any February, so it has to be refused and not moved into
        // March.
        f.window->birthBox()->setText(QStringLiteral("2023-02-30"));
        QVERIFY(!f.window->find());
        QVERIFY(!f.window->status().isEmpty());
    }

    void dictionaryNamesAreFilteredByTheirReading()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("やまだ"));
        f.window->sourceBox()->setCurrentIndex(1);
        f.window->startsWithBox()->setText(QStringLiteral("ゆう"));
        // 雄一郎 also starts with ゆう, but its reading ユウイチロウ has six kana, so the upper bound is what
        // removes it.
        f.window->maxKanaBox()->setValue(3);
        QVERIFY(f.window->find());
        f.window->resultTable()->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(f.column(0), (QStringList { QStringLiteral("優子"), QStringLiteral("裕子") }));
        f.window->minKanaBox()->setValue(0);
        f.window->maxKanaBox()->setValue(0);
        f.window->kanjiBox()->setText(QStringLiteral("美"));
        // The filters apply together: with ゆう left in the box, no name containing 美 could match.
        f.window->startsWithBox()->clear();
        QVERIFY(f.window->find());
        QCOMPARE(f.window->resultTable()->rowCount(), 2); // ミサキ and ミサ
    }

    void aMissingDictionarySaysHowToInstallItAndTypedNamesStillCount()
    {
        Finder f(false);
        f.window->familyBox()->setText(QStringLiteral("やまだ"));
        f.window->sourceBox()->setCurrentIndex(1);
        QVERIFY(!f.window->find());
        QVERIFY(f.window->status().contains(QStringLiteral("sudo apt install mecab-ipadic")));
        QVERIFY(f.window->status().contains(f.dir.filePath(QStringLiteral("Noun.name.csv"))));

        f.window->sourceBox()->setCurrentIndex(0);
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ 美咲"));
        QVERIFY(f.window->find());
        QCOMPARE(f.column(2), QStringList { QStringLiteral("YAMADA HANAKO") });
        // The search succeeds, but 美咲 went unread for want of the dictionary, so the status still
        // says what to install.
        QVERIFY(f.window->status().contains(QStringLiteral("mecab-ipadic")));

        // A family name in kanji cannot be read without it: the reason is said, nothing counted.
        f.window->familyBox()->setText(QStringLiteral("山田"));
        QVERIFY(!f.window->find());
        QVERIFY(f.window->status().contains(QStringLiteral("山田")));
    }

    void copyAndCsvHoldTheChosenRowsInTheTablesOrder()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("やまだ"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ TARO まお"));
        QVERIFY(f.window->find());
        QTableWidget *table = f.window->resultTable();
        table->sortByColumn(3, Qt::AscendingOrder); // 5, 9, 11
        f.window->copyRows(); // nothing chosen: every row
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), 5); // titles, three rows, the end of the last line
        QCOMPARE(
            lines[0], QStringLiteral("名前\t読み\tつづり\t運命数\tソウル数\tパーソナリティ数"));
        // The sums behind the numbers are 41, 11 and 30: 5 for all letters, 2 for the vowels and 3
        // for the consonants.
        QCOMPARE(lines[1], QStringLiteral("はなこ\tハナコ\tYAMADA HANAKO\t5\t2\t3"));
        QVERIFY(lines[3].startsWith(QStringLiteral("まお\tマオ\tYAMADA MAO\t11\t")));

        // Row 2 is chosen first, then row 1 is added without clearing it. The file must still have
        // TARO before MAO, the table's order and not the order of choosing.
        table->selectRow(2);
        table->selectionModel()->select(
            table->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QString path = f.dir.filePath(QStringLiteral("chosen.csv"));
        QVERIFY(f.window->exportCsvTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // The byte order mark is cut off first. Records end in a carriage return and a line feed,
        // so splitting at the line feed leaves the return on each one and an empty part after the
        // last: titles, two rows and that part make 4.
        const QList<QByteArray> records = csv.mid(3).split('\n');
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[1], "TARO,,YAMADA TARO,9,1,8\r");
        QVERIFY(records[2].startsWith(QStringLiteral("まお,マオ,YAMADA MAO,11,").toUtf8()));
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);

        // A folder that is not there: a message naming the file, nothing written.
        const QString nowhere = f.dir.filePath(QStringLiteral("none/chosen.csv"));
        QVERIFY(!f.window->exportCsvTo(nowhere));
        // One message in all: the export that worked before said nothing to the sink.
        QCOMPARE(f.sink.texts().size(), 1);
        QVERIFY(f.sink.texts().first().contains(nowhere));
    }

    void savingTakesOnlyTheChosenCandidates()
    {
        Finder f;
        f.window->familyBox()->setText(QStringLiteral("山田"));
        f.window->candidatesBox()->setPlainText(QStringLiteral("はなこ TARO"));
        QVERIFY(f.window->find());
        // Unlike copying, saving with nothing chosen does not fall back on every row; it stores
        // nothing and returns false.
        QVERIFY(!f.window->saveChosen());
        QCOMPARE(f.window->status(), FinderText::NothingChosen);
        QVERIFY(f.saved.isEmpty());

        f.window->resultTable()->sortByColumn(2, Qt::AscendingOrder);
        f.window->resultTable()->selectRow(0); // YAMADA HANAKO
        QVERIFY(f.window->saveChosen());
        QCOMPARE(f.saved.size(), 1);
        QCOMPARE(f.saved[0].first, QStringLiteral("山田"));
        QCOMPARE(f.saved[0].second.kind, QStringLiteral("finder"));
        QCOMPARE(f.saved[0].second.summary,
            QStringLiteral("名付け候補　山田　はなこ YAMADA HANAKO 5・2・3"));
        QVERIFY(f.saved[0].second.content.contains("\"destiny\":5"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need. The .moc file is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFinderWindow)
#include "tst_finderwindow.moc"
