// The single-copy rule at start-up when the lock's place is odd: something that is not a lock
// file lies there, or the folder is full or read-only.
#include "screenfixture.h"

#include "smallmount.h"

#include "store/grouplocation.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Started {
    bool started = false;
    QStringList messages;
};

Started start(const QString &appDir)
{
    RunState state;
    RecordingSink sink;
    Program program(state, sink, appDir);
    Started result { program.Main(), {} };
    for (const auto &message : sink.messages)
        result.messages << message.text;
    return result;
}

} // namespace

class TestSingleCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    // Never followed, never opened (a FIFO or a device would hang the start): the program
    // starts, says what lies there, and still refuses a second copy.
    void lockPathThatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : { "link to a file", "link to a folder", "dangling link", "folder",
                 "fifo", "link to /dev/zero" })
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void lockPathThatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        const QByteArray lock = QFile::encodeName(SingleCopyLockPath(appDir));
        const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("target")));
        if (kind == u"link to a file") {
            QFile file(QFile::decodeName(target));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        if (kind == u"link to a folder")
            QVERIFY(::mkdir(target.constData(), 0700) == 0);
        if (kind.startsWith(u"link to /"))
            QVERIFY(::symlink(kind.mid(8).toLatin1().constData(), lock.constData()) == 0);
        else if (kind.contains(u"link"))
            QVERIFY(::symlink(target.constData(), lock.constData()) == 0);
        if (kind == u"folder")
            QVERIFY(::mkdir(lock.constData(), 0700) == 0);
        if (kind == u"fifo")
            QVERIFY(::mkfifo(lock.constData(), 0600) == 0);

        const Started first = start(appDir);
        QVERIFY(first.started);
        QCOMPARE(first.messages.size(), 1);
        QVERIFY2(first.messages.at(0).contains(QFile::decodeName(lock)),
            qPrintable(first.messages.at(0)));
        if (kind == u"link to a file") {
            QFile file(QFile::decodeName(target));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("mine"));
        }
        QVERIFY(QFileInfo(QFile::decodeName(lock)).isSymLink()
            || !QFileInfo(QFile::decodeName(lock)).isFile());
    }

    void secondCopyRefusedBesideAnOddLockPath()
    {
        QTemporaryDir dir;
        const QString appDir = dir.path() + QLatin1Char('/');
        QVERIFY(::mkfifo(QFile::encodeName(SingleCopyLockPath(appDir)).constData(), 0600) == 0);
        RunState state;
        RecordingSink sink;
        Program first(state, sink, appDir);
        QVERIFY(first.Main());
        const Started second = start(appDir);
        QVERIFY(!second.started);
        QCOMPARE(second.messages,
            QStringList { QStringLiteral("既に ヴェルモス は起動されています。") });
    }

    // A killed copy's lock in a folder that is read-only now, or full: no copy runs, so the
    // program starts (saying, for the read-only one, that the folder cannot be written), and a
    // second copy started then is refused.
    void killedCopysLockInAFolderThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("full") << false;
    }

    void killedCopysLockInAFolderThatCannotBeWritten()
    {
        QFETCH(bool, readOnly);
        SmallMount mount;
        if (!mount.mounted())
            QSKIP("needs root to mount a small file system");
        const QString appDir = mount.path();
        {
            QFile stale(SingleCopyLockPath(appDir));
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("4711\nvelmoth\nhost\n");
        }
        QVERIFY(readOnly ? mount.remountReadOnly() : mount.fill());

        RunState state;
        RecordingSink sink;
        Program first(state, sink, appDir);
        QVERIFY(first.Main());
        const QStringList expected
            = readOnly ? QStringList { GroupLocationMessage(appDir) } : QStringList();
        QStringList messages;
        for (const auto &message : sink.messages)
            messages << message.text;
        QCOMPARE(messages, expected);

        const Started second = start(appDir);
        QVERIFY(!second.started);
        QCOMPARE(second.messages.size(), 1);
    }
};

QTEST_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
