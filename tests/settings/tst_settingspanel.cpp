// The settings panel and its meaning editor against real group files in a temporary folder.

#include "settings/flagbox.h"
#include "settings/linemark.h"
#include "settings/meaningeditor.h"
#include "settings/settingspanel.h"

#include "engine/letters.h"
#include "screen/textbox.h"
#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/groupfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class RecordingSink final : public MessageSink
{
public:
    void ShowMessage(const QString &text, const QString &title) override
    {
        messages.append(text);
        titles.append(title);
    }
    QStringList messages;
    QStringList titles;
};

QByteArray FileBytes(const QStringList &fields)
{
    return EncodeCp932(JoinBracketFields(fields)) + "\r\n";
}

// A group record with recognisable texts: item names "項目名k", the group name, values "vA".."v9",
// flags from the list (0 where it ends) and special numbers "s0".."s23".
QStringList RecordFields(const QString &groupName, const QStringList &flags = {})
{
    QStringList fields;
    for (int item = 1; item <= 7; ++item)
        fields << QStringLiteral("項目名%1").arg(item);
    fields << groupName;
    for (int i = 0; i < 36; ++i)
        fields << QStringLiteral("v%1").arg(LetterOfIndex(i));
    for (int k = 0; k < 24; ++k)
        fields << flags.value(k, QStringLiteral("0"));
    for (int k = 0; k < 24; ++k)
        fields << QStringLiteral("s%1").arg(k);
    return fields;
}

// Meaning n of item k of group g reads "g-k-n".
QStringList MeaningFields(int group, int item)
{
    QStringList fields;
    for (int n = 1; n <= 99; ++n)
        fields << QStringLiteral("%1-%2-%3").arg(group).arg(item).arg(n);
    return fields;
}

// Types into a box as the user would: key events, so that the box's text is the shown one.
void Type(QWidget *box, const QString &text)
{
    box->setFocus();
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Retype(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
}

// A temporary program folder with 25 group folders, groups 3, 5 and 7 filled, and a panel.
class Fixture
{
public:
    Fixture()
    {
        state.AppDir = dir.path() + QDir::separator();
        PrepareGroupFolders(state);
        for (int group : {3, 5, 7})
            writeGroup(group, RecordFields(QStringLiteral("グループ%1").arg(group)));
        panel = std::make_unique<SettingsPanel>(state, sink);
        panel->show();
    }

    QString path(int group, int file) const { return GroupFilePath(state.AppDir, group, file); }

    void writeFile(int group, int file, const QByteArray &bytes) const
    {
        QFile f(path(group, file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void writeGroup(int group, const QStringList &record) const
    {
        writeFile(group, 0, FileBytes(record));
        for (int item = 1; item <= 7; ++item)
            writeFile(group, item, FileBytes(MeaningFields(group, item)));
    }

    QByteArray bytes(int group, int file) const
    {
        QFile f(path(group, file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QList<QByteArray> groupBytes(int group) const
    {
        QList<QByteArray> files;
        for (int file = 0; file < 8; ++file)
            files << bytes(group, file);
        return files;
    }

    // The fields of a written file, as the group store reads them.
    QStringList fields(int group, int file) const
    {
        const FieldBuffer buffer = SplitBracketFields(DecodeCp932(bytes(group, file)));
        QStringList list;
        for (qint64 i = 0; i < buffer.count(); ++i)
            list << buffer.field(i);
        return list;
    }

    // Opens the panel on a group the way the Settings command does.
    void open(int group)
    {
        state.CalcGroup = group;
        panel->show();
        panel->OpenSettingsOnCalcGroup();
    }

    MeaningEditor &editor() const { return panel->editor(); }

    QTemporaryDir dir;
    RunState state;
    RecordingSink sink;
    std::unique_ptr<SettingsPanel> panel;
};

QList<int> VisibleMarkers(const auto &lines)
{
    QList<int> shown;
    for (int k = 0; k < int(lines.size()); ++k) {
        if (lines[k]->isVisible())
            shown << k;
    }
    return shown;
}

} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingLoadsTheCalculationGroup();
};

void TestSettingsPanel::openingLoadsTheCalculationGroup()
{
    Fixture f;
    f.state.EditItem = 1;
    f.state.EditIndex = 4;
    f.open(7);

    QCOMPARE(f.state.SetGroup, 7);
    QCOMPARE(VisibleMarkers(f.panel->Line4), QList<int>{6});
    QCOMPARE(f.panel->Text8->text(), QStringLiteral("グループ7"));
    QCOMPARE(f.panel->Text4[0]->text(), QStringLiteral("vA"));
    QCOMPARE(f.panel->Text4[35]->text(), QStringLiteral("v9"));
    QCOMPARE(f.panel->Text7[23]->text(), QStringLiteral("s23"));
    QCOMPARE(f.panel->Text6[2]->text(), QStringLiteral("項目名3"));
    QCOMPARE(f.editor().Command4[2]->text(), QStringLiteral("項目名3"));
    QCOMPARE(f.editor().Text5->text(), QStringLiteral("7-2-4"));
    QCOMPARE(f.state.SetData.GroupName, QStringLiteral("グループ7"));
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
