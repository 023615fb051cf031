#include "grouplocation.h"

#include "store/filesystem.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/newfilemode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isPortable(const QString &executableFolder)
{
    return QFileInfo(executableFolder + PortableMarkerName).exists();
}

bool isWritableFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info = {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool makeEmptyFile(const QString &path)
{
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// Whether the group folder holds any of the group's files: then it is the user's (or a whole
// starter group) and is never touched.
bool holdsGroupFile(const QString &appDir, int group)
{
    for (int k = 0; k < GroupFileCount; ++k) {
        if (QFileInfo::exists(GroupFilePath(appDir, group, k)))
            return true;
    }
    return false;
}

// The temporary folder of a starter group being copied: ".ANSnn.starter.XXXXXX".
const QString StarterTemporaryInfix = QStringLiteral(".starter.");

// Temporary folders that a start killed while copying left behind.
void removeStarterLeftovers(const QString &appDir)
{
    const QStringList leftovers = QDir(appDir).entryList(
        { QStringLiteral(".ANS??") + StarterTemporaryInfix + QStringLiteral("??????") },
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        QDir(appDir + name).removeRecursively();
}

// Writes a copy of a file and syncs it; 0 or the error number.
int copyFileSynced(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return EIO;
    const QByteArray bytes = in.readAll();
    const int fd = ::open(
        QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void syncFolder(const QString &folder)
{
    const int fd
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies one starter group into a temporary folder and renames that to the group's folder,
// which is missing or empty (a rename replaces an empty folder). 0 or the error number of the
// first failure; then nothing of the copy is left. A folder that holds other files is left as
// it is, and that counts as done.
int copyGroupWhole(const QString &source, const QString &appDir, int group)
{
    const QString target = GroupFolderPath(appDir, group);
    QByteArray temporary = QFile::encodeName(appDir + u'.' + QFileInfo(target).fileName()
        + StarterTemporaryInfix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(temporary.data()))
        return errno;
    const QString folder = QFile::decodeName(temporary);
    int error = 0;
    for (int k = 0; k < GroupFileCount && error == 0; ++k) {
        const QString name = QFileInfo(GroupFilePath(appDir, group, k)).fileName();
        if (QFileInfo::exists(source + u'/' + name))
            error = copyFileSynced(source + u'/' + name, folder + u'/' + name);
    }
    if (error == 0) {
        syncFolder(folder);
        if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
            error = errno;
    }
    // A folder that holds something else than group files is the user's: it is left alone.
    if (error == ENOTEMPTY || error == EEXIST) {
        QDir(folder).removeRecursively();
        return 0;
    }
    if (error != 0) {
        QDir(folder).removeRecursively();
        return error;
    }
    syncFolder(appDir);
    return 0;
}

} // namespace

QString GetAppDir()
{
    return GroupLocationFor(ExecutableFolder());
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return WithTrailingSeparator(QCoreApplication::applicationDirPath());
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return WithTrailingSeparator(QDir::currentPath());
    return WithTrailingSeparator(
        QFileInfo(QFile::decodeName(QByteArray(buffer, n))).absolutePath());
}

QString UserGroupLocation()
{
    // The generic location, not the application's own: it does not depend on the name that
    // the program or the batch calculator runs under.
    // The XDG rules: a relative XDG_DATA_HOME is ignored, as an empty one is.
    QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return WithTrailingSeparator(QDir::cleanPath(dataHome + QStringLiteral("/velmoth")));
}

QString GroupLocationFor(const QString &executableFolder)
{
    const QString folder = WithTrailingSeparator(executableFolder);
    return isPortable(folder) ? folder : UserGroupLocation();
}

QString StarterGroupsFor(const QString &executableFolder)
{
    const QString folder = WithTrailingSeparator(executableFolder);
    if (isPortable(folder))
        return {};
    return WithTrailingSeparator(
        QDir::cleanPath(folder + QStringLiteral(VELMOTH_STARTER_RELATIVE)));
}

StarterCopy CopyStarterGroups(const QString &from, const QString &appDir, bool firstStart)
{
    StarterCopy copy;
    const QString location = WithTrailingSeparator(appDir);
    const QString pending = location + StarterPendingName;
    if (firstStart)
        copy.willRetry = makeEmptyFile(pending);
    else if (!QFileInfo::exists(pending))
        return copy;
    removeStarterLeftovers(location);
    for (int group = 1; group <= GroupCount; ++group) {
        const QString source = GroupFolderPath(WithTrailingSeparator(from), group);
        if (!QFileInfo(source).isDir() || holdsGroupFile(location, group))
            continue;
        if (const int error = copyGroupWhole(source, location, group); error != 0) {
            copy.failed.append(group);
            if (copy.error == 0)
                copy.error = error;
        }
    }
    if (copy.failed.isEmpty()) {
        QFile::remove(pending);
        copy.willRetry = false;
    } else if (!firstStart) {
        copy.willRetry = true;
    }
    return copy;
}

QString StarterCopyMessage(const StarterCopy &copy, const QString &appDir)
{
    QStringList groups;
    for (const int group : copy.failed)
        groups.append(QString::number(group));
    QString message
        = QStringLiteral("スターターグループ %1 をコピーできませんでした。\r\n%2\r\n%3\r\n"
                         "これらのグループは空のままです。")
              .arg(groups.join(QStringLiteral("、")), WriteErrorCause(copy.error),
                  QDir::toNativeSeparators(QDir::cleanPath(appDir)));
    if (copy.willRetry)
        message += QStringLiteral("次に起動したときに、もう一度コピーします。");
    return message;
}

GroupLocationState PrepareGroupLocation(const QString &appDir)
{
    const QString folder = QDir::cleanPath(appDir);
    const QByteArray path = QFile::encodeName(folder);
    bool created = false;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        // The folder itself with mkdir, so that of two copies starting at once only one hears
        // that it made it; for its user alone, as the files made in it then are.
        created = ::mkdir(path.constData(), 0700) == 0;
    }
    if (!isWritableFolder(folder))
        return GroupLocationState::Unusable;
    return created ? GroupLocationState::Created : GroupLocationState::Ready;
}

QString GroupLocationMessage(const QString &appDir)
{
    const QString location = QDir::toNativeSeparators(QDir::cleanPath(appDir));
    if (!QFileInfo(appDir).isDir()) {
        return QStringLiteral(
            "グループを保存するフォルダを作成できないか、書き込みできません。\r\n%1\r\n"
            "このままではグループを保存できません。"
            "このフォルダに書き込めるようにしてから、もう一度起動してください。")
            .arg(location);
    }
    QStringList folders;
    if (!isWritableFolder(appDir))
        folders.append(location);
    QStringList groups;
    for (int group = 1; group <= GroupCount; ++group) {
        const QString folder = GroupFolderPath(WithTrailingSeparator(appDir), group);
        if (!isWritableFolder(folder)) {
            groups.append(QString::number(group));
            folders.append(QDir::toNativeSeparators(folder));
        }
    }
    if (folders.isEmpty())
        return {};
    QString saving;
    if (groups.isEmpty()) {
        saving = QStringLiteral(
            "各グループのフォルダには書き込めるので、グループはどれも保存できます。");
    } else if (groups.size() == GroupCount) {
        folders = folders.mid(0, folders.size() - GroupCount);
        folders.append(QDir::toNativeSeparators(GroupFolderPath(WithTrailingSeparator(appDir), 1))
            + QStringLiteral("〜ANS%1").arg(GroupCount));
        saving = QStringLiteral("どのグループも保存できません。");
    } else {
        saving = QStringLiteral("グループ %1 は保存できません。ほかのグループは保存できます。")
                     .arg(groups.join(QStringLiteral("、")));
    }
    QString message = QStringLiteral("次のフォルダに書き込めません。\r\n%1\r\n%2")
                          .arg(folders.join(QStringLiteral("\r\n")), saving);
    if (!groups.isEmpty())
        message
            += QStringLiteral("\r\n保存するには、これらのフォルダに書き込めるようにしてください。");
    return message;
}
