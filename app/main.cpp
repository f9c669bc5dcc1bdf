// Start-up: the application, the portrait restriction, the main window, the event loop.
// `rockpile FILE` opens the input file FILE on the input page; `rockpile --version` (or
// -v) prints the program's name and version and opens no window.
#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <cstring>

#include "rockpile/Version.h"
#include "ui/MainForm.h"
#include "ui/Platform.h"
#include "files/QtTranslations.h"

namespace {

// Looked for before the application is made, so that the answer needs no display.
bool AsksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (AsksForVersion(argc, argv)) {
        std::printf("rockpile %s\n", rockpile::kProgramVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(rockpile::kProgramVersion));
    // Qt's dialogs and standard buttons in the language of the system.
    rockpile::InstallQtTranslations(app);
    rockpile::RestrictToPortrait();
    // The window's size is kept between runs in the user's settings of the program.
    rockpile::WindowServices services;
    services.settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("rockpile"), QStringLiteral("rockpile"))
            .fileName();
    MainForm form(services);
    form.show();
    form.FitToScreen();
    form.activateWindow();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) form.inputPage()->OpenInputFile(arguments.at(1));
    return app.exec();
}
