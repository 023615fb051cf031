// Commands that the user starts while a calculation waits between characters: they run to their
// end inside the wait, and the calculation goes on afterwards. Ending the program from inside a
// wait is checked on a child process, since it ends the process.
#include "screenfixture.h"

#include "widgets/pane.h"

#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The child process: starts the program in a fresh folder, calculates a long text and ends the
// program at the third pause, then prints what the window shows.
int RunEndingChild(int argc, char *argv[], const QByteArray &how)
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    WriteGroup(appDir, 1, MakeGroup(1, QStringLiteral("Alpha")));
    RunState state;
    RecordingSink sink;
    Program program(state, sink, appDir);
    if (!program.Main())
        return 3;
    MainWindow *w = program.window();
    w->groupLabelClicked(0);
    w->inputBox()->setStoredText(QString(40, u'A'));
    int paced = 0;
    QObject::connect(w, &MainWindow::characterPaced, w, [&](const QString &) {
        if (++paced == 3)
            QTimer::singleShot(0, w, [w, how] {
                if (how == "exit")
                    Screen::click(w->commandLabel(Command::Exit));
                else
                    w->close();
            });
    });
    QTimer::singleShot(0, w, [w] { Screen::click(w->commandLabel(Command::Calculate)); });
    const int code = app.exec();
    std::printf("paced=%d result=%s history=%s ending=%d\n", paced,
        qPrintable(w->resultBox()->storedText()), qPrintable(w->historyLabel(0)->text()),
        int(state.Ending));
    std::fflush(stdout);
    return code;
}

// The child process for the stale lock: starts the program and is killed while it runs.
int RunKilledChild(int argc, char *argv[], const QString &appDir)
{
    QApplication app(argc, argv);
    RunState state;
    RecordingSink sink;
    Program program(state, sink, appDir);
    if (!program.Main())
        return 3;
    std::raise(SIGKILL);
    return 0;
}

} // namespace

