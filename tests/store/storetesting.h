#pragma once

#include "state/messagesink.h"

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

// Records every message instead of showing it.
struct RecordingSink : MessageSink {
    struct Message {
        QString text;
        QString title;
    };
    std::vector<Message> messages;

    void ShowMessage(const QString &text, const QString &title) override
    {
        messages.push_back({ text, title });
    }
};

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

    QByteArray readBytes(const QString &relative) const
    {
        QFile file(path(relative));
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

// A row name usable as a GoogleTest parameter name.
inline std::string RowName(const char *name)
{
    std::string n = name;
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

template<typename Row> std::string RowNameOf(const testing::TestParamInfo<Row> &info)
{
    return RowName(info.param.name);
}

// Bracketed fields "f0", "f1", ... as a file text.
inline QByteArray NumberedFieldBytes(int count, const char *prefix = "f")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += '[' + QByteArray(prefix) + QByteArray::number(i) + ']';
    return bytes + "\r\n";
}

// Lets GoogleTest print texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}
QT_END_NAMESPACE
