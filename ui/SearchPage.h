#pragma once
// The design search page (YouHuaFormLayer): the item table, the search, sorting,
// filtering, taking a candidate back, and the list that "存盘" writes.
//
// The page owns its controls, the models of both result grids, the work running in the
// background and the sort states. What it needs of the window it asks of a
// SearchPageHost; what the window must do it signals.
//
// A search or a sort that could hold up the window for more than about half a second
// runs in a worker thread: the page shows its progress in pb_YH_jingdu and takes no
// other action meanwhile, and a search can be cancelled with the button that reads
// "取消" while it runs. Smaller work runs within the click.
//
// A second mode (cbb_YHmoshi, "最省桩径") answers the design the other way round: for
// every section size of the item table's ranges, the smallest socket depth at which the
// pile carries Nk in the rock profile of the input page (search/CheapestSize.h), listed
// with the concrete volume of the socket and sortable by it. Its fields, list and chart
// take the place of the result grids while it is chosen; the search's list stays as it
// was behind them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QImage>
#include <QString>

#include "core/PileInput.h"
#include "search/CandidateCloud.h"
#include "search/CheapestSize.h"
#include "search/ResultFiles.h"
#include "search/ResultSorting.h"
#include "search/SearchItems.h"
#include "ui/ScaledPage.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QTableWidget;

namespace rockpile {

class BackgroundTask;
class CandidateChart;
struct ChartPictureJob;
class CandidateModel;
class CheapestModel;
class RoundButton;

// Searches of more candidates than this run in the worker: about 0.08 s of work in an
// optimised build and half a second in a debugging one.
inline constexpr std::uint64_t kSearchInWorkerAbove = 50'000;

// A first click on the d|a or the Ra header sorts a list of more rows than this in the
// worker (0.15 s optimised, 0.3 s debugging); the further clicks only reverse the rows
// and always run within the click.
inline constexpr std::size_t kSortInWorkerAbove = 500'000;

// The volume column of the smallest depth list, the one a header click sorts by.
inline constexpr int kCheapestVolumeColumn = 6;

// The text of "计算" on the search page while a search runs in the worker.
inline constexpr const char* kCancelSearchText = "取消";

// The inputs of one candidate, as the search and the take-back put them on the input
// page. Cells left empty here keep what the input page has.
struct SearchCandidate {
    SectionType section = SectionType::Circular;  // cbb_jmlx; a square goes as a rectangle
    QString first;        // cbe_dd: d or a
    QString second;       // cbe_tyzd: c or b, "0" for a circle
    InterpolationBasis basis = InterpolationBasis::IntegrityClass;  // cbb_wanzhengchengdu
    QString lr;           // layer row 0: depth
    QString frk;
    std::optional<QString> weathering;
    std::optional<QString> integrityClass;
    std::optional<QString> kv;
};

// What the search page asks of the window it sits in.
class SearchPageHost {
public:
    virtual ~SearchPageHost() = default;
    // The input page as it stands: the options every candidate keeps.
    virtual PileInput CurrentInput() const = 0;
    // Nk as typed on the input page (empty when none): the smallest depth mode starts
    // from it when its own Nk field is empty.
    virtual QString CurrentLoad() const = 0;
    // The item of the precision popup, which the Ra texts of the candidates follow.
    virtual int PrecisionMode() const = 0;
    // Sets the input page as a search leaves it: the status line in place of the
    // banner, one layer, frk given and automatic coefficients.
    virtual void PrepareInputForSearch() = 0;
    // Sets the input controls and layer row 0 to a candidate as the user would, so
    // that every change handler runs where a value changes.
    virtual void PutCandidate(const SearchCandidate& candidate) = 0;
    // Puts a whole pile input on the input page (the socket a depth search found: its
    // section, size and layers cut at the depth) as opening it from a file would, the
    // page's other inputs and its result fields as for a new input.
    virtual void PutSocket(const PileInput& socket) = 0;
    // Runs the computation of the input page as "计算" does; false when it stopped.
    virtual bool RunComputation() = 0;
    // The time that closes a saved list.
    virtual QDateTime Now() const = 0;
};

class SearchPage : public ScaledPage {
    Q_OBJECT
public:
    SearchPage(SearchPageHost& host, QWidget* parent);
    ~SearchPage() override;

