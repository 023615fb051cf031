#include "filesystem.h"

#include "store/cp932.h"
#include "store/newfilemode.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Separator = '/';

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

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf(Separator);
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf(Separator) + 1);
}

// The group files' own names, "ANSWER0.DAT".."ANSWER7.DAT".
bool isGroupFileName(QByteArrayView name)
{
    return name.size() == 11 && name.startsWith("ANSWER") && name[6] >= '0' && name[6] <= '7'
        && name.endsWith(".DAT");
}

// Our temporary file for a group file: "." + the group file's name + "." + the six letters and
// digits that mkostemp puts in place of "XXXXXX". Nothing else is ever taken for one.
constexpr qsizetype TemporarySuffixLength = 6;

bool isTemporaryName(QByteArrayView name)
{
    const qsizetype nameEnd = name.size() - TemporarySuffixLength - 1;
    if (nameEnd < 1 || name[0] != '.' || name[nameEnd] != '.'
        || !isGroupFileName(name.sliced(1, nameEnd - 1)))
        return false;
    for (const char c : name.sliced(nameEnd + 1)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the regular files of a folder whose names are our temporary names and pass the filter;
// a folder or a link of that name is left alone. Failures are passed over.
template<class Filter> void removeTemporaryFiles(const QByteArray &folder, Filter wanted)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int fd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        struct stat info = {};
        if (isTemporaryName(name) && wanted(name)
            && ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(listing);
}

// The file that a path finally names: a symbolic link is followed to its target, link after
// link, a relative target counting from its own link's folder. A path that is no link (or does
// not exist) names itself. Gives 0, or ELOOP for a loop or a chain longer than the system
// itself would follow.
int finalTarget(const QByteArray &path, QByteArray &target)
{
    constexpr int MaxLinks = 40; // as many as Linux follows in a path
    target = path;
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat info = {};
        if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0; // written as it is; the calls that follow report what is wrong with it
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(target.constData(), buffer, sizeof buffer);
        if (n < 0)
            return errno;
        if (size_t(n) >= sizeof buffer)
            return ENAMETOOLONG;
        const QByteArray linked(buffer, n);
        target = linked.startsWith(Separator) ? linked : folderOf(target) + Separator + linked;
    }
    return ELOOP;
}

// The replaced file keeps its permissions; a new one follows the data folder above its group
// folder and the umask.
mode_t modeFor(const QByteArray &target)
{
    struct stat info = {};
    if (::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return NewDataFileMode(folderOf(folderOf(target))) | S_IRUSR | S_IWUSR;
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
// target holds either its old content or the new one, never a part. A symbolic link is written
// through: the file it points to is replaced, beside itself, and the link stays. Gives 0 or the
// errno of the call that failed; the temporary file is removed on failure. A save killed before
// its rename leaves its temporary file behind: the next save of the same file removes it.
// QSaveFile does the same write-and-rename, but its errors are texts: the write message names the
// error number of the call that failed, so these few lines make the calls themselves.
int replaceFile(const QByteArray &bytes, const QString &path)
{
    const QByteArray named = nativePath(path);
    QByteArray target;
    if (const int error = finalTarget(named, target))
        return error;
    const QByteArray folder = folderOf(target);
    // A file that may not be written stays refused, as writing it in place would be; the
    // rename alone would otherwise replace it whenever its folder is writable.
    if (::faccessat(AT_FDCWD, target.constData(), F_OK, 0) == 0
        && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    // Named after the group file (the link's own name), so that its leftovers are known as ours
    // wherever the file it points to lies.
    const QByteArray prefix = '.' + fileNameOf(named) + '.';
    if (isGroupFileName(fileNameOf(named)))
        removeTemporaryFiles(folder, [&](QByteArrayView name) { return name.startsWith(prefix); });
    QByteArray temporary = folder + Separator + prefix + "XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return errno;
    const bool written = WriteAllBytes(file.get(), bytes)
        && ::fchmod(file.get(), modeFor(target)) == 0 && ::fsync(file.get()) == 0 && file.close()
        && ::rename(temporary.constData(), target.constData()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(folder);
    return 0;
}

} // namespace

QString WithTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char(Separator)))
        return folder;
    return folder + QLatin1Char(Separator);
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
    sink.ShowMessage(WriteErrorMessage(error, path), MessageTitle);
    return false;
}

QString WriteErrorCause(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込みが許可されていません。ファイルとフォルダのアクセス権を"
                              "確かめてください。");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクなので、書き込めません。");
    case ENOSPC:
        return QStringLiteral("ディスクの空きがありません。");
    case EDQUOT:
        return QStringLiteral("このユーザーが使えるディスクの容量（クォータ）を超えています。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎて書き込めません。");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました。");
    case ENOENT:
        return QStringLiteral("保存先のフォルダがありません。");
    case ENOTDIR:
        return QStringLiteral("保存先のパスの途中に、フォルダではないファイルがあります。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあるため、ファイルとして保存できません。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイルのパスが長すぎます。");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環しているか、多すぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("ファイルが使用中です。");
    case ENOMEM:
        return QStringLiteral("メモリが足りません。");
    case EINVAL:
        return QStringLiteral("このファイルのある場所では、この保存の仕方ができません。");
    default:
        return QStringLiteral("予期しないエラーです（%1）。")
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

QString WriteErrorMessage(int errorNumber, const QString &path)
{
    return QStringLiteral("ファイル書込みエラー\r\nERROR CODE = %1\r\n%2\r\n%3")
        .arg(errorNumber)
        .arg(QDir::toNativeSeparators(path), WriteErrorCause(errorNumber));
}

void RemoveLeftovers(const QString &folder)
{
    removeTemporaryFiles(nativePath(folder), [](QByteArrayView) { return true; });
}

bool WriteAllBytes(int fd, const QByteArray &bytes)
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
