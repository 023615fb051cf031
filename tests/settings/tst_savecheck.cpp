// The check that runs before Save writes anything: which texts the group files cannot carry, and
// how the refusal names a field.

#include "settings/savecheck.h"

#include "state/groupdata.h"

#include <QTest>

// Checks the rules that decide whether a group can be saved, on plain values and without a panel
// or files. CheckFieldText classifies one text, FieldCaption turns a file and field index into the
// words shown to the user, and FindUnsavableText walks a whole GroupData and combines both into a
// message. The declaration lets TextFault be a column type in the test tables.
Q_DECLARE_METATYPE(TextFault)

class TestSaveCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldTexts_data();
    void fieldTexts();
    void fieldCaptions_data();
    void fieldCaptions();
    void firstUnsavableFieldIsNamed();
};

void TestSaveCheck::fieldTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<TextFault>("fault");

    QTest::newRow("empty") << QString() << TextFault::None;
    QTest::newRow("nested brackets") << QStringLiteral("a[b[c]]d[]") << TextFault::None;
    QTest::newRow("line break in the middle") << QStringLiteral("a\r\nb") << TextFault::None;
    QTest::newRow("leading CR LF, back as LF as the box shows it")
        << QStringLiteral("\r\nabc") << TextFault::None;
    QTest::newRow("leading LF") << QStringLiteral("\nabc") << TextFault::None;
    // In code page 932 the second byte of ー is 0x5B, the code of "[". Brackets must be counted in
    // characters, since a scan of bytes would find an opening bracket here.
    QTest::newRow("second bytes 0x5B..0x5D") << QStringLiteral("ーソ表") << TextFault::None;
    QTest::newRow("yen sign, written as a backslash")
        << QStringLiteral("¥100") << TextFault::NotInCp932;
    QTest::newRow("wave dash, back as a full-width tilde")
        << QStringLiteral("1〜9") << TextFault::NotInCp932;
    QTest::newRow("emoji") << QStringLiteral("😀") << TextFault::NotInCp932;
    QTest::newRow("] that closes nothing") << QStringLiteral("a]b") << TextFault::UnmatchedClose;
    // One bracket of each kind, so comparing totals would pass this text. The depth falls below
    // zero at the first character, and that fault is the one reported.
    QTest::newRow("] before its [") << QStringLiteral("]a[") << TextFault::UnmatchedClose;
    QTest::newRow("[ never closed") << QStringLiteral("a[b[c]") << TextFault::UnclosedOpen;
    // The brackets balance; the fault is the break directly after "[".
    QTest::newRow("[ before CR LF") << QStringLiteral("a[\r\nb]") << TextFault::OpenBeforeBreak;
    QTest::newRow("leading lone CR") << QStringLiteral("\rabc") << TextFault::Other;
}

void TestSaveCheck::fieldTexts()
{
    QFETCH(QString, field);
    QFETCH(TextFault, fault);
    QCOMPARE(CheckFieldText(field), fault);
}

void TestSaveCheck::fieldCaptions_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("caption");

    QTest::newRow("first item name") << 0 << 0 << QStringLiteral("項目1 の名前");
    QTest::newRow("last item name") << 0 << 6 << QStringLiteral("項目7 の名前");
    QTest::newRow("group name") << 0 << 7 << QStringLiteral("グループ名");
    QTest::newRow("value of A") << 0 << 8 << QStringLiteral("「A=」の数値");
    // Values start at field 8 with A to Z, so the digit 0 is at 8 + 26 = 34 and 9 is at 8 + 35 =
    // 43. The 24 flags follow from 44 and the 24 special numbers from 68.
    QTest::newRow("value of 0") << 0 << 34 << QStringLiteral("「0=」の数値");
    QTest::newRow("value of 9") << 0 << 43 << QStringLiteral("「9=」の数値");
    QTest::newRow("first flag") << 0 << 44 << QStringLiteral("特別視する数値 1 のチェック");
    QTest::newRow("first special number") << 0 << 68 << QStringLiteral("特別視する数値 1");
    QTest::newRow("last special number") << 0 << 91 << QStringLiteral("特別視する数値 24");
    QTest::newRow("first meaning") << 1 << 0 << QStringLiteral("項目1 の意味 1");
    QTest::newRow("last meaning") << 7 << 98 << QStringLiteral("項目7 の意味 99");
}

void TestSaveCheck::fieldCaptions()
{
    QFETCH(int, file);
    QFETCH(int, field);
    QFETCH(QString, caption);
    QCOMPARE(FieldCaption(file, field), caption);
}

void TestSaveCheck::firstUnsavableFieldIsNamed()
{
    GroupData data;
    QCOMPARE(FindUnsavableText(data), std::nullopt);

    // The later item is set first, to show that the order of the search decides and not the order
    // of assignment. These items have no names, so the message gives the item's number.
    data.meaning(5, 40) = QStringLiteral("[");
    data.meaning(2, 3) = QStringLiteral("]");
    QCOMPARE(FindUnsavableText(data),
        QStringLiteral("項目2 の意味 3 に、対応する「[」のない「]」があります。\n"
                       "保存は行っていません。"));

    // Special numbers belong to file 0, which is searched before the meanings, so this fault hides
    // both of the others.
    data.SpecialNum[2] = QStringLiteral("¥");
    QCOMPARE(FindUnsavableText(data),
        QStringLiteral("特別視する数値 3 に、保存できない文字「¥」(U+00A5) があります。\n"
                       "保存は行っていません。"));
}

QTEST_APPLESS_MAIN(TestSaveCheck)
#include "tst_savecheck.moc"
