#pragma once

class QLocale;

// Loads Qt's own translations for the locale (Debian's qt6-translations-l10n), so that Qt's
// dialogs speak the user's language: the file and print dialogs, the standard buttons of a
// message box. The program's own texts are Japanese already and are not translated. Call once,
// after the application object is made and before any window. False when the locale has no
// translation installed (English, or the package missing): Qt then speaks English.
bool InstallQtTranslations(const QLocale &locale);
