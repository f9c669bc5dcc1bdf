#pragma once
// The one window of the calculator: the frame around four pages laid over each other
// (the input page, the results page, the design search page and a spare page). The
// pages are classes of their own (InputPage, ResultsPage, SearchPage) that own their
// controls and handlers and ask the window for what they need through InputPageHost,
// ResultsPageHost and SearchPageHost. The window holds what no page owns: which page is
// on view and the moves between them, the storage permission that guards a save (which
// the page on view then answers), the dialogs, the About window, the window's place and
// size on the screen and the services it is made with (WindowServices.h).
//
//   MainForm.cpp        creation, page moves, size and place on the screen, closing
//   MainFormSaving.cpp  the storage permission and saving, the dialogs and the file
//                       manager the pages ask for, the About popup

#include <functional>
#include <memory>

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/InputPage.h"
#include "ui/Permissions.h"
#include "ui/ResultsPage.h"
#include "ui/SearchPage.h"
#include "ui/WindowServices.h"

class QDragEnterEvent;
class QDropEvent;

class MainForm : public QWidget,
                 private rockpile::InputPageHost,
                 private rockpile::SearchPageHost,
                 private rockpile::ResultsPageHost {
    Q_OBJECT
public:
    explicit MainForm(rockpile::WindowServices services = {}, QWidget* parent = nullptr);
    ~MainForm() override;

    // Design size of the client area.
    static constexpr int kClientWidth = 370;
    static constexpr int kClientHeight = 800;
    // The scale the window opens at where the screen has room: the smallest texts of the
    // pages (the combos drawn at 0.8 of the 12 px text size) are then 12 px tall.
    static constexpr double kOpeningScale = 1.25;

    // The pages; the one on view is the one "保存" and the other page actions serve.
    enum class Page { Input, Results, Search };
    Q_ENUM(Page)
    Page pageOnView() const;
    rockpile::InputPage* inputPage() const { return MainFormLayer; }
    rockpile::SearchPage* searchPage() const { return YouHuaFormLayer; }
    rockpile::ResultsPage* resultsPage() const { return JieGuo_DocLayer; }

    // Opens the window at the size kept from the last run, or else at kOpeningScale of
    // the design, as far as the whole frame (title bar included) fits the available area
    // of its screen (less task bars and docks), centred there; the pages scale with it.
    // A window manager adds its frame only once the window is shown: the window is
    // placed again when the frame becomes known. FitInto does the same for a given
    // available area.
    void FitToScreen();
    void FitInto(const QRect& available);

public slots:
    // "退出": closes the window, which ends the program.
    void cbt_tuichuClick();

    // Moves between the pages: to and from the results page ("结果", "返回"), to and
    // from the design search page ("★", "返回").
    void cbt_ViewClick();
    void cbt_ExitClick();
    void cbt_YouHuaClick();
    void ShowInputPageFromSearch();

    // "保存" of the results page and "存盘" of the search page: the storage permission,
    // then the page on view saves.
    void cbt_SaveClick();
    void cbt_YHsaveClick();
    // "©": the About window.
    void cbt_CopyRightClick();

public:
    // The result callback of the storage permission request: the page on view saves
    // (the report shown on the results page, the visible list of the search page).
    void SaveResults(const QStringList& permissions,
                     const std::vector<rockpile::PermissionStatus>& grantResults);
    // The rationale callback of the storage permission request; closing the message
    // box resumes the request.
    void ShowStorageRationale(const QStringList& permissions, const std::function<void()>& resume);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectPages();
    void SaveSearchList();
    QMargins FrameMargins() const;
    void KeepSize() const;
    // The project kept in the settings file between runs (empty without one).
    rockpile::ProjectInfo KeptProject() const;
    void KeepProject(const rockpile::ProjectInfo& project) const;
    // Tells the user `text` in a message box that does not hold up the window; the box
    // calls `onClosed` when the user closes it.
    void Tell(const QString& text, const std::function<void()>& onClosed = {});

    // --- what the input page asks of the window
    bool EnterReports(const rockpile::ReportSnapshot& snapshot, const rockpile::PileResult& result,
                      const std::string& timeStamp) override;
    QDateTime Now() const override;
    QString ChooseInputFileToOpen(const QString& suggested) override;
    QString ChooseInputFileToSave(const QString& suggested) override;
    void ShowMessage(const QString& text) override { Tell(text); }

    // --- what the design search page asks of the window
    rockpile::PileInput CurrentInput() const override { return MainFormLayer->CurrentInput(); }
    QString CurrentLoad() const override;
    int PrecisionMode() const override { return MainFormLayer->Precision(); }
    void PrepareInputForSearch() override { MainFormLayer->PrepareForSearch(); }
    void PutCandidate(const rockpile::SearchCandidate& candidate) override { MainFormLayer->PutCandidate(candidate); }
    void PutSocket(const rockpile::PileInput& socket) override;
    bool RunComputation() override { return MainFormLayer->Run(rockpile::InputPage::Reports::Leave); }

    // --- what the results page (and the input page) ask of the window
    QString DocumentsFolder() const override;
    void OpenFolder(const QString& folder) override;
    void ChoosePdfPath(const QString& suggested,
                       const std::function<void(const QString&)>& chosen) override;
    void ChoosePrinter(QPrinter& printer, const std::function<void()>& accepted) override;

    const rockpile::WindowServices services_;
    // The window is placed again when the window manager's frame becomes known, until
    // it has been placed with a frame.
    bool placing_ = false;
    QMargins placedFrame_;
    // The About window, created on first use; it has no owner and lives as long as the
    // main window.
    std::unique_ptr<QWidget> CopyRightForm;

    // Pages.
    rockpile::InputPage* MainFormLayer = nullptr;
    rockpile::ResultsPage* JieGuo_DocLayer = nullptr;
    rockpile::SearchPage* YouHuaFormLayer = nullptr;
    rockpile::ScaledPage* ComFormLayer = nullptr;
};
