// The window's part in saving: the storage permission and the save it guards, which the
// page on view answers; the dialogs, the clock and the file manager the pages ask for;
// the About button.
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "files/ResultFile.h"
#include "ui/AboutPopup.h"
#include "ui/MainForm.h"
#include "ui/ResultsPage.h"

using rockpile::InputPage;
namespace {

// Shown by SaveResults whenever the permission answer is anything other than a single granted
// status.
const QString kNoPermission = QStringLiteral("无权存盘");
// The only rationale text. ShowStorageRationale adds it once for each requested name that equals
// the write storage permission.
const QString kStorageRationale = QStringLiteral("需要存贮权限，否则计算结果不能存盘");
// Both input file dialogs use this filter, and the first entry is selected by default.
const QString kInputFilter = QStringLiteral("嵌岩桩输入文件 (*.json);;所有文件 (*)");

}  // namespace

void MainForm::cbt_SaveClick()
{
    // The writing happens in SaveResults, which the permission service calls back: at
    // once on a desktop, later on a platform that asks the user.
    const QPointer<MainForm> self(this);
    // Both callbacks check the guarded pointer first. A service that answers later may do so after
    // the window is gone, and then nothing happens.
    services_.permissionService->request(
        QStringList{services_.writeStoragePermission},
        [self](const QStringList& names, const std::vector<rockpile::PermissionStatus>& statuses) {
            if (self) self->SaveResults(names, statuses);
        },
        [self](const QStringList& names, const std::function<void()>& resume) {
            if (self) self->ShowStorageRationale(names, resume);
        });
}

// The search page's "存盘" takes the same path as "保存". Which page saves is decided in SaveResults
// by the page on view when the answer arrives.
void MainForm::cbt_YHsaveClick()
{
    cbt_SaveClick();
}

void MainForm::ShowStorageRationale(const QStringList& permissions,
                                    const std::function<void()>& resume)
{
    // One rationale text is gathered per matching name. With no match, the request resumes at once
    // and no box is shown.
    QString message;
    for (const QString& name : permissions)
        if (name == services_.writeStoragePermission) message += kStorageRationale;
    if (message.isEmpty()) {
        if (resume) resume();
        return;
    }
    // Tell returns at once and passes resume on as the box's close callback, so the request
    // continues only after the user has closed the rationale.
    Tell(message, resume);
}

void MainForm::SaveResults(const QStringList& /*permissions*/,
                           const std::vector<rockpile::PermissionStatus>& grantResults)
{
    // Only one permission was asked for, so an empty or longer answer counts as refused, just like
    // a denial.
    if (grantResults.size() != 1 || grantResults.front() != rockpile::PermissionStatus::Granted) {
        Tell(kNoPermission);
        return;
    }
    // The page on view answers the save; the input page keeps its inputs through its
    // own "保存".
    switch (pageOnView()) {
    case Page::Results: JieGuo_DocLayer->SaveShownReport(); break;
    case Page::Search: SaveSearchList(); break;
    case Page::Input: break;
    }
}

void MainForm::SaveSearchList()
{
    // With no visible list, the click does nothing and no message is shown.
    if (!YouHuaFormLayer->HasVisibleList()) return;
    const QString folder = DocumentsFolder();
    QString error;
    // If the folder cannot be ensured, its error is told and nothing is written.
    if (!rockpile::EnsureFolder(folder, error)) {
        Tell(error);
        return;
    }
    // A failed save comes back through the page's saveFailed signal, which ConnectPages routes to
    // Tell.
    YouHuaFormLayer->SaveVisibleList(folder);
}

void MainForm::Tell(const QString& text, const std::function<void()>& onClosed)
{
    // Shown without a nested event loop: the handler returns at once and the box calls
    // `onClosed` when the user closes it.
    auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box's result code is dropped, so onClosed runs however the box is closed.
    if (onClosed) connect(box, &QMessageBox::finished, this, [onClosed] { onClosed(); });
    box->open();
}

QString MainForm::DocumentsFolder() const
{
    return services_.documentsPath ? services_.documentsPath() : rockpile::DocumentsPath();
}

QDateTime MainForm::Now() const { return services_.clock(); }

bool MainForm::EnterReports(const rockpile::ReportSnapshot& snapshot, const rockpile::PileResult& result,
                            const std::string& timeStamp)
{
    return JieGuo_DocLayer->AppendCalculation(snapshot, result, timeStamp);
}

QString MainForm::ChooseInputFileToOpen(const QString& suggested)
{
    // When the services supply a dialog function, its answer is used as is and no file dialog
    // opens.
    if (services_.openInputDialog) return services_.openInputDialog(suggested);
    // Opens in the folder of the suggested file. Cancelling yields an empty string.
    return QFileDialog::getOpenFileName(this, QStringLiteral("打开输入文件"), QFileInfo(suggested).absolutePath(),
                                        kInputFilter);
}

QString MainForm::ChooseInputFileToSave(const QString& suggested)
{
    if (services_.saveInputDialog) return services_.saveInputDialog(suggested);
    return QFileDialog::getSaveFileName(this, QStringLiteral("保存输入文件"), suggested, kInputFilter);
}

void MainForm::OpenFolder(const QString& folder)
{
    if (services_.openFolder)
        services_.openFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainForm::ChoosePdfPath(const QString& suggested,
                             const std::function<void(const QString&)>& chosen)
{
    // Shown without blocking. chosen runs only when a file is selected, never on cancel.
    auto* dialog = new QFileDialog(this, QStringLiteral("导出PDF计算书"), QFileInfo(suggested).absolutePath(),
                                   QStringLiteral("PDF 文件 (*.pdf)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    // Puts the suggested name into the file name field as well as its folder.
    if (!suggested.isEmpty()) dialog->selectFile(suggested);
    connect(dialog, &QFileDialog::fileSelected, this, [chosen](const QString& path) { chosen(path); });
    dialog->open();
}

void MainForm::ChoosePrinter(QPrinter& printer, const std::function<void()>& accepted)
{
    // The dialog keeps a pointer to printer, so the printer must outlive it. accepted runs only on
    // confirmation.
    auto* dialog = new QPrintDialog(&printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [accepted] { accepted(); });
    dialog->open();
}

void MainForm::cbt_CopyRightClick()
{
    // Made on the first click and kept, so later clicks show the same window again.
    if (!CopyRightForm) CopyRightForm = std::make_unique<rockpile::CopyRightForm>(rockpile::ProjectAboutTexts());
    static_cast<rockpile::CopyRightForm*>(CopyRightForm.get())->ShowCentred(this);
}
