#pragma once
// The input page (MainFormLayer): the pile section, the rock parameters with the layer
// table, the result fields, the precision popup, "计算" and the input files ("打开",
// "保存", Ctrl+O, Ctrl+Shift+S, a dropped file).
//
// The page owns its controls and the compute run. The controls are the data: a run
// reads its input from them and leaves behind, in them, everything a caller needs (the
// design search reads the result fields and the first layer row afterwards). What the
// page needs of the window (the report step, the clock, the documents folder, the file
// dialogs, messages) it asks of an InputPageHost; what the window must do (show another
// page, the About window, close) it signals.
//
// The handlers are split over four files by subject:
//   InputPage.cpp   creation, the section, rock and layer table controls, the keys
//   ComputeRun.cpp  the compute run and the precision controls
//   InputFiles.cpp  reading and writing input files
//   LoadInput.cpp   the load Nk, its check beside Ra and the socket depth it needs
// Handlers take no arguments unless they are grid events; grid events carry
// (row, column), in that order.
//
// A control is created in CreateControls at its design place, connected in
// ConnectHandlers, read in ReadPileInput (and ReadReportSnapshot where the reports show
// it, ReadPageInputs where it is no input of the calculation, as the pile's designation
// edt_zhuanghao) and written in ApplyPageInputs; a further input field takes one line in
// each.

#include <string>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include "core/PileInput.h"
#include "io/PageInputs.h"
#include "report/Format.h"
#include "report/Reports.h"
#include "ui/ScaledPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QTableWidget;

namespace rockpile {

class EditCombo;
class LayerGrid;
class RoundButton;
class SocketDepthDialog;
struct SearchCandidate;
struct StatusEvent;

// The item of cbb_jmlx that shows `section`: a square is a rectangle of equal sides.
int SectionItem(SectionType section);

// What the input page asks of the window it sits in.
class InputPageHost {
public:
    virtual ~InputPageHost() = default;
    // The report step of a completed run that enters the reports: both reports take the
    // calculation closed at `timeStamp`; false (nothing changed) when they refuse it.
    virtual bool EnterReports(const ReportSnapshot& snapshot, const PileResult& result,
                              const std::string& timeStamp) = 0;
    // The time that closes a report entry.
    virtual QDateTime Now() const = 0;
    // The folder input files are first offered in; empty when the platform cannot tell.
    virtual QString DocumentsFolder() const = 0;
    // Asks for an input file to open or a path to save the inputs at, starting at
    // `suggested`; the empty text when the user cancels.
    virtual QString ChooseInputFileToOpen(const QString& suggested) = 0;
    virtual QString ChooseInputFileToSave(const QString& suggested) = 0;
    // Tells the user `text` in a message box that does not hold up the window.
    virtual void ShowMessage(const QString& text) = 0;
};

class InputPage : public ScaledPage {
    Q_OBJECT
public:
    // Whether a completed run enters both reports (and "结果" replaces "计算"): a run
    // of the page's own "计算" does, the runs of the design search do not.
    enum class Reports { Enter, Leave };

    InputPage(InputPageHost& host, QWidget* parent);
    ~InputPage() override;

    // The compute run behind "计算": reads the page, calculates, and writes the
    // corrections, the computed columns and the result fields back; with
    // Reports::Enter a completed run also enters both reports and swaps "计算" for
    // "结果". Returns false when a check stopped the calculation (or the report step
    // could not take it); the page then shows where and why and emits runAborted.
    bool Run(Reports reports);

    // The pile as the page holds it.
    PileInput CurrentInput() const;
    // The rounding chosen in the precision popup.
    PrecisionMode Precision() const;

    // The inputs the page holds, with the project they belong to.
    PageInputs ReadPageInputs() const;
    // Puts `inputs` on the page through the controls' change handlers: the page then
    // holds exactly those inputs, every computed cell and result field emptied. Inputs
    // of no project (a file of version 1, or one saved before any project was entered)
    // leave the project as it was; others bring theirs (projectChanged).
    void ApplyPageInputs(const PageInputs& inputs);

    // The project the inputs belong to, saved with them in input files.
    const ProjectInfo& Project() const { return project_; }
    void SetProject(const ProjectInfo& project) { project_ = project; }
    // Opens the input file at `path` (also a dropped file, or one named on the command
    // line). A bad file gets a message naming it and what is wrong; the page stays.
    bool OpenInputFile(const QString& path);
    // Saves the page's inputs at `path` (".json" added when it has no suffix); an
    // existing file is replaced only once the new one is complete.
    bool SaveInputFile(const QString& path);
    // The first local file of a drag, or the empty text.
    static QString DroppedFile(const QMimeData* data);

    // Sets the page as a search leaves it: the status line in place of the banner, one
    // layer, frk given and automatic coefficients.
    void PrepareForSearch();
    // Sets the input controls and layer row 0 to a candidate as the user would, so that
    // every change handler runs where a value changes.
    void PutCandidate(const SearchCandidate& candidate);

