#pragma once

#include <QList>
#include <QString>

// Where a copy of the program keeps its group folders ANS01..ANS25 (its AppDir).
//
// A portable copy, one whose executable has the marker file PortableMarkerName beside it, keeps
// them beside its executable: the build tree, ./run and an unpacked folder. Any other copy, the
// one the package installs among them, keeps them per user in the standard data location
// ($XDG_DATA_HOME/velmoth, by default ~/.local/share/velmoth) and never writes beside its
// executable. The batch calculator follows the same rule.

// The marker beside a portable copy's executable. Only its presence counts.
inline const QString PortableMarkerName = QStringLiteral("velmoth-portable.txt");

// The group location of this copy of the program, ending in the platform's separator:
// GroupLocationFor(ExecutableFolder()).
QString GetAppDir();

// The folder of the running executable, ending in the platform's separator.
QString ExecutableFolder();

// The per-user group location, ending in a separator: $XDG_DATA_HOME/velmoth/.
QString UserGroupLocation();

// The group location of a copy whose executable lies in executableFolder, ending in a
// separator: that folder for a portable copy, else UserGroupLocation().
QString GroupLocationFor(const QString &executableFolder);

// The starter groups that an installed copy whose executable lies in executableFolder copies
// into a new user's data folder: the package's data folder (../share/velmoth/starter from the
// executable). Empty for a portable copy, which starts with 25 empty groups.
QString StarterGroupsFor(const QString &executableFolder);

// What copying the starter groups came to.
struct StarterCopy {
    QList<int> failed; // the groups that could not be copied: absent, or left as they were
    int error = 0; // the error number of the first failure
    bool willRetry = false; // a later start tries the failed groups again
};

// The hidden file in the group location that says the starter groups are not all there yet: made
// before a first start copies them, removed once every one of them is whole.
inline const QString StarterPendingName = QStringLiteral(".velmoth-starter-pending");

// Copies the starter groups, the group folders ANS01..ANS25 that `from` holds, into appDir, each
// whole or not at all: its files go into a temporary folder beside the group folders, which is
// then renamed to the group's folder. A group folder that holds a group file already (the user's
// own, or a starter group copied before) is never touched. firstStart: appDir was made by this
// start, so every starter group is copied. A later start copies only when an earlier copy left
// groups out (the pending file says so), and only those still missing and untouched, so that a
// data folder that was whole is never changed.
StarterCopy CopyStarterGroups(const QString &from, const QString &appDir, bool firstStart);

// The start-up message for starter groups that could not be copied; it names the groups, the
// cause and the folder.
QString StarterCopyMessage(const StarterCopy &copy, const QString &appDir);

enum class GroupLocationState {
    Ready, // it was there and can be written
    Created, // it was made just now: a first start
    Unusable, // it cannot be made, or it cannot be written
};

// Makes the group location where it is missing, parents included, and tells whether it can be
// written. Only the call that made the folder itself gives Created.
GroupLocationState PrepareGroupLocation(const QString &appDir);

// The start-up message for folders that cannot be written, once the start has made what it
// could; the empty text when every one can. A location that is not there names itself: no group
// can be saved. Otherwise it names the location when it cannot be written and each group folder
// that cannot be written (or is missing and cannot be made), and says which groups can be saved
// and which cannot: saving writes into the group's own folder, so a read-only location with
// writable group folders still saves every group.
QString GroupLocationMessage(const QString &appDir);
