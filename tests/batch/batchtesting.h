#pragma once

#include "engine/letters.h"
#include "state/groupdata.h"
#include "state/messagesink.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "failonmessage.h"
#include "gtestrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// A group with the default values, ready to change.
inline GroupData DefaultGroup()
{
    GroupData data;
    data.Values = DefaultValues();
    return data;
}

// An application folder in a temporary folder, with the groups a test saves into it through
// the store's own writer.
class GroupFolders {
public:
    GroupFolders() { EXPECT_TRUE(m_dir.isValid()); }

    QString root() const { return m_dir.path(); }

    void save(int group, const GroupData &data)
    {
        const QString folder = root() + u'/';
        ASSERT_TRUE(QDir().mkpath(GroupFolderPath(folder, group)));
        FailOnMessage sink;
        SaveGroup(folder, group, data, sink);
    }

    // Every file and folder below the root with its size, time and content digest: a run that
    // writes, creates or removes anything changes it.
    QMap<QString, QString> snapshot() const
    {
        QMap<QString, QString> entries;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            QString state = QString::number(info.size()) + u' '
                + QString::number(info.lastModified().toMSecsSinceEpoch());
            QFile file(path);
            if (info.isFile() && file.open(QIODevice::ReadOnly)) {
                state += u' '
                    + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            }
            entries.insert(path, state);
        }
        return entries;
    }

private:
    QTemporaryDir m_dir;
};

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QList<QByteArray> lines() const
    {
        QList<QByteArray> result = out.split('\n');
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }
};

// Runs the built tool with the arguments, feeding the input on its standard input.
inline ToolRun RunTool(const QStringList &arguments, const QByteArray &input = {},
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMOTH_BATCH), arguments);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
