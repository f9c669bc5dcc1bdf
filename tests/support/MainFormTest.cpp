/*
 * Builds the main window's services for tests out of the fixture's members. Each service is a
 * lambda that reads its member at call time; an empty member falls back to the system clock, the
 * documents path, a folder opener that does nothing, or a dialog that returns an empty path.
 * Permission requests go through a forwarding service that looks up the fixture's current service
 * on each request, defaulting to the desktop one. OpenForm makes, prepares and shows the window;
 * CloseForm destroys it before clearing the members its services read.
 */
#include "tests/support/MainFormTest.h"

#include <QDir>
#include <QTest>

#include "files/ResultFile.h"

namespace rockpile::testing {

namespace {

// Hands each request to the fixture's service of the moment.
class ForwardingPermissions : public PermissionService {
public:
    explicit ForwardingPermissions(std::function<std::shared_ptr<PermissionService>()> current)
        : current_(std::move(current))
    {
    }
    void request(const QStringList& names, const PermissionResultFn& result,
                 const PermissionRationaleFn& rationale) override
    {
        // Looked up per request, so a service set after OpenForm still takes effect, and clearing
        // it falls back to the desktop service.
        std::shared_ptr<PermissionService> service = current_();
        if (!service) service = std::make_shared<DesktopPermissionService>();
        service->request(names, result, rationale);
    }

private:
    std::function<std::shared_ptr<PermissionService>()> current_;
};

}  // namespace

QString MainFormTest::SettingsFile() const { return QDir(settingsFolder_.path()).filePath(QStringLiteral("rockpile.ini")); }

WindowServices MainFormTest::Services()
{
    WindowServices services;
    // Each lambda captures this, so the fixture must outlive the window.
    services.clock = [this] { return clock ? clock() : SystemClock()(); };
    services.documentsPath = [this] { return documentsPath ? documentsPath() : DocumentsPath(); };
    services.openFolder = [this](const QString& folder) {
        if (openFolder) openFolder(folder);
    };
    services.openInputDialog = [this](const QString& suggested) {
        return openInputDialog ? openInputDialog(suggested) : QString();
    };
    services.saveInputDialog = [this](const QString& suggested) {
        return saveInputDialog ? saveInputDialog(suggested) : QString();
    };
    services.permissionService = std::make_shared<ForwardingPermissions>([this] { return permissionService; });
    services.settingsFile = SettingsFile();
    return services;
}

void MainFormTest::CloseForm()
{
    // The window goes first, since its services still read the members cleared below.
    form.reset();
    clock = {};
    documentsPath = {};
    openFolder = {};
    openInputDialog = {};
    saveInputDialog = {};
    permissionService.reset();
}

void MainFormTest::OpenForm(Ready ready, const std::function<void(MainForm&)>& prepare)
{
    form = std::make_unique<MainForm>(Services());
    if (prepare) prepare(*form);
    form->show();
    if (ready == Ready::Active) {
        form->activateWindow();
        // On failure QVERIFY returns from OpenForm only, so a test must check for failure itself
        // before using the window.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
}

}  // namespace rockpile::testing
