#pragma once
// What the window is given from outside when it is made: the clock, the documents
// folder, the file manager, the dialogs of the input files, the storage permission and
// the place of the window's settings. An empty member means the platform's own; tests
// give their own.

#include <functional>
#include <memory>

#include <QString>

#include "files/TimeStamp.h"
#include "ui/Permissions.h"

namespace rockpile {

struct WindowServices {
    // The clock whose time closes the reports and the search files.
    Clock clock;
    // The folder the result and input files go to; empty: the user's documents folder.
    std::function<QString()> documentsPath;
    // Shows a folder in the system's file manager; empty: QDesktopServices.
    std::function<void(const QString&)> openFolder;
    // The file dialogs of "打开" and "保存" on the input page: given the suggested path,
    // they return the chosen path or an empty text.
    std::function<QString(const QString&)> openInputDialog;
    std::function<QString(const QString&)> saveInputDialog;
    // The permission service saving asks for the right to write; empty: the desktop
    // service, which grants at once.
    std::shared_ptr<PermissionService> permissionService;
    // The platform's name of the permission to write to storage: none on a desktop.
    QString writeStoragePermission;
    // The file that keeps the window's size and the project between runs (INI format);
    // empty: the user's settings of the program.
    QString settingsFile;
};

}  // namespace rockpile
