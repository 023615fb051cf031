#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A sheet's PDF read back with poppler-utils.

// What a tool of poppler-utils prints for the arguments (a failure is a test failure).
inline QString PdfToolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000) && process.exitCode() == 0) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF without any white space (lines may break anywhere).
inline QString PdfTextWithoutSpaces(const QString &path)
{
    QString text = PdfToolOutput(
        QStringLiteral("pdftotext"), { QStringLiteral("-raw"), path, QStringLiteral("-") });
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// Every font of the PDF is embedded.
inline void ExpectOnlyEmbeddedFonts(const QString &path)
{
    const QStringList fonts = PdfToolOutput(QStringLiteral("pdffonts"), { path })
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &line : fonts) {
        const QStringList columns = line.simplified().split(u' ');
        ASSERT_GE(columns.size(), 7);
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << line.toStdString();
    }
}
