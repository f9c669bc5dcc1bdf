// The design search page, its part that sizes the columns of the item table and the
// result grids to the page's scale and to the texts they show. The rest of the page is
// in SearchPage.cpp.
#include "ui/SearchPage.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "report/LoadTexts.h"
#include "report/Texts.h"
#include "search/CandidateList.h"
#include "search/CheapestSize.h"
#include "search/ResultSorting.h"
#include "search/SearchItems.h"
#include "ui/CandidateModel.h"
#include "ui/PageParts.h"

namespace rockpile {

namespace {

// Design widths of the item table's columns and of the result grids' columns (the
// remarks column keeps the view's own default width).
constexpr int kItemColumnWidths[itemcol::Count] = {160, 54, 54, 54, 300};
constexpr int kResultColumnWidth = 70;
constexpr int kSizeColumnWidth = 80;
constexpr int kRowHeight = 24;

// The widest texts a column of the result grids shows besides its headers: pile
// numbers, section names, sizes, and the Ra of a search (up to 8 digits and 2
// decimals).
// A cell draws its text between margins of the focus frame and a grid line.
int CellMargins(const QTableView* grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
}

// The widest pile number of a list of `rows` candidates: the last one has the most
// digits, every digit drawn as the widest, "0".
QString WidestPileNumber(std::size_t rows)
{
    QString widest = rows > 0 ? Q(PileNumber(rows - 1, rows)) : QString();
    for (QChar& character : widest)
        if (character.isDigit()) character = QLatin1Char('0');
    return widest;
}

QStringList WidestCellTexts(int column, std::size_t rows)
{
    switch (column) {
    case candcol::Number: return {QStringLiteral("ZH-00000"), WidestPileNumber(rows)};
    case candcol::Section: {
        QStringList names;
        for (const SectionType type :
             {SectionType::Circular, SectionType::Ellipse, SectionType::Rectangle, SectionType::Square})
            names << Q(std::string(SectionName(type, SectionNameStyle::Column)));
        return names;
    }
    case candcol::Size1:
    case candcol::Size2: return {QStringLiteral("00000")};
    case candcol::Ra: return {QStringLiteral("00000000.00"), QStringLiteral("88888888.88")};
    default: return {};
    }
}

// Whether a text of the smallest depth list's end layer column is measured: an end
// layer ("第2层") or the word for no depth. A size the core refuses names its fault
// there instead: such a text alone may be elided (its tooltip holds it whole).
bool MeasuredEndText(const QString& text)
{
    return text == Q(kNoSufficientDepth) || text == Q(LayerNameText(text.mid(1, text.size() - 2).toInt() - 1));
}

// The rows of a long list that are measured; the others hold texts of the same kinds.
constexpr int kCheapestRowsMeasured = 1000;

}  // namespace

void SearchPage::FitCheapestColumns()
{
    QTableView* grid = Grid4_Zuishengjiemian;
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemModel* model = grid->model();
    // The room beside the vertical scroll bar when the rows need one.
    const bool scrolls = model->rowCount() * grid->verticalHeader()->defaultSectionSize() >
                         grid->height() - 2 * grid->frameWidth() - header->sizeHint().height();
    const int room = grid->width() - 2 * grid->frameWidth() - (scrolls ? grid->verticalScrollBar()->sizeHint().width() : 0);
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
    const int arrow = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                      header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int rows = std::min(model->rowCount(), kCheapestRowsMeasured);

    std::array<int, kCheapestColumns> needs{};
    std::array<int, kCheapestColumns> headerNeeds{};
    const auto measure = [&] {
        const QFontMetrics cellMetrics(grid->font());
        const QFontMetrics headerMetrics(header->font());
        int total = 0;
        for (int column = 0; column < kCheapestColumns; ++column) {
            // A header shows on two lines: the wider one counts.
            int need = 0;
            for (const QString& line : model->headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n')))
                need = std::max(need, headerMetrics.horizontalAdvance(line) + headerMargins +
                                          (column == kCheapestVolumeColumn ? arrow : 0));
            QStringList texts;
            for (int row = 0; row < rows; ++row) {
                const QString text = model->index(row, column).data().toString();
                if (column != kCheapestColumns - 1 || MeasuredEndText(text))
                    texts << text;
            }
            headerNeeds[std::size_t(column)] = need;
            for (const QString& text : texts)
                need = std::max(need, cellMetrics.horizontalAdvance(text) + CellMargins(grid));
            needs[std::size_t(column)] = need;
            total += need;
        }
        return total;
    };

    // The page's text size, then one step smaller.
    int total = 0;
    for (const double size : {kDefaultTextSize, kDefaultTextSize - 1}) {
        setTextSize(grid, size);
        total = measure();
        if (total <= room) break;
    }
    if (total > room) {
        // Last resort: the columns whose cells are wider than their headers give up a
        // pixel each in turn, the widest first, down to their headers; their longest
        // texts are then elided (the tooltip holds them whole).
        for (int excess = total - room; excess > 0;) {
            std::size_t widest = kCheapestColumns;
            for (std::size_t at = 0; at < needs.size(); ++at)
                if (needs[at] > headerNeeds[at] && (widest == kCheapestColumns || needs[at] > needs[widest]))
                    widest = at;
            if (widest == kCheapestColumns) break;
            --needs[widest];
            --excess;
        }
    } else {
        // The room left shared out evenly.
        const int spare = room - total;
        for (int column = 0; column < kCheapestColumns; ++column)
            needs[std::size_t(column)] += spare / kCheapestColumns + (column < spare % kCheapestColumns ? 1 : 0);
    }
    for (int column = 0; column < kCheapestColumns; ++column) header->resizeSection(column, needs[std::size_t(column)]);
}

void SearchPage::LayOutGrids()
{
    const double factor = scale();
    const auto scaled = [factor](int width) { return int(std::lround(width * factor)); };

    // A cell draws its text between margins of the focus frame and a grid line; a
    // header section between its header margins.
    const auto headerMargins = [](const QHeaderView* header) {
        return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
    };

    // The item table at its design widths; the explanation column wide enough for its
    // longest text, for a user who scrolls to it.
    for (int column = 0; column < itemcol::Count; ++column) {
        int width = scaled(kItemColumnWidths[column]);
        if (column == itemcol::Explanation) {
            const QFontMetrics metrics(Grid1_Youhuaxuanxiang->font());
            for (int row = 0; row < Grid1_Youhuaxuanxiang->rowCount(); ++row)
                width = std::max(width, metrics.horizontalAdvance(CellText(Grid1_Youhuaxuanxiang, row, column)) +
                                            CellMargins(Grid1_Youhuaxuanxiang));
        }
        Grid1_Youhuaxuanxiang->setColumnWidth(column, width);
    }

    // The result grids: every column at least as wide as its widest text, the headers
    // with a sort arrow and the longest Ra a search lists included. The five main
    // columns share the room beside the vertical scroll bar: when their design widths
    // do not fit there, the columns wider than their texts give up the difference.
    for (QTableView* grid : {Grid2_Youhuajieguo, Grid3_Youhuasaixuan}) {
        QHeaderView* header = grid->horizontalHeader();
        const CandidateModel* model = ModelOf(grid);
        const QFontMetrics cellMetrics(grid->font());
        const QFontMetrics headerMetrics(header->font());
        std::array<int, candcol::Remark> widths{};
        std::array<int, candcol::Remark> needs{};
        for (int column = 0; column < candcol::Remark; ++column) {
            QStringList headers{model->headerText(column)};
            for (SortState state : {SortState::Unsorted, SortState::Ascending, SortState::Descending}) {
                if (column == candcol::Size1) headers << Q(DHeaderText(SortStates{state, SortState::Unsorted}));
                if (column == candcol::Ra) headers << Q(RaHeaderText(SortStates{SortState::Unsorted, state}));
            }
            int need = 0;
            for (const QString& text : headers)
                need = std::max(need, headerMetrics.horizontalAdvance(text) + headerMargins(header));
            for (const QString& text : WidestCellTexts(column, model->list() ? model->list()->size() : 0))
                need = std::max(need, cellMetrics.horizontalAdvance(text) + CellMargins(grid));
            const std::size_t at = static_cast<std::size_t>(column);
            needs[at] = need;
            widths[at] = std::max(need, scaled(column == candcol::Size1 ? kSizeColumnWidth : kResultColumnWidth));
        }
        const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
        int excess = -room;
        for (int column = 0; column <= candcol::Ra; ++column) excess += widths[static_cast<std::size_t>(column)];
        for (bool gave = true; excess > 0 && gave;) {
            gave = false;
            for (int column = candcol::Ra; column >= 0 && excess > 0; --column) {
                const std::size_t at = static_cast<std::size_t>(column);
                if (widths[at] > needs[at]) {
                    --widths[at];
                    --excess;
                    gave = true;
                }
            }
        }
        for (int column = 0; column < candcol::Remark; ++column)
            header->resizeSection(column, widths[static_cast<std::size_t>(column)]);
    }

    for (QTableView* grid : {static_cast<QTableView*>(Grid1_Youhuaxuanxiang), Grid2_Youhuajieguo, Grid3_Youhuasaixuan}) {
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(scaled(kRowHeight));
    }
}

void SearchPage::FitNumberColumns(std::size_t rows)
{
    if (rows == 0) return;
    const QString widest = WidestPileNumber(rows);
    // Only numbers longer than the column shows lay the columns out again, so that the
    // others give up the room the numbers need and Ra stays in view; otherwise the
    // widths the user set are kept.
    for (QTableView* grid : {Grid2_Youhuajieguo, Grid3_Youhuasaixuan}) {
        const int need = QFontMetrics(grid->font()).horizontalAdvance(widest) + CellMargins(grid);
        if (grid->columnWidth(candcol::Number) < need) {
            LayOutGrids();
            return;
        }
    }
}

}  // namespace rockpile
