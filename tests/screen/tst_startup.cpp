// Start-up, the main window's fixed frame, its panes and overlays, and the single-copy rule.
#include "screenfixture.h"
#include "smalldisk.h"

#include "artwork/artwork.h"
#include "pair/pairchoices.h"
#include "starter/startergroups.h"

#include "screen/qttranslations.h"
#include "settings/settingspanel.h"
#include "widgets/pane.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLockFile>
#include <QPushButton>
#include <QTranslator>

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void startsWithChooserOverEmptyScreen()
    {
        Screen s;
        QVERIFY(s.started);
        MainWindow *w = s.w;
        QCOMPARE(w->windowTitle(), QStringLiteral("ヴェルモス"));
        QVERIFY(w->isVisible());
        QVERIFY(w->chooser()->isVisible());
        QVERIFY(!w->settingsPanel()->isVisible());
        QVERIFY(!w->enlargedView()->isVisible());
        QCOMPARE(s.report(), BareReport);
        const QStringList commands = { QStringLiteral("終了"), QStringLiteral("設定"),
            QStringLiteral("入力切替"), QStringLiteral("計算"), QStringLiteral("クリア"),
            QStringLiteral("直訳"), QStringLiteral("コピー") };
        for (int k = 0; k < CommandCount; ++k)
            QCOMPARE(w->commandLabel(Command(k))->text(), commands.at(k));
        for (int item = 1; item <= GroupData::ItemCount; ++item)
            QCOMPARE(w->itemLabel(item)->text(), QString());
        QCOMPARE(s.history(), QStringList(5, QString()));
        QCOMPARE(w->historyLabel(5)->text(), QStringLiteral("CL⇒"));
        QVERIFY(w->inputBox()->storedText().isEmpty() && w->outputBox()->storedText().isEmpty()
            && w->resultBox()->storedText().isEmpty());
        // No group is loaded although CalcGroup is 1: the chooser loads one.
        QCOMPARE(s.state.CalcGroup, 1);
        QCOMPARE(s.state.CalcData, GroupData());
        QCOMPARE(s.state.TitleText, QStringLiteral("ヴェルモス  "));
        QCOMPARE(s.state.NewLine, QStringLiteral("\r\n"));
        QCOMPARE(s.state.EditIndex, 1);
        QVERIFY(s.sink.messages.isEmpty());
    }

    void labelsTheChooserAndMakesMissingFolders()
    {
        Screen s;
        for (int n = 1; n <= 25; ++n) {
            QVERIFY(QFileInfo(GroupFolderPath(s.appDir, n)).isDir());
            QCOMPARE(s.w->groupNumberLabel(n - 1)->text(), QString::number(n));
        }
        QCOMPARE(s.w->groupLabel(0)->text(), QStringLiteral("Alpha"));
        QCOMPARE(s.w->groupLabel(1)->text(), QStringLiteral("Beta"));
        QCOMPARE(s.w->groupLabel(6)->text(), QStringLiteral("Gamma"));
        QCOMPARE(s.w->groupLabel(3)->text(), QString());
        QCOMPARE(s.state.AppDir, s.appDir);
    }

    // The named Japanese faces resolve to the nearest installed faces, not to a Latin fallback
    // that would change every width.
    void fontsResolveToTheirSubstitutes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::newRow("inputBox, gothic") << "inputBox"
                                          << "IPAGothic";
        QTest::newRow("resultBox, mincho") << "resultBox"
                                           << "IPAMincho";
        QTest::newRow("calculateLabel, proportional mincho") << "calculateLabel"
                                                             << "IPAPMincho";
    }

    void fontsResolveToTheirSubstitutes()
    {
        QFETCH(QString, control);
        QFETCH(QString, family);
        Screen s;
        const QWidget *widget = s.w->findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(QFontInfo(widget->font()).family(), family);
        QCOMPARE(QFontInfo(JapaneseFont(FacePGothic, 9)).family(), QStringLiteral("IPAPGothic"));
    }

    void groupNamesAreTextNotMarkup()
    {
        Screen s({ { 3, MakeGroup(3, QStringLiteral("<b>太字</b> & 名")) } });
        QCOMPARE(s.w->groupLabel(2)->textFormat(), Qt::PlainText);
        QCOMPARE(s.w->groupLabel(2)->text(), QStringLiteral("<b>太字</b> & 名"));
    }

    void clientAreaIsFixedWithoutMaximise()
    {
        Screen s;
        MainWindow *w = s.w;
        QCOMPARE(w->size(), QSize(680, 406));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        w->resize(900, 600);
        QCOMPARE(w->size(), QSize(680, 406));
        // The three panes fill the client area from top to bottom.
        QCOMPARE(w->inputPane()->geometry(), QRect(0, 0, 680, 153));
        QCOMPARE(w->controlStrip()->geometry(), QRect(0, 153, 680, 100));
        QCOMPARE(w->outputPane()->geometry(), QRect(0, 253, 680, 153));
        QCOMPARE(TwipsGeometry(*w->inputBox()), QRect(90, 150, 10005, 2025));
        QCOMPARE(w->chooser()->picture().size(), QSize(685, 411));
        // Painted straight onto the pane, the picture is the artwork's own (the spare byte of
        // each pixel aside).
        QCOMPARE(w->chooser()->picture().convertToFormat(QImage::Format_ARGB32),
            Artwork::BlueStarOnBlack().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(w->enlargedView()->picture(), w->chooser()->picture());
        // The chooser covers the panes until it is first closed: they show then, the strip with
        // its band and its report labels sized to their titles.
        QVERIFY(!w->inputPane()->isVisible() && !w->outputPane()->isVisible());
        QCOMPARE(w->controlStrip()->picture().size(), QSize(0, 0));
        Screen::click(w->chooser(), QPoint(5, 5));
        QVERIFY(w->inputPane()->isVisible() && w->outputPane()->isVisible());
        QVERIFY(w->controlStrip()->isVisible());
        QCOMPARE(w->controlStrip()->picture().size(), QSize(680, 100));
        QCOMPARE(w->reportLabel(3)->width(), w->reportLabel(3)->sizeHint().width());
        QCOMPARE(w->focusWidget(), w->inputBox());
    }

    void overlaysStackAboveThePanes()
    {
        Screen s;
        MainWindow *w = s.w;
        QVERIFY(!w->settingsPanel()->isVisible()); // made on demand, in its place in the stack
        const QObjectList children = w->children();
        const auto depth = [&](QObject *o) { return children.indexOf(o); };
        // A later child lies in front: enlargedView, chooser, settingsPanel, then the panes.
        QVERIFY(depth(w->enlargedView()) > depth(w->chooser()));
        QVERIFY(depth(w->chooser()) > depth(w->settingsPanel()));
        for (QObject *pane : { w->inputPane(), w->outputPane(), w->controlStrip() })
            QVERIFY(depth(w->settingsPanel()) > depth(pane));
        QCOMPARE(w->childAt(340, 30), w->chooser());
    }

    void secondCopyIsRefusedWithItsMessage()
    {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        QLockFile running(SingleCopyLockPath(appDir));
        QVERIFY(running.tryLock(0));

        RunState state;
        RecordingSink sink;
        Program second(state, sink, appDir);
        QVERIFY(!second.Main());
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.at(0).text, QStringLiteral("既に ヴェルモス は起動されています。"));
        QCOMPARE(sink.messages.at(0).title, QStringLiteral("ヴェルモス"));
        QVERIFY(!second.window());
        QVERIFY(!QFileInfo::exists(GroupFolderPath(appDir, 1)));
        QVERIFY(running.isLocked());
    }

    void startsWhenNoLockCanBeMade()
    {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        // The lock's folder is missing: no copy can hold that lock, so nothing refuses the start.
        RunState state;
        RecordingSink sink;
        Program program(state, sink, appDir, dir.filePath(QStringLiteral("missing/velmoth.lock")));
        QVERIFY(program.Main());
        QVERIFY(sink.messages.isEmpty());
        QVERIFY(program.window()->isVisible());
    }

    void copiesInOtherFoldersDoNotCollide()
    {
        Screen first;
        Screen other;
        QVERIFY(first.started && other.started);
        QVERIFY(SingleCopyLockPath(first.appDir) != SingleCopyLockPath(other.appDir));
        QCOMPARE(SingleCopyLockPath(first.appDir),
            SingleCopyLockPath(first.appDir.chopped(1))); // with or without the separator
    }

    // A location that cannot be made: one message naming it, after which the program runs
    // with empty groups instead of failing at every Save.
    void tellsOnceWhenTheGroupLocationCannotBeMade()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("share")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString appDir = dir.filePath(QStringLiteral("share/velmoth/"));
        RunState state;
        RecordingSink sink;
        Program program(state, sink, appDir);
        QVERIFY(program.Main());
        QVERIFY(program.window()->isVisible());
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY(sink.messages.at(0).text.contains(dir.filePath(QStringLiteral("share/velmoth"))));
        QCOMPARE(sink.messages.at(0).title, QStringLiteral("ヴェルモス"));
    }

    // The lock lies in the group location: a first start makes the location, and the lock
    // there refuses a second copy on it.
    void lockLivesWithTheGroupFolders()
    {
        QTemporaryDir dir;
        const QString appDir = dir.filePath(QStringLiteral("data/velmoth/"));
        RunState state;
        RecordingSink sink;
        Program first(state, sink, appDir);
        QVERIFY(first.Main());
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(SingleCopyLockPath(appDir), appDir + QStringLiteral(".velmoth.lock"));
        QVERIFY(QFileInfo::exists(SingleCopyLockPath(appDir)));
        QVERIFY(QFileInfo(GroupFolderPath(appDir, 25)).isDir());

        RunState otherState;
        RecordingSink otherSink;
        Program second(otherState, otherSink, appDir);
        QVERIFY(!second.Main());
        QCOMPARE(otherSink.messages.size(), 1);
    }

    // A first start of the installed program fills the new data folder with the starter groups
    // and chooses the starter group of the relations' meanings for the compatibility window; a
    // later start, or a folder that was there before, is never touched.
    void starterGroupsOnlyIntoAFolderThisStartMakes()
    {
        QTemporaryDir dir;
        const QString starter = dir.filePath(QStringLiteral("share/velmoth/starter/"));
        QVERIFY(WriteGroup(starter, 1, MakeGroup(1, QStringLiteral("はじめの組"))));
        QVERIFY(WriteGroup(starter, 4, MakeGroup(4, QStringLiteral("四番目"))));
        QVERIFY(
            WriteGroup(starter, Starter::RelationGroup, MakeGroup(5, QStringLiteral("関係の組"))));
        const QString appDir = dir.filePath(QStringLiteral("data/velmoth/"));
        // The chooser's captions of groups 1, 4, 5 and 6 after a start on the location, and the
        // relations' group of the compatibility window then.
        const auto start = [&](const QString &location) {
            RunState state;
            RecordingSink sink;
            Program program(state, sink, location);
            program.setStarterGroups(starter);
            if (!program.Main())
                return QStringList { QStringLiteral("(refused)") };
            QStringList shown;
            for (const int group : { 1, 4, 5, 6 })
                shown << program.window()->groupLabel(group - 1)->text();
            return shown << QString::number(ReadPairChoices(location).relationGroup);
        };
        QCOMPARE(start(appDir),
            QStringList({ QStringLiteral("はじめの組"), QStringLiteral("四番目"),
                QStringLiteral("関係の組"), QString(), QStringLiteral("5") }));
        // The user renames group 1 and chooses no group for the relations; the next start keeps
        // both and adds nothing.
        QVERIFY(WriteGroup(appDir, 1, MakeGroup(1, QStringLiteral("自分の組"))));
        QVERIFY(QFile::remove(GroupFilePath(appDir, 4, 0)));
        KeepPairChoices(appDir, PairChoices {});
        QCOMPARE(start(appDir),
            QStringList({ QStringLiteral("自分の組"), QString(), QStringLiteral("関係の組"),
                QString(), QStringLiteral("0") }));

        const QString existing = dir.filePath(QStringLiteral("existing/"));
        QVERIFY(QDir().mkpath(existing));
        QCOMPARE(start(existing),
            QStringList({ QString(), QString(), QString(), QString(), QStringLiteral("0") }));
    }

    // Qt's own buttons and dialogs speak Japanese under a Japanese locale.
    void qtDialogsSpeakTheLocalesLanguage()
    {
        const auto cancelText = [] {
            QDialogButtonBox box(QDialogButtonBox::Cancel);
            return box.button(QDialogButtonBox::Cancel)->text();
        };
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        QVERIFY(InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan)));
        QCOMPARE(cancelText(), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"),
            QStringLiteral("名前を付けて保存"));
        for (QTranslator *translator : qApp->findChildren<QTranslator *>())
            QCoreApplication::removeTranslator(translator);
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    // On a disk too full for the starter groups the first start says once which groups it could
    // not copy; a later start with room copies them, quietly.
    void starterGroupsOnAFullDiskAreToldOnceAndFinishedLater()
    {
        SmallDisk disk("48k"); // twelve pages: group 1's eight files and half of group 2
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QString starter = dir.filePath(QStringLiteral("starter/"));
        for (int group = 1; group <= 4; ++group)
            QVERIFY(
                WriteGroup(starter, group, MakeGroup(group, QStringLiteral("組%1").arg(group))));
        const QString appDir = disk.path() + QStringLiteral("velmoth/");
        const auto start = [&] {
            RunState state;
            RecordingSink sink;
            Program program(state, sink, appDir);
            program.setStarterGroups(starter);
            program.Main();
            QStringList names;
            for (int group = 1; group <= 4; ++group)
                names.append(ReadGroupName(appDir, group));
            return std::pair(sink.texts(), names);
        };
        const auto [firstMessages, firstNames] = start();
        QCOMPARE(
            firstNames, QStringList({ QStringLiteral("組1"), QString(), QString(), QString() }));
        QCOMPARE(firstMessages.size(), 1);
        QVERIFY2(firstMessages[0].startsWith(
                     QStringLiteral("スターターグループ 2、3、4 をコピーできませんでした。")),
            qPrintable(firstMessages[0]));
        QVERIFY(disk.grow("1m"));
        const auto [laterMessages, laterNames] = start();
        QCOMPARE(laterMessages, QStringList());
        QCOMPARE(laterNames,
            QStringList({ QStringLiteral("組1"), QStringLiteral("組2"), QStringLiteral("組3"),
                QStringLiteral("組4") }));
    }

    void lockIsFreedWhenTheProgramEnds()
    {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        {
            RunState state;
            RecordingSink sink;
            Program first(state, sink, appDir);
            QVERIFY(first.Main());
        }
        RunState state;
        RecordingSink sink;
        Program next(state, sink, appDir);
        QVERIFY(next.Main());
        QVERIFY(sink.messages.isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
