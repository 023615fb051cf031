#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// A small file system of its own for one test (a tmpfs, which only root may mount): a full disk
// without filling the real one. Without root it is not mounted, and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(const char *size)
        : m_path(m_dir.filePath(QStringLiteral("disk")))
    {
        QDir().mkdir(m_path);
        m_mounted = ::geteuid() == 0
            && QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=%1").arg(size), QStringLiteral("tmpfs"), m_path })
                == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_path });
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // The mount point, ending in a separator.
    QString path() const { return m_path + u'/'; }
    // Makes room: the file system's new size.
    bool grow(const char *size)
    {
        return QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-o"), QStringLiteral("remount,size=%1").arg(size), m_path })
            == 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};
