#pragma once
// Qt's own texts (the buttons of the file and print dialogs, the standard buttons of
// message boxes, the context menus of text fields, the command-line parser's messages)
// in the language of the system, or in Chinese for the batch calculator: the
// translations that come with Qt (qt6-translations-l10n), loaded at start.

#include <QLocale>

class QCoreApplication;

namespace rockpile {

// Installs Qt's translation for `locale` on `app`, if Qt has one. Returns whether one
// was installed (none is needed for English).
bool InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace rockpile
