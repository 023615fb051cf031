#pragma once

#include "gtestrows.h"
#include "recordingsink.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// A fresh application folder for one test, removed afterwards.
class TempAppDir {
public:
    TempAppDir() { EXPECT_TRUE(m_dir.isValid()); }

    // The folder with its trailing separator, as AppDir holds it.
    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString &relative) const { return appDir() + relative; }

    // Writes raw bytes, creating the folders on the way.
    void writeBytes(const QString &relative, const QByteArray &bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(full.left(full.lastIndexOf(QLatin1Char('/'))));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readBytes(const QString &relative) const { return readFile(path(relative)); }

    static QByteArray readFile(const QString &fullPath)
    {
        QFile file(fullPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every entry of a folder, hidden ones included (a leftover temporary file is hidden).
    QStringList entries(const QString &relative = QString()) const
    {
        return QDir(path(relative))
            .entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
};

// Bracketed fields "f0", "f1", ... as a file text.
inline QByteArray NumberedFieldBytes(int count, const char *prefix = "f")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += '[' + QByteArray(prefix) + QByteArray::number(i) + ']';
    return bytes + "\r\n";
}
