#include "program.h"

#include "mainwindow.h"
#include "openwindow.h"
#include "recordsaccess.h"
#include "texts.h"

#include "pair/pairchoices.h"
#include "starter/startergroups.h"
#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/groupfiles.h"
#include "store/grouplocation.h"
#include "store/singlecopylock.h"
#include "widgets/qtmessagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

QString SingleCopyLockPath(const QString &appDir)
{
    return QDir(QDir(appDir).absolutePath()).filePath(QStringLiteral(".velmoth.lock"));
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
    splash.load();
    // The lock lives in the group location, so the location comes first; a second copy finds
    // it made already.
    const GroupLocationState location = PrepareGroupLocation(m_appDir);
    // Into a folder that this start has made, or the groups that such a start could not copy:
    // groups that are there are never touched.
    StarterCopy starter;
    if (location != GroupLocationState::Unusable && !m_starterGroups.isEmpty()) {
        starter
            = CopyStarterGroups(m_starterGroups, m_appDir, location == GroupLocationState::Created);
    }
    // The compatibility window shows the meanings of the relations from the starter group made
    // for them, until the practitioner chooses another group; a data folder that was there
    // before keeps its choice (none, unless one was made).
    if (location == GroupLocationState::Created && !m_starterGroups.isEmpty()
        && QFileInfo(GroupFolderPath(m_starterGroups, Starter::RelationGroup)).isDir()) {
        PairChoices choices = ReadPairChoices(m_appDir);
        choices.relationGroup = Starter::RelationGroup;
        KeepPairChoices(m_appDir, choices);
    }
    QString lockProblem;
    if (!claimSingleCopy(lockProblem)) {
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
    m_window->load();
    splash.close();
    m_window->recordsAccess()->openAfterFirstFrame();
    // Once, with the window in sight; the program goes on with groups that read empty.
    if (const QString folders = GroupLocationMessage(m_appDir); !folders.isEmpty())
        m_sink.ShowMessage(folders, MessageTitle);
    if (!lockProblem.isEmpty())
        m_sink.ShowMessage(lockProblem, MessageTitle);
    // Told once, at the start that could not copy them; a later start tries again quietly.
    if (!starter.failed.isEmpty() && location == GroupLocationState::Created)
        m_sink.ShowMessage(StarterCopyMessage(starter, m_appDir), MessageTitle);
    return true;
}

bool Program::claimSingleCopy(QString &lockProblem)
{
    m_lock = std::make_unique<SingleCopyLock>(m_lockPath);
    // Held for the whole run. A lock that cannot be had at all (no group location, no locks on
    // its file system) says nothing about other copies, and refusing then would keep the
    // program from ever starting.
    switch (m_lock->claim()) {
    case SingleCopyLock::Claim::OtherCopyRuns:
        return false;
    case SingleCopyLock::Claim::NotALockFile:
        lockProblem = NotALockFileMessage(m_lockPath);
        return true;
    case SingleCopyLock::Claim::Held:
    case SingleCopyLock::Claim::Unavailable:
        return true;
    }
    return true;
}
