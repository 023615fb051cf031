#pragma once

#include <QString>

// The system's texts hold CR LF line breaks; Qt's text boxes hold LF. These two convert between
// the stored form and the form a box shows, at the boundary and nowhere else.
QString ToBoxText(const QString &stored); // CR LF -> LF
QString FromBoxText(const QString &shown); // LF -> CR LF
