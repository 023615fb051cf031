#pragma once

#include "state/groupdata.h"
#include "state/messagesink.h"

#include <QString>
#include <QStringList>

#include <array>

// A group is eight files: the record ANSWER0.DAT (92 fields) and the meaning files
// ANSWER1..7.DAT (99 fields each). Loads and saves run over file 0 to 7 in this order. A folder
// argument is a group location ending in the platform's separator.
inline constexpr int GroupFileCount = 1 + GroupData::ItemCount;

// Where each part of the record ANSWER0.DAT begins: item names 1..7, the group name, the values
// of "A".."Z" and "0".."9", the 24 flags, the 24 special numbers.
inline constexpr int ItemNamesField = 0;
inline constexpr int GroupNameField = ItemNamesField + GroupData::ItemCount;
inline constexpr int ValuesField = GroupNameField + 1;
inline constexpr int FlagsField = ValuesField + GroupData::ValueCount;
inline constexpr int SpecialsField = FlagsField + GroupData::SpecialCount;
inline constexpr int RecordFieldCount = SpecialsField + GroupData::SpecialCount;
static_assert(GroupNameField == 7 && FlagsField == 44 && RecordFieldCount == 92);

// The two ways a group is read. Both leave what a file does not give as it was in the copy
// loaded into.
enum class LoadRules {
    // For calculating (the group chooser, the batch calculator): the group name is not read; a
    // file of more than 1001 fields is abandoned whole, and a flag outside -32768..32767 stops
    // the record there, leaving that flag, the later flags and the special numbers as they were.
    Calculation,
    // For the settings panel: never abandons; a flag out of range keeps its former value, the
    // fields beyond the 1001st are dropped.
    Settings,
};

// The fields of file k (0..7) made from a group, in file order: the member texts as they are,
// flags in plain decimal. SaveGroupFile also writes a leading lone LF as CR LF (the CR the scan
// drops), so that a loaded group saves back byte for byte.
QStringList GroupFileFields(const GroupData &data, int fileIndex);

// Loads file k of a group into a copy. False when the calculation rules abandon the file or stop
// at a flag; a group or file number out of range changes nothing (false for the calculation
// rules, true for the settings rules).
bool LoadGroupFile(
    const QString &folder, int group, int fileIndex, LoadRules rules, GroupData &data);

// The eight files of a group loaded over `previous`, file 0 to 7, each by LoadGroupFile: what
// the files do not give keeps what `previous` held.
GroupData LoadGroup(
    const QString &folder, int group, LoadRules rules, const GroupData &previous = {});

// Writes file k of a group; a failure shows the write message and gives false. A group or file
// number out of range writes nothing.
bool SaveGroupFile(
    const QString &folder, int group, int fileIndex, const GroupData &data, MessageSink &sink);

// Writes the eight files of a group, each on its own (a failed file does not stop the others).
// True when every file was written.
bool SaveGroup(const QString &folder, int group, const GroupData &data, MessageSink &sink);

// Field 7 of the group's ANSWER0.DAT, or the empty text.
QString ReadGroupName(const QString &folder, int group);

// Creates the 25 group folders below the folder where missing, removes what killed saves left
// in them and gives the 25 group names (group 1..25 at [0..24]). Failures are passed over
// silently: such a group reads empty.
std::array<QString, GroupCount> PrepareGroupFolders(const QString &folder);
