#pragma once

#include "state/groupdata.h"

#include <QString>

class MessageSink;

// The starter groups shipped with the package, so that a first start calculates: groups 1 to 5
// of a new user's data folder. Groups 1 to 4 share one set of item names and meaning texts,
// written for the numbers that they can give (1 to 9 and the special numbers 11, 22 and 33).
//   1 the whole name with the default letter values
//   2 the vowels alone (A, E, I, O, U) with the default values
//   3 the consonants alone with the default values
//   4 the Pythagorean table: A to I are 1 to 9, J to R 1 to 9, S to Z 1 to 8
// Digits count as their default values (themselves) in every group.
//   5 the meanings of the relations in the compatibility window, in its first item under the
//     relations' numbers (1 equal, 2 both odd, 3 both even, 4 one of each); no letter values,
//     since it is read for its meanings, never calculated with. Its numbers 1 to 4 would clash
//     with the number meanings of groups 1 to 4, hence a group of its own.
namespace Starter {

inline constexpr int GroupCount = 5;
// The group that a first start chooses for the relations' meanings in the compatibility window.
inline constexpr int RelationGroup = 5;

// Group 1..GroupCount.
GroupData Group(int group);

// Saves groups 1..GroupCount below appDir (ANS01..ANS05) as the settings panel saves a group, so
// the files are exactly what the program writes. False when a file could not be written (the sink
// has shown why).
bool WriteGroups(const QString &appDir, MessageSink &sink);

} // namespace Starter
