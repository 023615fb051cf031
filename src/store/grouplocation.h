#pragma once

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

// Copies the files of the group folders ANS01..ANS25 found in `from` into the same folders below
// appDir, never over a file that is there. Failures are passed over: those groups start empty.
void CopyStarterGroups(const QString &from, const QString &appDir);

enum class GroupLocationState {
    Ready, // it was there and can be written
    Created, // it was made just now: a first start
    Unusable, // it cannot be made, or it cannot be written
};

// Makes the group location where it is missing, parents included, and tells whether it can be
// written. Only the call that made the folder itself gives Created.
GroupLocationState PrepareGroupLocation(const QString &appDir);

// The start-up message for a location that cannot be made or written; it names the folder.
QString GroupLocationMessage(const QString &appDir);
