#include "program.h"

#include "mainwindow.h"
#include "openwindow.h"
#include "texts.h"

#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/groupfiles.h"
#include "store/grouplocation.h"
#include "widgets/qtmessagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>

#include <sys/stat.h>

QString SingleCopyLockPath(const QString &appDir)
{
    return QDir(QDir(appDir).absolutePath()).filePath(QStringLiteral(".velmoth.lock"));
}

namespace {

// Another user may take over a stale lock only by opening it for writing (and removing it, which
// the folder decides): the lock gets the folder's group and other write permissions, so that
// whoever may write the group folders may also take over a killed copy's lock.
void ShareLockLikeItsFolder(const QString &lockPath)
{
    const QByteArray lock = QFile::encodeName(lockPath);
    const QByteArray folder = QFile::encodeName(QFileInfo(lockPath).absolutePath());
    struct stat info = {};
    if (::stat(folder.constData(), &info) == 0)
        ::chmod(lock.constData(), 0644 | (info.st_mode & 0022));
}

} // namespace

Program::Program(RunState &state, MessageSink &sink, const QString &appDir, const QString &lockPath)
    : m_state(state)
    , m_sink(sink)
    , m_appDir(appDir.isEmpty() ? GetAppDir() : appDir)
    , m_lockPath(lockPath.isEmpty() ? SingleCopyLockPath(m_appDir) : lockPath)
{
}

Program::~Program() = default;

bool Program::Main()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    OpenWindow splash;
    splash.Form_Load();
    // The lock lives in the group location, so the location comes first; a second copy finds
    // it made already.
    const GroupLocationState location = PrepareGroupLocation(m_appDir);
    // Only into a folder that this start has made: groups that are there are never touched.
    if (location == GroupLocationState::Created && !m_starterGroups.isEmpty())
        CopyStarterGroups(m_starterGroups, m_appDir);
    if (!claimSingleCopy()) {
        QGuiApplication::restoreOverrideCursor();
        m_sink.ShowMessage(ScreenText::AlreadyRunning, MessageTitle);
        return false;
    }
    m_state.CalcGroup = 1;
    m_state.SetGroup = 1;
    m_state.TitleText = ScreenText::TitlePrefix;
    m_window = std::make_unique<MainWindow>(m_state, m_sink, m_appDir);
    // From now on a message box belongs to the main window: centred over it, and modal to it.
    if (auto *boxes = dynamic_cast<QtMessageSink *>(&m_sink))
        boxes->setParent(m_window.get());
    m_window->Form_Load();
    splash.close();
    // Once, with the window in sight; the program goes on with groups that read empty.
    if (location == GroupLocationState::Unusable)
        m_sink.ShowMessage(GroupLocationMessage(m_appDir), MessageTitle);
    return true;
}

bool Program::claimSingleCopy()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Held for the whole run; a lock left by a killed copy names a process that is gone and is
    // taken over at once.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        ShareLockLikeItsFolder(m_lockPath);
        return true;
    }
    // Only a lock that another running copy holds refuses the start. A lock file that cannot
    // be made at all (no group location, no access) says nothing about other copies, and
    // refusing then would keep the program from ever starting.
    return m_lock->error() != QLockFile::LockFailedError;
}
