#pragma once

#include <QString>

// The system's texts hold CR LF line breaks; Qt's text boxes hold LF. These two convert between
// the stored form and the form a box shows, at the boundary and nowhere else.
QString ToBoxText(const QString &stored); // CR LF -> LF
QString FromBoxText(const QString &shown); // LF -> CR LF

// A single-line box cannot show a line break: it shows each one of the stored form (CR LF, or a
// lone CR or LF) as the mark ↵, and a mark read back from it is a CR LF, the files' line end.
inline constexpr char16_t LineBreakMark = u'\u21B5';
QString ToLineBoxText(const QString &stored);
QString FromLineBoxText(const QString &shown); // marks, CR LF, lone CR and LF -> CR LF
