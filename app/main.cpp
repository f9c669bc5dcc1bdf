// Start-up: the application, the portrait restriction, the main window, the event loop.
// `rockpile FILE` opens the input file FILE on the input page.
#include <QApplication>
#include <QSettings>

#include "ui/MainForm.h"
#include "ui/Platform.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
