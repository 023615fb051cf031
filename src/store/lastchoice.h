#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QSettings;

// What the practitioner chose last, kept across starts so that the next day starts where the
// last one ended: the group chosen in the chooser and the item whose meaning was shown. It lives
// in the program's small settings file beside the group folders (LastChoiceFileName in the
// group location), so it is per user for the installed program and travels with a portable copy.
struct LastChoice {
    int group = 0; // 1..25, or 0: none
    int item = 0; // 1..7, or 0: none
};

// The program's settings file in the group location, an ini file.
inline const QString LastChoiceFileName = QStringLiteral("velmoth.ini");

// The settings file of the group location, for the choices other windows keep in it.
QString SettingsFilePath(const QString &appDir);
// A whole number kept under key when it lies in low..high, otherwise fallback.
int ReadSettingsNumber(
    const QSettings &settings, const QString &key, int low, int high, int fallback);
// Writes the values into the settings file, which is the user's alone (0600). Failures are
// passed over: what it keeps is only a convenience.
void KeepSettings(const QString &appDir, const QList<std::pair<QString, QVariant>> &values);

// The last choice as kept in the group location; a value out of range (or no file) reads as 0.
// A group that is now empty (no field of its files holds text) or gone is not offered: its
// group reads as 0.
LastChoice ReadLastChoice(const QString &appDir);

// Keeps the group (when not 0) and the item (when not 0). The file is the user's alone (0600).
// Failures are passed over: the choice is only a convenience.
void KeepLastGroup(const QString &appDir, int group);
void KeepLastItem(const QString &appDir, int item);

// Whether a group has no text in any field of its files (or no files at all).
bool GroupIsEmpty(const QString &appDir, int group);

// The spelling style of Japanese names chosen last ("passport", "oh" or "long"), kept in the same
// file under spelling/style; empty when none was kept. The caller checks the key.
QString ReadSpellingStyleKey(const QString &appDir);
void KeepSpellingStyleKey(const QString &appDir, const QString &key);
