/*
 * Sets up and drives the rock-layer table: a fixed 22-entry column table gives each column's name,
 * header, kind and design width, and every function here reads it by column number.
 * SetUpLayerTable builds the headers, hides all but four columns, pins the number column to the
 * left and installs LayerTableDelegate. LayerGrid walks Tab and Shift+Tab over visible input cells
 * in reading order, using neighbourInputCell for cursor moves, focus entry, editor closing and
 * leaving the table. The delegate chooses each cell's editor by column kind, normalises currency
 * text on commit, and draws progress-bar cells as a bar.
 */
#include "ui/LayerTable.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyleOptionProgressBar>
#include <QTableWidget>

#include "core/ComputePile.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace rockpile {
namespace {

using K = LayerColumnKind;

// The index of each entry is its column number. Every lookup through LayerColumnAt, the editor
// choice and painting reads the kind from here.
const std::array<LayerColumn, col::Count> kColumns = {{
    {"strgrd00_Int_Nun", "岩层", K::Integer, 36},
    {"strgrd01_Flo_lr", "嵌岩 lr(m)", K::Currency, 72},
    {"strgrd02_Str_fenghuachengdu", " 风化程度", K::PopupList, 72},
    {"strgrd03_Str_wanzhengchengdu", " 完整程度", K::PopupList, 72},
    {"strgrd04_Flo_wangzhengzhishu", "完整性指数", K::Currency, 76},
    {"strgrd05_Flo_frk", "frk (MPa)", K::Currency, 72},
    {"strgrd06_Flo_c1", "端阻系数 C1", K::Currency, 80},
    {"strgrd07_Flo_c2", "侧阻系数 C2", K::Currency, 80},
    {"strgrd08_Flo_xishuC1", "计算采用 C1", K::Float, 80},
    {"strgrd09_Flo_xishuC2", "计算采用 C2", K::Float, 80},
    {"strgrd10_Flo_qpk", "端阻 qpa(kPa)", K::Currency, 92},
    {"strgrd11_Flo_qsrk", "侧阻 qra(kPa)", K::Currency, 92},
    {"strgrd12_Flo_Quk", "   Ra (kN)", K::Float, 80},
    {"strgrd13_Flo_Qpk", "   Rpa (kN)", K::Float, 80},
    {"strgrd14_Flo_SegemaQsrik", " ∑Rria (kN)", K::Float, 84},
    {"strgrd15_Flo_Qsrik", "   Rria (kN)", K::Float, 84},
    {"strgrd16_Str_percent", "   Rria/Ra", K::Text, 76},
    {"strgrd17_Pic_percent", "侧阻占比图例", K::ProgressBar, 92},
    {"strgrd18_Str_beizhu", "       备        注", K::Text, 200},
    {"strgrd19_Str_Ysjycd", "", K::Text, 64},
    {"strgrd20_Flo_ChazhiC1", "插值系数C1", K::Currency, 80},
    {"strgrd21_Flo_ChazhiC2", "插值系数C2", K::Currency, 80},
}};

// Digits with an optional sign and one optional decimal point, as typed.
const QRegularExpression kCurrencyTyping(QStringLiteral("[-+]?[0-9]*\\.?[0-9]*"));

}  // namespace

// at() throws for a column outside 0..Count-1 rather than reading past the array.
const LayerColumn& LayerColumnAt(int column) { return kColumns.at(static_cast<size_t>(column)); }

QStringList WeatheringItems() { return {QStringLiteral("微风化"), QStringLiteral("中风化")}; }

QStringList IntegrityItems()
{
    QStringList items;
    // Builds a fresh list on each call from the kIntegrityClasses texts, keeping their order.
    for (const char* text : kIntegrityClasses) items << QString::fromUtf8(text);
    return items;
}

bool IsLayerInputColumn(int column)
{
    // Input columns are the run from Lr through C2Manual inclusive, plus Qpa and Qra. Every other
    // column is written by the program and gets no editor.
    return (column >= col::Lr && column <= col::C2Manual) || column == col::Qpa ||
           column == col::Qra;
}

