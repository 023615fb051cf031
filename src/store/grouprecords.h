#pragma once

#include "state/groupdata.h"
#include "state/messagesink.h"
#include "state/runstate.h"

#include <QStringList>

// A group is eight files: the record ANSWER0.DAT (92 fields) and the meaning files
// ANSWER1..7.DAT (99 fields each). Loads and saves run over file 0 to 7 in this order.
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

// The fields of file k (0..7) made from a group, in file order: the member texts as they are,
// flags in plain decimal. SaveGroupFile also writes a leading lone LF as CR LF (the CR the scan
// drops), so that a loaded group saves back byte for byte.
QStringList GroupFileFields(const GroupData &data, int fileIndex);

// Loads file k of group state.CalcGroup into state.CalcData. Abandons the file (false) when it
// holds more than 1001 fields, and stops at a flag outside -32768..32767.
bool LoadGroupForCalc(RunState &state, int fileIndex);

// Loads file k of group state.SetGroup into state.SetData; never abandons: a flag out of range
// keeps its former value, fields beyond the 1001st are dropped.
bool LoadGroupForSettings(RunState &state, int fileIndex);

// Writes file k of group state.SetGroup from state.SetData (a failure shows the write message).
bool SaveGroupFile(RunState &state, int fileIndex, MessageSink &sink);

// Loads file k of a group folder into any GroupData with the calculation rules (used by the
// batch calculator, which has no RunState of its own to spare).
bool LoadGroupFileForCalc(const QString &appDir, int group, int fileIndex, GroupData &data);
