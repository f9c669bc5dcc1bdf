#include "ui/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>

#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/PageParts.h"
#include "ui/ScaledPage.h"
#include "ui/WindowFit.h"

using rockpile::ScaledPage;

namespace {

// Where the settings file keeps the client size of the window.
const QString kSizeKey = QStringLiteral("window/size");

// Where the settings file keeps the project, a key per member ("project/projectName").
QString ProjectKey(const rockpile::ProjectMember& member)
{
    return QStringLiteral("project/") + QString::fromLatin1(member.name);
}

// The services as the window uses them: the platform's own where none is given.
rockpile::WindowServices WithDefaults(rockpile::WindowServices services)
{
    if (!services.clock) services.clock = rockpile::SystemClock();
    if (!services.permissionService)
        services.permissionService = std::make_shared<rockpile::DesktopPermissionService>();
    return services;
}

}  // namespace

MainForm::MainForm(rockpile::WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), services_(WithDefaults(std::move(services)))
{
    setWindowTitle(QStringLiteral("嵌岩桩承载力计算 (DBJ15-31-2016)"));
    resize(kClientWidth, kClientHeight);
    // Any size from a third of the design up; the pages keep their proportions and are
    // centred in the window.
    setMinimumSize(kClientWidth / 3, kClientHeight / 3);

    MainFormLayer = new rockpile::InputPage(*this, this);
    JieGuo_DocLayer = new rockpile::ResultsPage(*this, this);
    YouHuaFormLayer = new rockpile::SearchPage(*this, this);
    ComFormLayer = rockpile::Named(new ScaledPage(QSizeF(331, 621), this), "ComFormLayer");
    for (ScaledPage* page : std::initializer_list<ScaledPage*>{MainFormLayer, JieGuo_DocLayer, YouHuaFormLayer, ComFormLayer})
        page->setGeometry(rect());
    JieGuo_DocLayer->hide();
    YouHuaFormLayer->hide();
    ComFormLayer->hide();

    ConnectPages();
    // The project entered last time: both pages start with it.
    const rockpile::ProjectInfo project = KeptProject();
    MainFormLayer->SetProject(project);
    JieGuo_DocLayer->SetProject(project);
    setAcceptDrops(true);
    rockpile::UseLegibleDisabledText(this);
}