void SetUpLayerTable(QTableWidget* table)
{
    table->setColumnCount(col::Count);
    table->setRowCount(1);
    for (int c = 0; c < col::Count; ++c) {
        const LayerColumn& column = kColumns[static_cast<size_t>(c)];
        auto* header = new QTableWidgetItem(QString::fromUtf8(column.header));
        // The column's name travels with its header item under Qt::UserRole, so it survives the
        // user moving sections.
        header->setData(Qt::UserRole, QString::fromLatin1(column.name));
        table->setHorizontalHeaderItem(c, header);
    }
    table->setItemDelegate(new LayerTableDelegate(table));
    table->verticalHeader()->hide();
    table->setShowGrid(true);
    table->setTabKeyNavigation(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No edit triggers, so editors open only when the code asks for them.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    QHeaderView* header = table->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    // Column 0, the layer number, stays at the left whatever the user moves.
    QObject::connect(header, &QHeaderView::sectionMoved, table, [header] {
        if (header->visualIndex(col::Number) != 0) {
            // moveSection emits sectionMoved again. Blocking the header's signals keeps this
            // handler from running itself a second time.
            const QSignalBlocker blocker(header);
            header->moveSection(header->visualIndex(col::Number), 0);
        }
    });

    for (int c = 0; c < col::Count; ++c)
        table->setColumnHidden(c, !(c == col::Number || c == col::Lr ||
                                    c == col::Integrity || c == col::Frk));
    // Applies the design widths at scale 1.
    ScaleLayerTable(table, 1.0);
}

void ScaleLayerTable(QTableWidget* table, double scale)
{
    for (int c = 0; c < col::Count; ++c)
        table->setColumnWidth(c, int(std::lround(kColumns[static_cast<size_t>(c)].width * scale)));
    // Lowering the minimum section size keeps small scales from being clamped up to the style's
    // default minimum row height.
    table->verticalHeader()->setMinimumSectionSize(1);
    // For example, scale 1.25 gives rows of lround(24 × 1.25) = 30 pixels, and a 72-pixel column
    // becomes 90.
    table->verticalHeader()->setDefaultSectionSize(int(std::lround(kLayerRowHeight * scale)));
}

LayerGrid::LayerGrid(QWidget* parent) : QTableWidget(parent) {}

QModelIndex LayerGrid::neighbourInputCell(const QModelIndex& from, bool forward) const
{
    // Input cells in reading order: rows from the top, columns as shown.
    const QHeaderView* header = horizontalHeader();
    const int columns = header->count();
    // A cell's position is row × columns + visual column. With 22 columns, row 1 at visual column
    // 3 is position 25.
    const int cells = rowCount() * columns;
    const auto cellAt = [&](int position) {
        return model()->index(position / columns, header->logicalIndex(position % columns));
    };
    const auto isInput = [&](const QModelIndex& index) {
        return IsLayerInputColumn(index.column()) && !isColumnHidden(index.column()) &&
               !isRowHidden(index.row());
    };
    // With no start cell, position begins one step outside the grid, so the first step lands on
    // position 0 or on the last cell.
    int position = forward ? -1 : cells;
    if (from.isValid()) position = from.row() * columns + header->visualIndex(from.column());
    // Steps one position at a time and skips hidden rows, hidden columns and columns that are not
    // input columns. Running off either end gives an invalid index.
    for (position += forward ? 1 : -1; position >= 0 && position < cells; position += forward ? 1 : -1) {
        const QModelIndex index = cellAt(position);
        if (isInput(index)) return index;
    }
    return QModelIndex();
}

QModelIndex LayerGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveNext || action == MovePrevious) {
        const QModelIndex next = neighbourInputCell(currentIndex(), action == MoveNext);
        // With no further input cell the cursor stays put, so Tab inside the table never wraps
        // around.
        return next.isValid() ? next : currentIndex();
    }
    return QTableWidget::moveCursor(action, modifiers);
}

bool LayerGrid::focusNextPrevChild(bool next)
{
    // Within the table while there is an input cell in that direction; out of it after
    // the last and before the first.
    if (tabKeyNavigation() && neighbourInputCell(currentIndex(), next).isValid())
        return QTableWidget::focusNextPrevChild(next);
    // The base QWidget version passes focus along the window's focus chain instead of moving the
    // table's cursor.
    return QWidget::focusNextPrevChild(next);
}

