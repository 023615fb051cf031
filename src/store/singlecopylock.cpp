#include "singlecopylock.h"

#include "store/newfilemode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// An exclusive lock without waiting: 0, or the errno (EWOULDBLOCK when another holds it).
int lockAtOnce(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The errors of an open for writing after which the file may still be opened for reading: a
// file of another user, a folder that is read-only or full.
bool mayOpenForReading(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT
        || error == ETXTBSY;
}

} // namespace

SingleCopyLock::SingleCopyLock(const QString &lockPath)
    : m_path(lockPath)
{
}

SingleCopyLock::~SingleCopyLock()
{
    release();
}

void SingleCopyLock::release()
{
    if (m_fileFd >= 0) {
        // Removed while still locked: a copy that opened this file meanwhile finds, once it
        // has the lock, that the path no longer names it and starts over.
        const QByteArray path = QFile::encodeName(m_path);
        struct stat named = {};
        struct stat held = {};
        if (::lstat(path.constData(), &named) == 0 && ::fstat(m_fileFd, &held) == 0
            && sameFile(named, held))
            ::unlink(path.constData());
    }
    closeFd(m_fileFd);
    closeFd(m_folderFd);
}

SingleCopyLock::Claim SingleCopyLock::claim()
{
    release();
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());

    // The folder first: it can be locked whatever lies at the lock file's path, and also where
    // no lock file can be made (a read-only or full folder).
    m_folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd >= 0) {
        if (const int error = lockAtOnce(m_folderFd)) {
            closeFd(m_folderFd);
            if (error == EWOULDBLOCK)
                return Claim::OtherCopyRuns;
        }
    }
    const Claim withoutFile = m_folderFd >= 0 ? Claim::Held : Claim::Unavailable;

    // The file: a lock of an earlier program, or one on a file system whose folders take no
    // locks. A copy that ends removes its file; the loop starts over when that happened between
    // the open and the lock here.
    for (int attempt = 0; attempt < 16; ++attempt) {
        struct stat named = {};
        if (::lstat(path.constData(), &named) == 0 && !S_ISREG(named.st_mode))
            return m_folderFd >= 0 ? Claim::NotALockFile : Claim::Unavailable;
        int fd = ::open(
            path.constData(), O_RDWR | O_CREAT | OpenFlags, NewDataFileMode(folder) | 0600);
        if (fd < 0 && mayOpenForReading(errno))
            fd = ::open(path.constData(), O_RDONLY | OpenFlags);
        if (fd < 0) {
            // A link or a folder put there after the look above.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                return m_folderFd >= 0 ? Claim::NotALockFile : Claim::Unavailable;
            return withoutFile;
        }
        struct stat held = {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            closeFd(fd);
            return m_folderFd >= 0 ? Claim::NotALockFile : Claim::Unavailable;
        }
        if (const int error = lockAtOnce(fd)) {
            closeFd(fd);
            if (error == EWOULDBLOCK) {
                closeFd(m_folderFd);
                return Claim::OtherCopyRuns;
            }
            return withoutFile;
        }
        if (::lstat(path.constData(), &named) == 0 && sameFile(named, held)) {
            m_fileFd = fd;
            return Claim::Held;
        }
        closeFd(fd);
    }
    return withoutFile;
}

QString NotALockFileMessage(const QString &lockPath)
{
    return QStringLiteral("二重起動を防ぐためのロックファイルの場所に、普通のファイルでないもの"
                          "（リンク、フォルダなど）があります。\r\n%1\r\n"
                          "これを削除してください。")
        .arg(QDir::toNativeSeparators(lockPath));
}
