#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(const QLocale &locale)
{
    // Owned by the application, which uses it until it ends.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the texts of the dialogs and the buttons (the print dialog's too).
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
