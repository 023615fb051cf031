#include "grouplocation.h"

#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "store/newfilemode.h"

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

void CopyStarterGroups(const QString &from, const QString &appDir)
{
    for (int group = 1; group <= GroupCount; ++group) {
        const QString source = GroupFolderPath(WithTrailingSeparator(from), group);
        if (!QFileInfo(source).isDir())
            continue;
        const QString target = GroupFolderPath(WithTrailingSeparator(appDir), group);
        const mode_t mode = NewDataFileMode(QFile::encodeName(QDir::cleanPath(appDir))) | 0600;
        QDir().mkdir(target);
        for (int k = 0; k < GroupFileCount; ++k) {
            const QString name = QFileInfo(GroupFilePath(appDir, group, k)).fileName();
            // QFile::copy never replaces a file that exists. The copy is a data file like any
            // other: the package's permissions are not its own.
            if (QFile::copy(source + u'/' + name, target + u'/' + name))
                ::chmod(QFile::encodeName(target + u'/' + name).constData(), mode);
        }
    }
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
    return QStringLiteral(
        "グループを保存するフォルダを作成できないか、書き込みできません。\r\n%1\r\n"
        "このままではグループを保存できません。"
        "このフォルダに書き込めるようにしてから、もう一度起動してください。")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(appDir)));
}
