#include "records/recordsfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const DatabaseCompanions[] = { "-wal", "-shm", "-journal" };

// Whether `path` names the database or one of its companion files, also through another path
// or a link, and also when the companion is not there yet.
bool isLiveDatabaseFile(const QString &path, const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const QString base
        = database.exists() ? database.canonicalFilePath() : database.absoluteFilePath();
    const QFileInfo target(path);
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    const QString resolved = target.exists()
        ? target.canonicalFilePath()
        : (folder.isEmpty() ? target.absoluteFilePath() : folder + u'/' + target.fileName());
    if (resolved == base)
        return true;
    for (const char *suffix : DatabaseCompanions) {
        if (resolved == base + QLatin1String(suffix))
            return true;
    }
    return false;
}

// Whether a program holds one of SQLite's locks on the file (its pending, reserved or shared
// bytes), as it does while it writes the file.
bool lockedBySqlite(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000; // SQLite's pending byte, then the reserved and shared bytes
    lock.l_len = 2 + 510;
    const bool locked = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

bool IsSqliteFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    if (head == QByteArrayLiteral("SQLite format 3\0"))
        return true;
    // A write-ahead log begins with 0x377f0682 or 0x377f0683, big-endian.
    return head.size() >= 4 && head.startsWith("\x37\x7f\x06")
        && (head.at(3) == '\x82' || head.at(3) == '\x83');
}

WriteTarget CheckWriteTarget(const QString &target, const QString &databasePath)
{
    if (isLiveDatabaseFile(target, databasePath))
        return WriteTarget::LiveDatabase;
    struct stat status { };
    if (::stat(QFile::encodeName(target).constData(), &status) != 0)
        return WriteTarget::Writable; // missing (or a dangling link, which the rename replaces)
    if (!S_ISREG(status.st_mode))
        return WriteTarget::NotAFile;
    return IsSqliteFile(target) ? WriteTarget::Database : WriteTarget::Writable;
}

QString WriteTargetProblem(WriteTarget target)
{
    switch (target) {
    case WriteTarget::LiveDatabase:
        return QStringLiteral("カルテのデータベースそのもの（またはそのログ）には書き込めません。"
                              "別の名前を選んでください。");
    case WriteTarget::Database:
        return QStringLiteral("このファイルはデータベースです。上書きすると中の記録が失われるため"
                              "書き込みません。別の名前を選んでください。");
    case WriteTarget::NotAFile:
        return QStringLiteral("通常のファイルではありません（フォルダーや装置）。"
                              "別の名前を選んでください。");
    case WriteTarget::Writable:
        break;
    }
    return QString();
}

void RemoveBackupLeftovers(const QString &file, bool anyDatabase)
{
    const QFileInfo info(file);
    const QString base
        = anyDatabase ? QStringLiteral(".+\\.sqlite") : QRegularExpression::escape(info.fileName());
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.tmp-[A-Za-z0-9]{6}(-journal|-wal|-shm)?$").arg(base));
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        // A file being opened may itself be a temporary (the copy a restore reads).
        if (path == info.absoluteFilePath() || path.startsWith(info.absoluteFilePath() + u'-'))
            continue;
        const QString temporary = path.section(u'-', 0, -2);
        const bool companion
            = name.endsWith(u"-journal") || name.endsWith(u"-wal") || name.endsWith(u"-shm");
        if (QFileInfo(path).isSymLink() || lockedBySqlite(companion ? temporary : path))
            continue;
        QFile::remove(path);
    }
}

void MakeDatabasePrivate(const QString &databasePath)
{
    for (const char *suffix : { "", "-wal", "-shm" }) {
        const QByteArray path = QFile::encodeName(databasePath + QLatin1String(suffix));
        struct stat status { };
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)
            && status.st_uid == ::geteuid() && (status.st_mode & 077) != 0)
            ::chmod(path.constData(), status.st_mode & 0700);
    }
}