    // Sort states of the result grids by d|a and by Ra.
    SortState DSortState() const { return dSortState_; }
    SortState RaSortState() const { return raSortState_; }
    // True while work runs in the worker thread.
    bool Busy() const;

    // Whether a result list with rows is on view (all candidates or the filtered ones).
    bool HasVisibleList() const;
    // Saves the list on view into `folder`, under its file name, row by row: a long
    // list in the background with progress and "取消" (ListSaveTask.h). Once the file
    // is written "存盘" waits for a new list; a failure emits saveFailed.
    void SaveVisibleList(const QString& folder);

public slots:
    // A computation stopped at a check: when the page had asked for it, the
    // information line says so; other runs leave the page as it was.
    void ShowRunAborted();

    void cbt_YHfanhuiClick();
    void cbt_YHcomputeClick();
    void cbt_YHsaixuanClick();
    void cbt_zhangkaiClick();
    void Grid1_YouhuaxuanxiangSelectCell(int row, int column);
    void Grid1_YouhuaxuanxiangEditingDone(int row, int column);
    void Grid2_YouhuajieguoHeaderClick(int column);
    void Grid3_YouhuasaixuanHeaderClick(int column);
    void Grid2_YouhuajieguoCellDblClick(int row, int column);
    void Grid3_YouhuasaixuanCellDblClick(int row, int column);
    // The chart in place of the result grid, or the grid again; the horizontal axis of
    // the chart; a click and a double click on a point of the chart.
    void cbt_YHtubiaoClick();
    void cbb_YHhengzhouChange(int item);
    void Chart_YouhuajieguoPointClick(int position);
    void Chart_YouhuajieguoPointDblClick(int position);
    // The mode of the page: 0 the design search, 1 the smallest socket depth of every
    // section size for Nk.
    void cbb_YHmoshiChange(int item);
    void Grid4_ZuishengjiemianHeaderClick(int column);
    void Grid4_ZuishengjiemianCellDblClick(int row, int column);

signals:
    // "返回": the window shows the input page again.
    void backRequested();
    // A double click put a candidate on the input page, ready for "计算": the window
    // shows the input page with its result fields emptied.
    void candidateTaken();
    // A search result or a filtered list with rows is on view: "存盘" and the
    // computations now belong to this page.
    void listShown();
    // "存盘": the window asks for the permission to write and then calls
    // SaveVisibleList.
    void saveRequested();
    // A save failed or could not start; the earlier file and the list are as they were.
    void saveFailed(const QString& message);
    // "打开文件夹" after a save: the window shows `folder` in the file manager.
    void openFolderRequested(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct SearchResult;
    struct Work;
    void CreateControls();
    void FillControls();
    void ConnectHandlers();
    void LayOutGrids();
    void ShowSaved(const QString& path);
    // Widens the pile number columns where a list of `rows` candidates numbers its piles
    // with more digits than they show; widths the user set are otherwise kept.
    void FitNumberColumns(std::size_t rows);
    void ShowSearchResult(SearchResult& result);
    void ResultHeaderClick(QTableView* grid, int column);
    void TakeBackCandidate(QTableView* grid, int row);
    void BeginBackgroundWork(bool cancellable);
    // Begins the work of work_->task and starts it; should no thread start, the page is
    // as it was and the information line tells `failedToStart` with the cause as %1.
    void StartBackgroundWork(bool cancellable, const QString& failedToStart);
    void EndBackgroundWork();
    // The cause, in Chinese, of work in the worker that ended by an exception.
    std::optional<QString> TaskFailure() const;
    void ShowFoldColumns();
    CandidateModel* ModelOf(const QTableView* grid) const;
    const CandidateModel* VisibleList(ResultFileKind& kind, QString& fileName) const;

    // The item table's rows of the search as typed.
    SearchItemTexts ItemTexts() const;

    // The mode of the smallest socket depth (SearchPageCheapest.cpp).
    void CreateCheapestMode();
    void CheapestComputeClick();
    void ShowCheapestList(CheapestList& list);
    void RefreshCheapestChart();
    void ShowModeViews();
    // Nk of the input page into the mode's empty Nk field.
    void PrefillLoad();
    // The columns of the list fitted to the grid's width (SearchPageGrids.cpp): each as
    // wide as its widest text (headers on two lines), the room left shared out; a font
    // step smaller when they do not fit, and only then the cells wider than their
    // headers elided.
    void FitCheapestColumns();
    // The work of the worker thread made from `run`, and whether "取消" was pressed.
    BackgroundTask& NewTask(std::function<void(std::stop_token)> run);
    bool StopRequested() const;
    bool cheapestMode_ = false;
    // The search's grid on view when the mode changed, and the buttons' states it had.
    bool filteredOnView_ = false;
    bool searchComputeEnabled_ = true;
    bool searchFilterEnabled_ = false;
    bool searchSaveEnabled_ = false;
    QComboBox* cbb_YHmoshi = nullptr;
    QLabel* lb_YHNk = nullptr;
    QLineEdit* cbe_YHNk = nullptr;
    QLabel* lb_YHbuchang = nullptr;
    QLineEdit* cbe_YHbuchang = nullptr;
    QLabel* lb_YHzuixiao = nullptr;
    QLineEdit* cbe_YHzuixiao = nullptr;
    QTableView* Grid4_Zuishengjiemian = nullptr;
    CheapestModel* cheapest_ = nullptr;
    QChartView* Chart_Zuishengjiemian = nullptr;
    // The row of the chart's points, by series (section code 1..4) and point.
    std::array<std::vector<std::size_t>, 4> cheapestPoints_;

    SearchPageHost& host_;
    // Whether the explanations of the item table and every column of the result grids
    // show ("折叠" on the fold button) or not ("展开").
    bool expanded_ = false;
    QString savedFolder_;  // of the list saved last, for the information line's link
    SortState dSortState_ = SortState::Unsorted;
    SortState raSortState_ = SortState::Unsorted;
    bool runRequested_ = false;  // while the page's own computation runs
    std::unique_ptr<Work> work_;

    QLabel* lb_youhuabiaoti = nullptr;
    QTableWidget* Grid1_Youhuaxuanxiang = nullptr;
    QTableView* Grid2_Youhuajieguo = nullptr;
    QTableView* Grid3_Youhuasaixuan = nullptr;
    QProgressBar* pb_YH_jingdu = nullptr;
    QLabel* lb_huzhu = nullptr;
    RoundButton* cbt_zhangkai = nullptr;
    RoundButton* cbt_YHcompute = nullptr;
    RoundButton* cbt_YHsaixuan = nullptr;
    RoundButton* cbt_YHsave = nullptr;
    RoundButton* cbt_YHfanhui = nullptr;
    QLabel* lb_YHxingxi = nullptr;
    CandidateModel* allCandidates_ = nullptr;       // model of Grid2_Youhuajieguo
    CandidateModel* filteredCandidates_ = nullptr;  // model of Grid3_Youhuasaixuan

    // The chart of the result grid on view (CandidateChart.h), shown over the grids'
    // place when chosen. It follows the grid's rows whenever they change; while it is
    // not on view it only notes that it is behind and catches up when shown or saved.
    void CreateChart();
    QTableView* VisibleGrid() const;
    void RefreshChart();
    void ShowBand();
    // Marks the current row of the grid on view on the chart.
    void MarkCurrentRow();
    // Draws the chart of the list on view into its PNG beside the list file and writes
    // it (a short list, within the click); a failure emits saveFailed.
    bool SaveChartBeside(const QString& listPath);
    // What the chart's picture of the list on view takes from the chart (its axis, the
    // filter's band, the current row's mark, its size and font): a long list's picture
    // is drawn from it in the save's worker (DrawCandidatePicture).
    ChartPictureJob ChartPictureJobOfList();
    // The chart is drawn into its PNG at twice its size on the page.
    static constexpr qreal kImageRatio = 2;
    // The PNG file beside a list file.
    static QString ChartImagePath(const QString& listPath);
    CandidateChart* Chart_Youhuajieguo = nullptr;
    RoundButton* cbt_YHtubiao = nullptr;
    QComboBox* cbb_YHhengzhou = nullptr;
    bool chartShown_ = false;
    bool chartBehind_ = false;
};

}  // namespace rockpile
