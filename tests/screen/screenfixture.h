#pragma once

// A main window started as the program starts it, in a temporary application folder that holds
// group files written with the store's own writer, with every message recorded.

#include "screen/mainwindow.h"
#include "screen/program.h"
#include "screen/windowpacer.h"
#include "widgets/clicklabel.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include "engine/letters.h"
#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include "recordingsink.h"
#include "reporttexts.h"
#include <QDir>
#include <QFile>

#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

// "g2 i3 m7": the meaning text n of item i in group g, so that every lookup is recognisable.
inline QString MeaningText(int group, int item, int number)
{
    return QStringLiteral("g%1 i%2 m%3").arg(group).arg(item).arg(number);
}

// A group with the given values (the default values when empty), recognisable item names and
// meanings, no active special number.
inline GroupData MakeGroup(int group, const QString &name, std::array<QString, 36> values = {})
{
    GroupData data;
    data.GroupName = name;
    data.Values = values[0].isNull() ? DefaultValues() : values;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        data.itemName(item) = QStringLiteral("項目%1-%2").arg(group).arg(item);
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            data.meaning(item, n) = MeaningText(group, item, n);
    }
    return data;
}

inline std::array<QString, 36> AllValues(const QString &value)
{
    std::array<QString, 36> values;
    values.fill(value);
    return values;
}

// Writes the eight files of a group with SaveGroup, as the settings panel saves them.
inline bool WriteGroup(const QString &appDir, int group, const GroupData &data)
{
    RecordingSink sink;
    QDir().mkpath(GroupFolderPath(appDir, group));
    return SaveGroup(appDir, group, data, sink);
}

// Group 1 "Alpha" and group 7 "Gamma" with the default values; group 2 "Beta" where every letter
// and digit is worth "2"; group 3 "Gap", the default values but nothing for the digit 5.
inline std::map<int, GroupData> StandardGroups()
{
    std::array<QString, 36> gap = DefaultValues();
    gap[LetterIndexOf(U'5')] = QString();
    return { { 1, MakeGroup(1, QStringLiteral("Alpha")) },
        { 2, MakeGroup(2, QStringLiteral("Beta"), AllValues(QStringLiteral("2"))) },
        { 3, MakeGroup(3, QStringLiteral("Gap"), gap) },
        { 7, MakeGroup(7, QStringLiteral("Gamma")) } };
}

// The standard groups, written once per test program with the store's writer (every write is
// synced to the disk, which is slow on a busy machine); each Screen copies the files.
inline const QString &StandardGroupsDir()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        bool ok = true;
        for (const auto &[group, data] : StandardGroups())
            ok = WriteGroup(dir.path() + QLatin1Char('/'), group, data) && ok;
        return ok;
    }();
    static const QString path = written ? dir.path() + QLatin1Char('/') : QString();
    return path;
}

inline bool CopyStandardGroups(const QString &appDir)
{
    const QString &from = StandardGroupsDir();
    if (from.isEmpty())
        return false;
    for (const auto &entry : StandardGroups()) {
        const int group = entry.first;
        QDir().mkpath(GroupFolderPath(appDir, group));
        for (int file = 0; file <= GroupData::ItemCount; ++file) {
            // A plain copy: QFile::copy syncs every file to the disk, which a test need not wait
            // for.
            QFile source(GroupFilePath(from, group, file));
            QFile target(GroupFilePath(appDir, group, file));
            if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)
                || target.write(source.readAll()) != source.size())
                return false;
        }
    }
    return true;
}

// Runs action inside the wait of the n-th character pause (counting every pause, nested ones
// included), as a click the user gives during that wait.
inline void AtPause(MainWindow *w, int n, std::function<void()> action)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(w, &MainWindow::characterPaced, w, [=](const QString &) {
        if (++*count == n)
            QTimer::singleShot(0, w, action);
    });
}

// A name dictionary of a few names in the installed file's form (EUC-JP), read by the windows
// made while it lives instead of the installed one: {written, reading in katakana, 姓 or 名}.
struct NameDictionaryFixture {
    QTemporaryDir dir;

    explicit NameDictionaryFixture(std::initializer_list<std::array<const char *, 3>> names)
    {
        QString lines;
        int cost = 2000;
        for (const auto &[written, reading, part] : names) {
            lines += QStringLiteral("%1,1290,1290,%2,名詞,固有名詞,人名,%3,*,*,%1,%4,%4\n")
                         .arg(QString::fromUtf8(written))
                         .arg(cost++)
                         .arg(QString::fromUtf8(part), QString::fromUtf8(reading));
        }
        const QString path = dir.filePath(QStringLiteral("Noun.name.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QStringEncoder encoder("EUC-JP");
            file.write(encoder(lines));
        }
        qputenv("VELMOTH_NAME_DICTIONARY", QFile::encodeName(path));
    }
    ~NameDictionaryFixture() { qunsetenv("VELMOTH_NAME_DICTIONARY"); }
};

struct Screen {
    // The standard groups 1, 2, 3 and 7.
    Screen()
    {
        appDir = dir.path() + QLatin1Char('/');
        written = CopyStandardGroups(appDir);
        start();
    }

    explicit Screen(const std::map<int, GroupData> &groups)
    {
        appDir = dir.path() + QLatin1Char('/');
        for (const auto &[group, data] : groups)
            written = WriteGroup(appDir, group, data) && written;
        start();
    }

    void start()
    {
        program = std::make_unique<Program>(state, sink, appDir);
        started = program->Main() && written;
        w = program->window();
        // What the tests check of a pause is its order and its count, not its length: a short
        // tick keeps them quick (the benchmarks and the end-to-end runs keep the real 50 ms).
        if (w)
            w->pacer().pacingTimer().setInterval(PacingTickMs);
    }
    static constexpr int PacingTickMs = 5;

    // A real left click on a label or pane, as the user gives it.
    static void click(QWidget *widget, QPoint at = QPoint())
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? QPoint(2, 2) : at);
    }
    void choose(int group) { click(w->groupLabel(group - 1)); }
    void command(Command c) { click(w->commandLabel(c)); }
    void item(int i) { click(w->itemLabel(i)); }
    void calculate(const QString &input)
    {
        w->inputBox()->setStoredText(input);
        command(Command::Calculate);
    }
    QStringList history() const // left to right: historyLabel(4) .. historyLabel(0)
    {
        QStringList row;
        for (int k = RunState::HistoryCount - 1; k >= 0; --k)
            row << w->historyLabel(k)->text();
        return row;
    }
    QStringList report() const
    {
        QStringList captions;
        for (int k = 0; k < 6; ++k)
            captions << w->reportLabel(k)->text();
        return captions;
    }

    QTemporaryDir dir;
    QString appDir;
    RunState state;
    RecordingSink sink;
    std::unique_ptr<Program> program;
    bool written = true;
    bool started = false;
    MainWindow *w = nullptr;
};