    // Empties the three result fields and brings back "计算" in place of "结果".
    void ClearResultDisplay();
    // Shows `text` in the status line in `colour`; the banner picture gives way to the
    // status line for good.
    void ShowStatusMessage(const QString& text, const QColor& colour);
    // Ends the edit in progress as leaving its field would: a typed size or factor is
    // committed, an open layer cell editor commits its text and closes.
    void FinishEdit();

signals:
    // The compute run stopped at a check; the page shows where and why.
    void runAborted();
    // An opened input file brought the project it belongs to.
    void projectChanged(const rockpile::ProjectInfo& project);
    // "结果": the window shows the results page.
    void resultsRequested();
    // "★": the window shows the design search page.
    void searchRequested();
    // "退出": the window closes.
    void quitRequested();
    // "©": the window shows the About window.
    void aboutRequested();

public slots:
    void cbb_jmlxChange();
    void cbe_ddChange();
    void cbe_tyzdChange();
    void cbb_yanchengshuChange();
    void cbb_qiangduzhiChange();
    void cbb_chezhuxishuChange();
    void cbb_wanzhengchengduChange();
    void cbt_kuozhanbiaogeClick();
    void ckb_dixiashuiChange();
    void ckb_ruanzhiyanChange();
    void cbe_zhuanchongkongChange();
    void StringGrid_QB2SelectCell(int row, int column);
    void StringGrid_QB2EditingDone();

    // "计算" (Reports::Enter), the precision list and its button (ComputeRun.cpp).
    void cbt_computeClick();
    void popbox_jingduChange();
    void cbt_JingDuClick();

    // "打开" (Ctrl+O) and "保存" (Ctrl+Shift+S): ask for a file, then open or save it.
    void cbt_DaKaiClick();
    void cbt_BaoCunClick();

    // The load Nk (LoadInput.cpp): a change empties the results; leaving the field
    // checks it. "求嵌岩深度" opens the socket depth dialog for the page's pile and
    // load; the socket it hands back is written into the layer table and computed.
    void edt_nkChange();
    void edt_nkEditingDone();
    void cbt_qiuhrClick();
    void AdoptSocket(const rockpile::PileInput& socket);

private:
    void CreateControls();
    void FillFirstLayerRow();
    void ConnectHandlers();
    void SetUpKeys();
    void ApplyCoefficientColumns();
    // The compute shortcuts: the edit in progress ends first, then "计算" runs while it
    // is offered.
    void ComputeFromKeyboard();

    PileInput ReadPileInput() const;
    // What the reports read of the page after a completed run.
    ReportSnapshot ReadReportSnapshot() const;
    void ApplyStatusEvents(const std::vector<StatusEvent>& events);
    // After a completed run: Ra/Nk and 满足/不满足 beside Ra when a valid load is given;
    // a bad load gets its message in the status line (with Reports::Enter) and no check.
    void ShowLoadCheck(const PileResult& result, Reports reports);
    void SetLayerCell(int row, int column, const QString& text);
    QString SuggestedInputPath() const;

    InputPageHost& host_;
    // Whether the layer table shows its optional columns ("折叠" on its button).
    bool layerTableExpanded_ = false;
    // The project of the inputs: not on the page (the results page edits it), kept from
    // file to file.
    ProjectInfo project_;
    QString inputFilePath_;   // the file last opened or saved

    RoundButton* cbt_DaKai = nullptr;
    RoundButton* cbt_BaoCun = nullptr;
    QLabel* lb_cxm = nullptr;
    RoundButton* cbt_CopyRight = nullptr;
    QGroupBox* gpb_srcs = nullptr;
    QGroupBox* gpb_yscs = nullptr;
    QGroupBox* gpb_scjg = nullptr;
    RoundButton* cbt_compute = nullptr;
    RoundButton* cbt_View = nullptr;
    RoundButton* cbt_YouHua = nullptr;
    RoundButton* cbt_tuichu = nullptr;
    QLabel* img_logo = nullptr;
    QLabel* lb_shuoming = nullptr;
    // Group "基桩参数".
    QLabel* lb_zhuanghao = nullptr;
    QLineEdit* edt_zhuanghao = nullptr;
    QLabel* lb_jmlx = nullptr;
    QComboBox* cbb_jmlx = nullptr;
    QLabel* lb_dd = nullptr;
    EditCombo* cbe_dd = nullptr;
    QLabel* lb_tyzd = nullptr;
    EditCombo* cbe_tyzd = nullptr;
    // Group "基岩参数".
    QLabel* lb_yanchengshu = nullptr;
    QComboBox* cbb_yanchengshu = nullptr;
    QLabel* lb_qiangduquzhi = nullptr;
    QComboBox* cbb_qiangduzhi = nullptr;
    QLabel* lb_chezhuxishu = nullptr;
    QComboBox* cbb_chezhuxishu = nullptr;
    QLabel* lb_wanzhengchengdu = nullptr;
    QComboBox* cbb_wanzhengchengdu = nullptr;
    QCheckBox* ckb_dixiashui = nullptr;
    QLabel* lb_zhuanchongkong = nullptr;
    EditCombo* cbe_zhuanchongkong = nullptr;
    RoundButton* cbt_kuozhanbiaoge = nullptr;
    QCheckBox* ckb_ruanzhiyan = nullptr;
    LayerGrid* StringGrid_QB2 = nullptr;
    // Group "计算结果".
    QLabel* lb_kesair = nullptr;
    QLineEdit* edt_Quk = nullptr;
    QLabel* lb_ra = nullptr;
    QLineEdit* edt_ra = nullptr;
    QLabel* lb_rc = nullptr;
    QLineEdit* edt_percent = nullptr;
    QLabel* lb_guifan1 = nullptr;
    QLabel* lb_guifan2 = nullptr;
    RoundButton* cbt_JingDu = nullptr;
    QComboBox* popbox_jingdu = nullptr;
    // The load Nk in the top line of the group, its check beside Ra.
    QLabel* lb_nk = nullptr;
    QLineEdit* edt_nk = nullptr;
    RoundButton* cbt_qiuhr = nullptr;
    QLabel* lb_nkcheck = nullptr;
    QPointer<SocketDepthDialog> socketDepthDialog_;
};

}  // namespace rockpile
