#pragma once

#include <QString>

// What the practitioner chose for the meanings in the compatibility window, kept across starts
// in the program's settings file (velmoth.ini beside the group folders, section "pair"). The
// groups of the numbers themselves are the chart's.
struct PairChoices {
    int pairItem = 0; // the item of the pair number's meaning; 0: the first item with one
    int relationGroup = 0; // the group of the relations' meanings; 0: none
    int relationItem = 0;

    bool operator==(const PairChoices &) const = default;
};

// The choices kept in the group location; a value out of range or missing reads as its default.
PairChoices ReadPairChoices(const QString &appDir);

// Keeps the choices; the file is the user's alone (0600). Failures are passed over: the choices
// are only a convenience.
void KeepPairChoices(const QString &appDir, const PairChoices &choices);
