#pragma once

#include "engine/reading.h"
#include "records/person.h"
#include "records/recordsdatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A records file in a fresh temporary folder for one test.
class TempRecords {
public:
    TempRecords() { EXPECT_TRUE(m_dir.isValid()); }
    QString folder() const { return m_dir.path() + u'/'; }
    QString file() const { return folder() + RecordsFileName; }
    // A database opened (and made) on the file; the test fails when it does not open.
    std::unique_ptr<RecordsDatabase> open(int busyTimeout = 5000) const
    {
        auto records = std::make_unique<RecordsDatabase>(file(), busyTimeout);
        EXPECT_EQ(records->open(), RecordsState::Ready) << records->message().toStdString();
        return records;
    }

private:
    QTemporaryDir m_dir;
};

inline Person MakePerson(const QString &name, const QString &reading, QDate birth = QDate(),
    const QString &spelling = QString())
{
    Person person;
    person.name = name;
    person.reading = reading;
    person.birthDate = birth;
    person.spelling = spelling;
    return person;
}

// A reading sheet with every part filled: the name, a group, two items.
inline Reading MakeSheet(const QString &name, std::int64_t ruling)
{
    GroupData group;
    group.itemName(1) = QStringLiteral("性格");
    group.itemName(3) = QStringLiteral("仕事");
    group.meaning(1, int(ruling)) = QStringLiteral("明るく\n前向き、\"引用\"もあり");
    group.meaning(3, int(ruling)) = QStringLiteral("人を導く");
    ReadingResult result;
    result.name = name;
    result.ruling = ruling;
    result.report.validCount = 4;
    result.report.oddCount = 4;
    result.report.passSums = { 12, 3, 0 };
    return MakeReading(result, group, QStringLiteral("標準・全文字"), QDate(2024, 5, 3));
}

// What one SQL statement gives on a connection of its own (the first column of the first row).
inline QString QueryOne(const QString &file, const QString &sql)
{
    QString value;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on a connection of its own, as another program (or an earlier version of
// this one) would.
inline void RunSql(const QString &file, const QStringList &statements)
{
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            ASSERT_TRUE(query.exec(statement))
                << statement.toStdString() << ": " << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}
