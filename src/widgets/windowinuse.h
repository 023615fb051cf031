#pragma once

class QString;
class QWidget;

// The program's window that the user works in: the active window, or, when that is a dialog,
// the window it belongs to; `fallback` when none of the program's windows is active. A window
// made or a message shown for the user's work goes over this one, so that no other window (the
// main window) is raised over it.
QWidget *WindowInUse(QWidget *fallback);

// How long a note stays on a status line.
inline constexpr int StatusNoteMs = 8000;

// Says that something went well (saved, written) without a box to confirm: on the window's
// status line, or, for a window without one (the main window, a dialog), in a note at the
// window's lower left that goes by itself.
void ShowStatusNote(QWidget &window, const QString &text);
