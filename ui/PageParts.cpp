/*
 * Builds the controls of a page: each Make function creates a widget under `parent`, names it
 * through Named, and hands it to `page->place` with its design rectangle and text size. The
 * remaining helpers read a table cell, build the items of a numeric combo, make a font bold and
 * set the texts of the status line.
 */
#include "ui/PageParts.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <algorithm>

namespace rockpile {

QString CellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QStringList Steps(int first, int last, int step)
{
    QStringList items;
    // The loop stops at the last value not above `last`: (4, 11, 3) gives "4", "7", "10", and
    // `first` above `last` gives an empty list.
    for (int v = first; v <= last; v += step) items << QString::number(v);
    return items;
}

QLabel* MakeLabel(ScaledPage* page, QWidget* parent, const char* name, const QString& text, const QRectF& rect,
                  double textSize)
{
    auto* label = Named(new QLabel(text, parent), name);
    page->place(label, rect, textSize);
    return label;
}

RoundButton* MakeButton(ScaledPage* page, QWidget* parent, const char* name, const QString& text, double radius,
                        const QRectF& rect, double textSize)
{
    // The button receives the design height of `rect`, not the height it is scaled to.
    auto* button = Named(new RoundButton(text, radius, rect.height(), parent), name);
    page->place(button, rect, textSize);
    return button;
}

QComboBox* MakeCombo(ScaledPage* page, QWidget* parent, const char* name, const QStringList& items, int chosen,
                     const QRectF& rect, double textSize)
{
    auto* combo = Named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(chosen);
    page->place(combo, rect, textSize);
    return combo;
}

void SetBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void ShowInformation(QLabel* line, const QString& text, const QColor& colour)
{
    SetTextColour(line, colour);
    line->setTextFormat(Qt::PlainText);
    line->setToolTip(QString());
    line->setText(text);
}

QString SavedPathLine(const QLabel* line, const QString& text, bool withLink)
{
    const QString linkText = QStringLiteral("打开文件夹");
    const QFontMetrics metrics(line->font());
    const QString link = withLink ? QStringLiteral("  <a href=\"%1\">%2</a>").arg(kOpenFolderHref, linkText) : QString();
    // The room for the path is the width minus the two spaces and link text, minus 4 pixels more.
    // For example, width 300 with a link 80 wide leaves 216. The clamp to 0 covers a line narrower
    // than the link.
    const int room = line->width() - (withLink ? metrics.horizontalAdvance(QStringLiteral("  ") + linkText) : 0) - 4;
    // The text is elided before it is escaped, so the width is measured on the visible characters.
    // The link is appended after escaping, so its tag stays markup.
    return metrics.elidedText(text, Qt::ElideMiddle, std::max(0, room)).toHtmlEscaped() + link;
}

}  // namespace rockpile
