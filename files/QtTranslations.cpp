#include "files/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace rockpile {

bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    // "qt_" loads the translations of every Qt module installed ("qtbase_" and the
    // others) for the first of the locale's languages that has them.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace rockpile
