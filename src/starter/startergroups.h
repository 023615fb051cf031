#pragma once

#include "state/groupdata.h"

#include <QString>

class MessageSink;

// The starter groups shipped with the package, so that a first start calculates: groups 1 to 4
// of a new user's data folder. They share one set of item names and meaning texts, written for
// the numbers that they can give (1 to 9 and the special numbers 11, 22 and 33).
//   1 the whole name with the default letter values
//   2 the vowels alone (A, E, I, O, U) with the default values
//   3 the consonants alone with the default values
//   4 the Pythagorean table: A to I are 1 to 9, J to R 1 to 9, S to Z 1 to 8
// Digits count as their default values (themselves) in every group.
namespace Starter {

inline constexpr int GroupCount = 4;

// Group 1..4.
GroupData Group(int group);

// Saves groups 1..4 below appDir (ANS01..ANS04) as the settings panel saves a group, so the
// files are exactly what the program writes. False when a file could not be written (the sink
// has shown why).
bool WriteGroups(const QString &appDir, MessageSink &sink);

} // namespace Starter
