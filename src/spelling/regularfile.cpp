#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 limit, QString &reason)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = QStringLiteral("cannot be opened: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        ::close(fd);
        return std::nullopt;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = QStringLiteral("is not a regular file");
        return std::nullopt;
    }
    if (info.st_size > limit) {
        reason = QStringLiteral("is larger than %1 bytes").arg(limit);
        return std::nullopt;
    }
    // A file that grows meanwhile is read up to the limit.
    return file.read(limit);
}
