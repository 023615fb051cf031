#pragma once

#include <QString>

#include <memory>

class MainWindow;
class MessageSink;
class OpenWindow;
class SingleCopyLock;
struct RunState;

// The lock that keeps a second copy from starting on the same group folders: a hidden file in the
// folder that holds them (see SingleCopyLock), so that copies with their own group folders (other
// users, other portable folders) never meet, whatever their temporary folder. Only a running copy
// holds it: a killed copy's file is locked again by the next start.
QString SingleCopyLockPath(const QString &appDir);

// The start-up procedure Main of the module: splash, single-copy check, first state, main window.
class Program {
public:
    // appDir: the folder of the group folders; empty means GetAppDir(). lockPath: the
    // single-copy lock; empty means SingleCopyLockPath(appDir).
    Program(RunState &state, MessageSink &sink, const QString &appDir = QString(),
        const QString &lockPath = QString());
    ~Program();

    // The starter groups to copy into the group location when this start makes it (a new
    // user's first start of the installed program); empty: none.
    void setStarterGroups(const QString &folder) { m_starterGroups = folder; }

    // Runs the start-up steps. False when another copy runs: the message has been shown and
    // nothing else was done (no folders, no main window). A lock path that is not a regular
    // file gets a message naming it, and the start goes on.
    bool Main();

    MainWindow *window() const { return m_window.get(); }

private:
    // False when another copy runs; a message to show after the start in lockProblem.
    bool claimSingleCopy(QString &lockProblem);

    RunState &m_state;
    MessageSink &m_sink;
    QString m_appDir;
    QString m_lockPath;
    QString m_starterGroups;
    std::unique_ptr<SingleCopyLock> m_lock;
    std::unique_ptr<MainWindow> m_window;
};
