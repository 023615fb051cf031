#pragma once

#include "groupdata.h"

#include <QString>

#include <array>
#include <cstdint>

// The run-wide state of the program. The program makes one and passes it by reference;
// every test makes its own. Widths are chosen so that no input can overflow them.
struct RunState {
    // The history row holds the last five results; the label after them clears it ("CL⇒").
    static constexpr int HistoryCount = 5;

    GroupData CalcData; // the calculation copy, loaded by the group chooser
    GroupData SetData; // the settings copy, loaded and saved by the settings panel
    int CalcGroup = 1; // 1..25
    int SetGroup = 1; // 1..25
    int ShownItem = 0; // the item 1..7 shown last, 0 for none
    int EditItem = 0; // 0..6, the open item of the meaning editor
    int EditIndex = 1; // 1..99, the open number of the meaning editor
    int InputCompact = 0; // 0 tall input box, 1 compact
    int PacingFlag = 0; // 1 while a character pause runs
    std::int32_t AdderTotal
        = 0; // the adder's running total (32 bits: it wraps as the adder always has)
    int AdderFresh = 0; // 1: the next adder digit starts a new number
    std::int64_t ValidCount = 0;
    std::int64_t EvenCount = 0;
    std::int64_t OddCount = 0;
    QString TranslatedText; // translation of the last non-empty text calculated
    QString AppDir; // the program's folder, ending in a separator
    QString TitleText; // caption prefix once a group is chosen
    QString NewLine; // CR LF once the main window has loaded
    std::array<QString, GroupCount> GroupNames; // group 1..25 at [0..24]; use groupName()

    // Set when the program is ending (Exit or the window closed): every wait and every
    // per-character loop stops as soon as it sees it.
    bool Ending = false;

    QString &groupName(int group) { return GroupNames.at(group - 1); }
    const QString &groupName(int group) const { return GroupNames.at(group - 1); }
};