class TestNested : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void clearDuringCalculate()
    {
        Screen s;
        s.choose(1);
        s.item(1);
        AtPause(s.w, 2, [&] { s.command(Command::Clear); });
        QStringList paced;
        connect(s.w, &MainWindow::characterPaced, s.w, [&](const QString &c) { paced << c; });
        s.calculate(QStringLiteral("ANNA"));
        // The translation went on with the text it had read, and wrote everything afterwards.
        QCOMPARE(paced, (QStringList { "A", "N", "N", "A" }));
        QVERIFY(s.w->inputBox()->storedText().isEmpty());
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.w->historyLabel(0)->text(), QStringLiteral("3"));
        QCOMPARE(s.report(), AnnaReport);
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(1, 1, 3));
    }

    void secondCalculateInsideTheFirst()
    {
        Screen s;
        s.choose(1);
        s.item(1);
        AtPause(s.w, 2, [&] {
            s.w->inputBox()->setStoredText(QStringLiteral("FUN")); // 865: 19, 10, 1
            s.command(Command::Calculate);
        });
        s.calculate(QStringLiteral("ANNA"));
        // The inner one wrote first; the outer one's results come last and stay.
        QCOMPARE(s.history(), (QStringList { "", "", "", "1", "3" }));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.report(), AnnaReport);
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(1, 1, 3));
        QCOMPARE(s.state.PacingFlag, 0);
    }

    void groupChosenDuringCalculate()
    {
        Screen s;
        s.choose(1);
        s.item(1);
        AtPause(s.w, 2, [&] {
            Screen::click(s.w->controlStrip(), QPoint(3, 90));
            s.choose(2);
        });
        s.calculate(QStringLiteral("ANNA"));
        // "A" and "N" with group 1 (1, 5), the rest with group 2 (2, 2): 1522 gives 10, then 1.
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("1"));
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(2, 1, 1));
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス  Beta"));
    }

    void itemChosenDuringCalculate()
    {
        Screen s;
        s.choose(1);
        AtPause(s.w, 3, [&] { s.item(6); });
        s.calculate(QStringLiteral("ANNA"));
        QCOMPARE(s.state.ShownItem, 6);
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(1, 6, 3));
    }

    // Each click on 計算 or 直訳 during a calculation starts another one inside its pause, and each
    // level takes stack. Up to the bound every level runs completely, the outer ones writing last;
    // beyond it a click does nothing, so that no run of clicks can overflow the stack.
    void nestingIsBounded()
    {
        Screen s;
        s.choose(1);
        const int bound = MainWindow::MaxCalculationDepth;
        std::vector<quintptr> stack; // the stack's depth at each level's pause
        QStringList afterRefusedClicks;
        // Level n calculates the digit n % 9 + 1, which is its own ruling number.
        auto digit = [](int level) { return QString::number(level % 9 + 1); };
        connect(s.w, &MainWindow::characterPaced, s.w, [&](const QString &) {
            // The frame's own address: a local's could lie on a sanitizer's separate stack.
            stack.push_back(quintptr(__builtin_frame_address(0)));
            const int level = int(stack.size());
            QTimer::singleShot(0, s.w, [&, level] {
                if (level < bound + 10) {
                    s.w->inputBox()->setStoredText(digit(level + 1));
                    s.command(level % 2 == 0 ? Command::Calculate : Command::DirectTranslation);
                }
                if (level == bound) // every one of these was refused
                    afterRefusedClicks << s.w->resultBox()->storedText()
                                       << s.w->outputBox()->storedText();
            });
        });
        s.calculate(digit(1));

        QCOMPARE(int(stack.size()), bound);
        for (std::size_t i = 1; i < stack.size(); ++i)
            QVERIFY2(stack[i] < stack[i - 1], "each level is deeper in the stack");
        const quintptr perLevel = (stack.front() - stack.back()) / quintptr(bound - 1);
        qInfo("stack per nesting level: %llu bytes; %d levels: %llu KiB",
            (unsigned long long)perLevel, bound,
            (unsigned long long)(stack.front() - stack.back()) / 1024);
        // The deepest level's box kept its character: the refused clicks emptied nothing.
        QCOMPARE(afterRefusedClicks, (QStringList { digit(bound), QString() }));
        // The outermost level wrote last (Calculate: history and result; Direct translation, at
        // the even levels, writes no history).
        QCOMPARE(s.w->resultBox()->storedText(), digit(1));
        QCOMPARE(s.history(), (QStringList { digit(9), digit(7), digit(5), digit(3), digit(1) }));
        QCOMPARE(s.state.PacingFlag, 0);

        // Unwound: the next calculation runs as the first did.
        stack.clear();
        disconnect(s.w, &MainWindow::characterPaced, s.w, nullptr);
        s.calculate(QStringLiteral("ANNA"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.w->historyLabel(0)->text(), QStringLiteral("3"));
    }

    void endingDuringCalculate_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::newRow("Exit command") << QByteArray("exit");
        QTest::newRow("window closed") << QByteArray("close");
    }

    void endingDuringCalculate()
    {
        QFETCH(QByteArray, how);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--child-ending"), QString::fromLatin1(how) });
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // No pause after the third, and nothing written: the result box keeps the character.
        QCOMPARE(child.readAllStandardOutput().trimmed(),
            QByteArray("paced=3 result=A history= ending=1"));
    }

    void killedCopyDoesNotBlockTheNextStart()
    {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("--child-killed"), appDir });
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo::exists(SingleCopyLockPath(appDir))); // left behind

        RunState state;
        RecordingSink sink;
        Program next(state, sink, appDir);
        QVERIFY(next.Main());
        QVERIFY(sink.messages.isEmpty());
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child-ending") == 0)
        return RunEndingChild(argc, argv, QByteArray(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], "--child-killed") == 0)
        return RunKilledChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TestNested test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nested.moc"
