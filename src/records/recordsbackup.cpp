#include "records/recordsdatabase.h"

#include "records/recordsfiles.h"
#include "records/recordsschema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new empty file for the user alone beside `target`, with a name no one else uses.
QString makePrivateTemporary(const QString &target, int *error)
{
    QByteArray pattern = QFile::encodeName(target) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return QString();
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return QFile::decodeName(pattern);
}

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool RecordsDatabase::backupTo(const QString &file)
{
    m_message.clear();
    const auto failBackup = [this, &file](const QString &cause) {
        m_message = QStringLiteral("バックアップを書き込めませんでした。\n%1\n%2")
                        .arg(QDir::toNativeSeparators(file), cause);
        return false;
    };
    if (!isReadable())
        return failBackup(RecordsStateMessage(m_state, m_path, QString()));
    const WriteTarget target = CheckWriteTarget(file, m_path);
    if (target != WriteTarget::Writable)
        return failBackup(WriteTargetProblem(target));
    RemoveBackupLeftovers(file);
    int error = 0;
    const QString temporary = makePrivateTemporary(file, &error);
    if (temporary.isEmpty())
        return failBackup(QString::fromLocal8Bit(::strerror(error)));
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(temporary);
    if (!query.exec()) {
        const QString cause = query.lastError().databaseText();
        for (const char *suffix : { "", "-journal" })
            QFile::remove(temporary + QLatin1String(suffix));
        return failBackup(cause);
    }
    if (!syncFile(temporary)
        || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData())
            != 0) {
        const int renameError = errno;
        QFile::remove(temporary);
        return failBackup(QString::fromLocal8Bit(::strerror(renameError)));
    }
    return true;
}

bool RecordsDatabase::restoreFrom(const QString &file, QString *keptCopy)
{
    m_message.clear();
    const auto failRestore = [this, &file](const QString &cause) {
        m_message = QStringLiteral("復元できませんでした。今のカルテはそのままです。\n%1\n%2")
                        .arg(QDir::toNativeSeparators(file), cause);
        return false;
    };
    if (m_state == RecordsState::Damaged && m_readOnly)
        return failRestore(QStringLiteral(
            "今のデータベースが壊れているため、そこへは復元できません。プログラムを閉じ、壊れた"
            "ファイルを別のフォルダーへ移してから開き直して、復元してください。"));
    if (!isWritable())
        return failRestore(RecordsStateMessage(m_state, m_path, QString()));
    if (CheckWriteTarget(file, m_path) == WriteTarget::LiveDatabase)
        return failRestore(QStringLiteral("カルテのデータベースそのものからは復元できません。"));
    // The backup itself is never written: a copy of it is migrated and read.
    int error = 0;
    const QString copy = makePrivateTemporary(m_path, &error);
    if (copy.isEmpty())
        return failRestore(QString::fromLocal8Bit(::strerror(error)));
    const auto removeCopy = qScopeGuard([&copy] {
        for (const char *suffix : { "", "-wal", "-shm", "-journal" })
            QFile::remove(copy + QLatin1String(suffix));
    });
    {
        QFile::remove(copy);
        if (!QFile::copy(file, copy))
            return failRestore(QStringLiteral("ファイルを読めません。"));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        RecordsDatabase backup(copy, m_busyTimeout);
        if (backup.open(false) != RecordsState::Ready)
            return failRestore(RecordsStateMessage(backup.state(), file, QString()));
    }
    const QString kept = QFileInfo(m_path).dir().filePath(
        QStringLiteral("velmoth-before-restore-%1.sqlite")
            .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss")));
    if (!backupTo(kept))
        return failRestore(m_message);
    if (keptCopy)
        *keptCopy = kept;

    QSqlQuery query(connection());
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS restored"));
    query.addBindValue(copy);
    if (!query.exec())
        return failRestore(query.lastError().databaseText());
    const auto detach = qScopeGuard(
        [this] { QSqlQuery(connection()).exec(QStringLiteral("DETACH DATABASE restored")); });
    if (!begin())
        return failRestore(m_message);
    QStringList statements;
    for (auto table = std::rbegin(RecordsTables); table != std::rend(RecordsTables); ++table)
        statements << QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table->name));
    for (const RecordsTable &table : RecordsTables) {
        statements << QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM restored.%1")
                          .arg(QLatin1String(table.name), QLatin1String(table.columns));
    }
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            const QString cause = query.lastError().databaseText();
            rollback();
            return failRestore(cause);
        }
    }
    if (!commit())
        return failRestore(m_message);
    return true;
}
