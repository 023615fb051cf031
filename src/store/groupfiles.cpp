#include "groupfiles.h"

#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/grouprecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Separator = '/';
constexpr mode_t NewFileMode = 0644;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor on every way out, keeping the errno of the failure that is being reported.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { closeQuietly(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes and reports the close's own failure: the last buffered data may fail only here.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    void closeQuietly()
    {
        if (m_fd < 0)
            return;
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
    }

    int m_fd;
};

QByteArray readRegularFile(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // As many bytes as the file holds now; a file that shrinks meanwhile gives what is left.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char(Separator));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The replaced file keeps its permissions; a new one gets the usual ones for a data file.
mode_t modeFor(const QByteArray &target)
{
    struct stat info = {};
    if (::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return NewFileMode;
}

// The rename is durable only once the folder's entry is on disk; a failure here changes
// nothing about the new content, so it is not reported.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the bytes to a new file next to the target and renames it over the target, so that the
// target holds either its old content or the new one, never a part. Gives 0 or the errno of the
// call that failed; the temporary file is removed on failure.
int replaceFile(const QByteArray &bytes, const QString &path)
{
    const QByteArray target = nativePath(path);
    const QByteArray folder = nativePath(folderOf(path));
    // A file that may not be written stays refused, as writing it in place would be; the
    // rename alone would otherwise replace it whenever its folder is writable.
    if (::faccessat(AT_FDCWD, target.constData(), F_OK, 0) == 0
        && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    QByteArray temporary = nativePath(folderOf(path) + QLatin1Char(Separator) + QLatin1Char('.')
        + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return errno;
    const bool written = writeAll(file.get(), bytes) && ::fchmod(file.get(), modeFor(target)) == 0
        && ::fsync(file.get()) == 0 && file.close()
        && ::rename(temporary.constData(), target.constData()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(folder);
    return 0;
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return QDir::currentPath();
    return QFileInfo(QFile::decodeName(QByteArray(buffer, n))).absolutePath();
}

} // namespace

QString GetAppDir()
{
    return WithTrailingSeparator(executableFolder());
}

QString WithTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char(Separator)))
        return folder;
    return folder + QLatin1Char(Separator);
}

QString GroupFolderPath(const QString &appDir, int group)
{
    return appDir + QStringLiteral("ANS%1").arg(group, 2, 10, QLatin1Char('0'));
}

QString GroupFilePath(const QString &appDir, int group, int fileIndex)
{
    return GroupFolderPath(appDir, group) + QStringLiteral("/ANSWER%1.DAT").arg(fileIndex);
}

void PrepareGroupFolders(RunState &state)
{
    for (int group = 1; group <= RunState::GroupCount; ++group) {
        // An existing folder, or one that cannot be made, is passed over: its files read empty.
        QDir().mkdir(GroupFolderPath(state.AppDir, group));
        state.groupName(group) = ReadGroupName(state.AppDir, group);
    }
}

QString ReadGroupName(const QString &appDir, int group)
{
    return SplitBracketFields(ReadAllText(GroupFilePath(appDir, group, 0))).field(GroupNameField);
}

QString ReadAllText(const QString &path)
{
    // O_NONBLOCK: a FIFO or device under the file's name must not hang the program; it is
    // refused below as not a regular file.
    FileDescriptor file(::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid())
        return {};
    return DecodeCp932(readRegularFile(file.get()));
}

bool WriteAllText(const QString &text, const QString &path, MessageSink &sink)
{
    const int error = replaceFile(EncodeCp932(text) + QByteArrayLiteral("\r\n"), path);
    if (error == 0)
        return true;
    sink.ShowMessage(WriteErrorMessage(error), MessageTitle);
    return false;
}

QString WriteErrorMessage(int errorNumber)
{
    return QStringLiteral("ファイル書込みエラー\r\nERROR CODE = %1").arg(errorNumber);
}
