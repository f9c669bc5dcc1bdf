#pragma once
// The main window under test, made afresh for each test function. A window test class
// derives from QObject and from MainFormTest, opens the window in init() and closes it
// in cleanup().

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/support/WidgetTestSupport.h"
#include "ui/MainForm.h"

namespace rockpile::testing {

class MainFormTest {
protected:
    // How far the window must come before the test goes on: drawn on the screen, or
    // also active, which tests that type into it need.
    enum class Ready { Exposed, Active };

    // Makes the window with the services below, lets `prepare` do what must come before
    // it is shown, shows it and waits until it is ready; a window that does not come up
    // fails the test.
    void OpenForm(Ready ready = Ready::Exposed, const std::function<void(MainForm&)>& prepare = {});
    // Closes the window and empties the services below for the next test.
    void CloseForm();

    // The services the window is made with: the window asks through these members each
    // time, so a test may set them before or after OpenForm. Left empty: the system's
    // clock and documents folder, a file manager and file dialogs that do nothing (a
    // dialog counts as cancelled) and the desktop's permission service.
    Clock clock;
    std::function<QString()> documentsPath;
    std::function<void(const QString&)> openFolder;
    std::function<QString(const QString&)> openInputDialog;
    std::function<QString(const QString&)> saveInputDialog;
    std::shared_ptr<PermissionService> permissionService;
    // The window's settings (its size) go to a file of this fixture's own folder, never
    // to the user's settings.
    QString SettingsFile() const;
    WindowServices Services();

    // The control named `name` in the window, or under `root` when one is given.
    template <typename W = QWidget>
    W* find(const char* name, const QObject* root = nullptr) const
    {
        return Find<W>(root ? root : form.get(), name);
    }

    std::unique_ptr<MainForm> form;

private:
    QTemporaryDir settingsFolder_;
};

}  // namespace rockpile::testing