void LayerGrid::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        // Only Tab without Shift goes forward. Backtab, and Tab with Shift, go backward.
        leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LayerGrid::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const QModelIndex start =
            neighbourInputCell(QModelIndex(), event->reason() == Qt::TabFocusReason);
        // The current cell is set before the base handler runs, so focus arrives on the first
        // input cell (Tab) or the last one (Shift+Tab).
        if (start.isValid()) setCurrentIndex(start);
    }
    QTableWidget::focusInEvent(event);
}

void LayerGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab out of the editor of the last input cell (Shift+Tab out of the first) ends the
    // edit and leaves the table instead of wrapping around to the other end.
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    if ((forward || hint == QAbstractItemDelegate::EditPreviousItem) &&
        !neighbourInputCell(currentIndex(), forward).isValid()) {
        // NoHint keeps the base class from moving the cursor before the focus leaves.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        leave(forward);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void LayerGrid::finishEdit()
{
    // Outside the editing state there is no open editor to commit.
    if (state() != QAbstractItemView::EditingState) return;
    const QModelIndex index = currentIndex();
    QWidget* editor = indexWidget(index);
    if (!editor) return;
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    // These are the same delegate signals the view is connected to, so the commit takes the normal
    // setModelData path.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void LayerGrid::leave(bool forward)
{
    // Focus goes back to the table first, so the focus chain is walked from the table and not from
    // the editor that just closed.
    setFocus(Qt::OtherFocusReason);
    QWidget::focusNextPrevChild(forward);
}

bool LayerTableDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            emit commitData(editor);
            // Closing with NoHint leaves the current cell where it is.
            emit closeEditor(editor, NoHint);
            // The table has the focus again; it leaves as from a cell.
            if (auto* table = qobject_cast<QWidget*>(parent())) {
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
                // The same key is sent to the table, whose keyPressEvent then leaves. This happens
                // only when the delegate's parent is a widget; the edit ends either way.
                QCoreApplication::sendEvent(table, &again);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget* LayerTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const int column = index.column();
    // A null editor means no edit starts for read-only columns.
    if (!IsLayerInputColumn(column)) return nullptr;
    switch (LayerColumnAt(column).kind) {
    case K::Currency: {
        auto* editor = new QLineEdit(parent);
        // The pattern also passes partial input such as "", "-" or "."; setModelData turns the
        // text into a number text when it commits.
        editor->setValidator(new QRegularExpressionValidator(kCurrencyTyping, editor));
        editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        editor->setFrame(false);
        return editor;
    }
    case K::PopupList: {
        auto* editor = new QComboBox(parent);
        editor->addItems(column == col::Weathering ? WeatheringItems() : IntegrityItems());
        // A pick ends the edit at once, as a popup list does.
        connect(editor, &QComboBox::activated, this, [this, editor] {
            // createEditor is const, but the signals can only be emitted from a non-const object.
            auto* self = const_cast<LayerTableDelegate*>(this);
            emit self->commitData(editor);
            emit self->closeEditor(editor);
        });
        return editor;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void LayerTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A cell text that is not in the list gives index -1, so the combo shows no item.
        combo->setCurrentIndex(combo->findText(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void LayerTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // With no item chosen the cell keeps its old text instead of being cleared.
        if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor);
               line && LayerColumnAt(index.column()).kind == K::Currency) {
        // Currency cells store the text CurrencyText makes from what was typed, not the raw typed
        // text.
        model->setData(index, QString::fromStdString(CurrencyText(line->text().toStdString())), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void LayerTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    if (LayerColumnAt(index.column()).kind != K::ProgressBar) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell background and selection as any cell, then the bar instead of the text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The text is cleared so that only the background and selection are drawn before the bar.
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QString text = index.data(Qt::DisplayRole).toString();
    // An empty or blank cell shows only its background.
    if (text.trimmed().isEmpty()) return;
    const double share = ReadNumber(text.toStdString());
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(3, 4, -3, -4);
    bar.state = option.state | QStyle::State_Horizontal;
    bar.direction = option.direction;
    bar.fontMetrics = option.fontMetrics;
    bar.minimum = 0;
    bar.maximum = 1000;
    // The share is in percent, clamped to 0..100 and scaled to 0..1000 for tenth-percent steps.
    // For example, 37.46 gives lround(374.6) = 375.
    bar.progress = int(std::lround(std::clamp(share, 0.0, 100.0) * 10));
    bar.textVisible = false;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}

}  // namespace rockpile
