#include "sheetfolder.h"

#include "engine/reading.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all of the bytes to the open file and syncs them; false with errno set.
bool WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written
            = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
    }
    return ::fsync(fd) == 0;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Our temporary files: "." + a sheet's name + "." + the six letters and digits of mkstemp, and the
// probe of prepare(), ".velmoth-" + six. Nothing else is ever taken for one.
bool IsTemporaryName(QByteArrayView name)
{
    constexpr qsizetype Suffix = 6;
    if (name.size() < Suffix + 2 || name[0] != '.')
        return false;
    for (const char c : name.last(Suffix)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    const QByteArrayView stem = name.first(name.size() - Suffix);
    return stem == ".velmoth-" || (stem.size() > 6 && stem.endsWith(".pdf."));
}

// Removes the regular files of the folder whose names are our temporary names and that no running
// process owns: a run holds a lock of the kernel on each temporary file from before it has a name
// until it is renamed, so another run's half-written sheet is passed over, while the file of a
// killed run (whose locks the kernel freed) goes. A folder or a link of that name, and a file that
// cannot be opened to try its lock (another user's), are left alone. Failures are passed over.
void RemoveTemporaryFiles(const QByteArray &folder)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (!IsTemporaryName(QByteArrayView(entry->d_name)))
            continue;
        const int fd = ::openat(
            folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened = {};
        struct stat named = {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd); // frees the lock
    }
    ::closedir(listing);
}

// Puts the temporary file in the place of the path: over an existing file only when replace
// is set. Gives 0 or the error number (EEXIST for a file that may not be replaced).
int MoveIntoPlace(const QByteArray &temporary, const QByteArray &path, bool replace)
{
    if (replace)
        return ::rename(temporary.constData(), path.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE)
        == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a hard link, which never replaces either.
    if (::link(temporary.constData(), path.constData()) != 0)
        return errno;
    ::unlink(temporary.constData());
    return 0;
}

// Writes a whole new file beside the path and moves it into place, so that the path names either
// nothing (or its old file) or the whole new one. The temporary file is locked for as long as this
// run writes it, so that another run's start takes it for no killed run's leftover. Gives 0 or the
// error number; the temporary file is removed on failure.
int WriteWhole(const QByteArray &path, const QByteArray &bytes, bool replace)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray pattern = path.left(slash + 1) + '.' + path.mid(slash + 1) + ".XXXXXX";
    for (;;) {
        QByteArray temporary = pattern;
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            return errno;
        struct stat info = {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.constData());
            return error;
        }
        // Another run's start, between the making and the lock, took it for a killed run's and
        // removed it: a new one.
        if (info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // mkstemp makes the file for its owner alone; a sheet gets the usual permissions.
        int error = ::fchmod(fd, 0666 & ~CurrentUmask()) == 0 && WriteAll(fd, bytes) ? 0 : errno;
        if (error == 0)
            error = MoveIntoPlace(temporary, path, replace);
        if (error != 0)
            ::unlink(temporary.constData());
        ::close(fd); // frees the lock
        return error;
    }
}

} // namespace

SheetFolder::SheetFolder(const QString &folder, bool replace, QDate date, const QString &title)
    : m_folder(folder)
    , m_replace(replace)
    , m_date(date)
    , m_title(title)
{
}

QString SheetFolder::prepare() const
{
    const QFileInfo info(m_folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(m_folder);
    if (!info.exists() && !QDir().mkpath(m_folder))
        return QStringLiteral("cannot make the folder %1").arg(m_folder);
    RemoveTemporaryFiles(QFile::encodeName(m_folder));
    // Before any name is calculated: a folder that takes no files fails the run at once.
    QByteArray probe
        = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".velmoth-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QStringLiteral("cannot write into the folder %1: %2")
            .arg(m_folder, ErrorText(errno));
    ::close(fd);
    ::unlink(probe.constData());
    return {};
}

QString SheetFolder::uniqueFileName(const QString &name)
{
    QString fileName = m_title.isEmpty() ? ProposedSheetFileName(name, m_date)
                                         : ProposedSheetFileName(name, m_date, m_title);
    const QString stem = fileName.chopped(4); // without ".pdf"
    if (m_used.contains(fileName.toCaseFolded())) {
        // Numbers already tried for this stem are not tried again: many equal names take time
        // in proportion to their number.
        int &next = m_nextNumber[stem.toCaseFolded()];
        next = std::max(next, 2);
        do
            fileName = QStringLiteral("%1 (%2).pdf").arg(stem).arg(next++);
        while (m_used.contains(fileName.toCaseFolded()));
    }
    m_used.insert(fileName.toCaseFolded());
    return fileName;
}

QString SheetFolder::write(const QString &name, const QByteArray &pdf, QString &problem)
{
    const QString path = QDir(m_folder).filePath(uniqueFileName(name));
    const QByteArray encoded = QFile::encodeName(path);
    const int error = WriteWhole(encoded, pdf, m_replace);
    if (error == EEXIST && !m_replace)
        problem = QStringLiteral("%1 exists; give --force to replace it").arg(path);
    else if (error != 0)
        problem = QStringLiteral("cannot write %1: %2").arg(path, ErrorText(error));
    return path;
}
