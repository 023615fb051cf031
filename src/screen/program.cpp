#include "program.h"

#include "mainwindow.h"
#include "openwindow.h"
#include "texts.h"

#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/groupfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>

QString SingleCopyLockPath(const QString &appDir)
{
    const QByteArray folder = QDir::cleanPath(QDir(appDir).absolutePath()).toUtf8();
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex());
    return QDir(QDir::tempPath()).filePath(QStringLiteral("velmoth-%1.lock").arg(hash.left(16)));
}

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
    if (!claimSingleCopy()) {
        QGuiApplication::restoreOverrideCursor();
        m_sink.ShowMessage(ScreenText::AlreadyRunning, MessageTitle);
        return false;
    }
    m_state.CalcGroup = 1;
    m_state.SetGroup = 1;
    m_state.TitleText = ScreenText::TitlePrefix;
    m_window = std::make_unique<MainWindow>(m_state, m_sink, m_appDir);
    m_window->Form_Load();
    splash.close();
    return true;
}

bool Program::claimSingleCopy()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Held for the whole run; a lock left by a killed copy names a process that is gone and is
    // taken over at once.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // Only a lock that another running copy holds refuses the start. A lock file that cannot
    // be made at all (no temporary folder, no access) says nothing about other copies, and
    // refusing then would keep the program from ever starting.
    return m_lock->error() != QLockFile::LockFailedError;
}
