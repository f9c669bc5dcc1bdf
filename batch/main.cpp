// rockpile-batch: computes a pile schedule without a window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

#include "batch/BatchCalculator.h"

namespace {

// Whether the command line asks for the book as PDF, which needs Qt Gui's fonts.
bool WantsBook(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The book is drawn with Qt Gui; no display is needed for it.
    std::unique_ptr<QCoreApplication> app;
    if (WantsBook(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    rockpile::BatchCalculator calculator(out, err);
    return calculator.execute(QCoreApplication::arguments());
}
