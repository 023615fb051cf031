#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A small memory file system (64 KiB) of its own for one test, to make a folder full or
// read-only as a real disk would be; only root may mount one. Unmounted at the end.
class SmallMount {
public:
    SmallMount()
    {
        if (::geteuid() != 0 || !m_dir.isValid())
            return;
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                        "size=64k,mode=0755")
            == 0;
    }
    ~SmallMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallMount(const SmallMount &) = delete;
    SmallMount &operator=(const SmallMount &) = delete;

    // False where no file system can be mounted (not root, a container without the right).
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    bool remountReadOnly() const
    {
        return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY, "size=64k")
            == 0;
    }

    // Writes a file until the file system has no room left; true once it is full.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(path() + QStringLiteral(".filler")).constData(),
            O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), std::size_t(block.size())) > 0) { }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