MainForm::~MainForm()
{
    // The controls outlive this part of the window by a moment: the base destructor
    // hides them, which ends an open cell edit or a typed size entry and lets them
    // signal their handlers. No handler may run on a window being destroyed.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void MainForm::ConnectPages()
{
    using rockpile::InputPage;
    using rockpile::ResultsPage;
    using rockpile::SearchPage;

    connect(MainFormLayer, &InputPage::resultsRequested, this, &MainForm::cbt_ViewClick);
    connect(MainFormLayer, &InputPage::searchRequested, this, &MainForm::cbt_YouHuaClick);
    connect(MainFormLayer, &InputPage::quitRequested, this, &MainForm::cbt_tuichuClick);
    connect(MainFormLayer, &InputPage::aboutRequested, this, &MainForm::cbt_CopyRightClick);
    connect(MainFormLayer, &InputPage::runAborted, YouHuaFormLayer, &SearchPage::ShowRunAborted);

    connect(JieGuo_DocLayer, &ResultsPage::backRequested, this, &MainForm::cbt_ExitClick);
    connect(JieGuo_DocLayer, &ResultsPage::saveRequested, this, &MainForm::cbt_SaveClick);
    // The project, entered on the results page or brought by an input file, is the same
    // for the books, the input files saved and the next run.
    connect(JieGuo_DocLayer, &ResultsPage::projectEdited, this, [this](const rockpile::ProjectInfo& project) {
        MainFormLayer->SetProject(project);
        KeepProject(project);
    });
    connect(MainFormLayer, &InputPage::projectChanged, this, [this](const rockpile::ProjectInfo& project) {
        JieGuo_DocLayer->SetProject(project);
        KeepProject(project);
    });

    connect(YouHuaFormLayer, &SearchPage::backRequested, this, &MainForm::ShowInputPageFromSearch);
    connect(YouHuaFormLayer, &SearchPage::candidateTaken, this, [this] {
        ShowInputPageFromSearch();
        MainFormLayer->ClearResultDisplay();
    });
    connect(YouHuaFormLayer, &SearchPage::saveRequested, this, &MainForm::cbt_YHsaveClick);
    connect(YouHuaFormLayer, &SearchPage::saveFailed, this, [this](const QString& message) { Tell(message); });
    connect(YouHuaFormLayer, &SearchPage::openFolderRequested, this, &MainForm::OpenFolder);
}

MainForm::Page MainForm::pageOnView() const
{
    if (!JieGuo_DocLayer->isHidden()) return Page::Results;
    if (!YouHuaFormLayer->isHidden()) return Page::Search;
    return Page::Input;
}

// ---------------------------------------------------------------- page moves

void MainForm::cbt_tuichuClick() { close(); }

void MainForm::cbt_ViewClick()
{
    MainFormLayer->hide();
    JieGuo_DocLayer->show();
    JieGuo_DocLayer->LayOutReportsAgain();
}

void MainForm::cbt_ExitClick()
{
    MainFormLayer->show();
    JieGuo_DocLayer->hide();
}

void MainForm::cbt_YouHuaClick()
{
    MainFormLayer->hide();
    YouHuaFormLayer->show();
}

void MainForm::ShowInputPageFromSearch()
{
    MainFormLayer->show();
    YouHuaFormLayer->hide();
}

QString MainForm::CurrentLoad() const { return rockpile::Q(MainFormLayer->ReadPageInputs().nk); }

void MainForm::PutSocket(const rockpile::PileInput& socket)
{
    // The page's own number, precision, Nk and project stay; the pile is the socket.
    rockpile::PageInputs inputs = MainFormLayer->ReadPageInputs();
    inputs.pile = socket;
    MainFormLayer->ApplyPageInputs(inputs);
}

void MainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (pageOnView() == Page::Input && !rockpile::InputPage::DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event)
{
    const QString path = rockpile::InputPage::DroppedFile(event->mimeData());
    if (pageOnView() != Page::Input || path.isEmpty()) return;
    event->acceptProposedAction();
    MainFormLayer->OpenInputFile(path);
}

// ---------------------------------------------------------------- size and place

QMargins MainForm::FrameMargins() const
{
    // The frame is known once the window is shown and the window manager has framed
    // it; before that it counts as none.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void MainForm::FitToScreen()
{
    QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) return;
    placing_ = true;
    FitInto(target->availableGeometry());
}

void MainForm::FitInto(const QRect& available)
{
    // The size kept from the last run, else the opening scale of the design; either
    // shrunk, keeping its proportions, until the frame fits.
    QSize wanted(kClientWidth, kClientHeight);
    double largestScale = kOpeningScale;
    if (!services_.settingsFile.isEmpty()) {
        const QSize kept = QSettings(services_.settingsFile, QSettings::IniFormat).value(kSizeKey).toSize();
        if (kept.isValid() && kept.width() >= minimumWidth() && kept.height() >= minimumHeight()) {
            wanted = kept;
            largestScale = 1.0;
        }
    }
    const QMargins frame = FrameMargins();
    placedFrame_ = frame;
    if (!frame.isNull()) placing_ = false;
    setGeometry(rockpile::FitClientGeometry(wanted, frame, available, largestScale));
}

bool MainForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A window manager frames the window some time after it is shown, and need not move
    // or resize it in doing so (the frame may simply start above the screen): until the
    // window has been placed with a frame, every event looks whether the frame has come,
    // and the window is placed again with it.
    if (placing_ && isVisible() && event->type() != QEvent::Paint && FrameMargins() != placedFrame_)
        FitToScreen();
    return handled;
}

void MainForm::KeepSize() const
{
    if (services_.settingsFile.isEmpty()) return;
    QSettings settings(services_.settingsFile, QSettings::IniFormat);
    settings.setValue(kSizeKey, size());
}

rockpile::ProjectInfo MainForm::KeptProject() const
{
    rockpile::ProjectInfo project;
    if (services_.settingsFile.isEmpty()) return project;
    const QSettings settings(services_.settingsFile, QSettings::IniFormat);
    for (const rockpile::ProjectMember& member : rockpile::kProjectMembers)
        project.*member.field = settings.value(ProjectKey(member)).toString().toStdString();
    return project;
}

void MainForm::KeepProject(const rockpile::ProjectInfo& project) const
{
    if (services_.settingsFile.isEmpty()) return;
    QSettings settings(services_.settingsFile, QSettings::IniFormat);
    for (const rockpile::ProjectMember& member : rockpile::kProjectMembers)
        settings.setValue(ProjectKey(member), QString::fromStdString(project.*member.field));
}

void MainForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, rockpile::colour::PageTop);
    background.setColorAt(1, rockpile::colour::PageBottom);
    painter.fillRect(rect(), background);
}

void MainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (ScaledPage* page : std::initializer_list<ScaledPage*>{MainFormLayer, JieGuo_DocLayer, YouHuaFormLayer, ComFormLayer})
        if (page) page->setGeometry(rect());
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // FormClose: nothing is asked and nothing is saved but the window's size; closing
    // the window ends the program, also while the About popup is open.
    KeepSize();
    event->accept();
    QCoreApplication::quit();
}
