#include "sheetfolder.h"

#include "engine/reading.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes all of the bytes to the open file and syncs them; false with errno set.
bool WriteWhole(int fd, const QByteArray &bytes)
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

// A new file only: O_EXCL refuses a name that exists, also one made meanwhile by another program.
// A file that cannot be written whole is removed again. Gives 0 or the error number.
int WriteNew(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = WriteWhole(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.constData());
    return error;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Replaces the file with a whole new one: written beside it, then renamed over it, so that a
// failure leaves the old file as it was. Gives 0 or the error number.
int Replace(const QByteArray &path, const QByteArray &bytes)
{
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    // mkstemp makes the file for its owner alone; a sheet gets the usual permissions.
    int error = ::fchmod(fd, 0666 & ~CurrentUmask()) == 0 && WriteWhole(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

} // namespace

SheetFolder::SheetFolder(const QString &folder, bool replace)
    : m_folder(folder)
    , m_replace(replace)
{
}

QString SheetFolder::prepare() const
{
    const QFileInfo info(m_folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(m_folder);
    if (!info.exists() && !QDir().mkpath(m_folder))
        return QStringLiteral("cannot make the folder %1").arg(m_folder);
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
    const QString stem = SafeFileStem(name);
    QString fileName = stem + QStringLiteral(".pdf");
    for (int n = 2; m_used.contains(fileName.toCaseFolded()); ++n)
        fileName = QStringLiteral("%1 (%2).pdf").arg(stem).arg(n);
    m_used.insert(fileName.toCaseFolded());
    return fileName;
}

QString SheetFolder::write(const QString &name, const QByteArray &pdf, QString &problem)
{
    const QString path = QDir(m_folder).filePath(uniqueFileName(name));
    const QByteArray encoded = QFile::encodeName(path);
    const int error = m_replace ? Replace(encoded, pdf) : WriteNew(encoded, pdf);
    if (error == EEXIST && !m_replace)
        problem = QStringLiteral("%1 exists; give --force to replace it").arg(path);
    else if (error != 0)
        problem = QStringLiteral("cannot write %1: %2").arg(path, ErrorText(error));
    return path;
}
