// The input page: the load Nk the pile must carry, its check beside Ra after a run, and
// the socket depth that load needs.
//
// Nk is optional. Empty, it changes nothing: no check is shown, the reports and the book
// are as without it. A bad Nk (not a number, 0 or less, beyond the largest load) never
// stops the ordinary run: Ra is computed and shown as always, and the status line names
// the field and the fault in place of the check, so that no verdict on the load stands
// beside a figure the user did not mean.
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

#include "core/LoadCheck.h"
#include "report/LoadTexts.h"
#include "ui/Colours.h"
#include "ui/Controls.h"
#include "ui/InputPage.h"
#include "ui/LayerTable.h"
#include "ui/PageParts.h"
#include "ui/SocketDepthDialog.h"

namespace rockpile {

namespace {

// Whether the status line shows a message about Nk (every one names the field).
bool ShowsLoadMessage(const QLabel* line)
{
    return line->text().startsWith(Q(kLoadFieldName)) ||
           line->text() == Q(LoadMissingMessage());
}

}  // namespace

void InputPage::edt_nkChange() { ClearResultDisplay(); }

void InputPage::edt_nkEditingDone()
{
    const LoadReading load = ReadLoad(S(edt_nk->text()));
    if (load.state == LoadReading::State::Invalid) {
        ShowStatusMessage(Q(load.error), colour::Red);
        SetTextColour(edt_nk, colour::Red);
        return;
    }
    SetTextColour(edt_nk, colour::Black);
    if (ShowsLoadMessage(lb_shuoming)) lb_shuoming->setText(QString());
}

void InputPage::ShowLoadCheck(const PileResult& result, Reports reports)
{
    lb_nkcheck->clear();
    const LoadReading load = ReadLoad(S(edt_nk->text()));
    if (load.state == LoadReading::State::Empty) return;
    if (load.state == LoadReading::State::Invalid) {
        SetTextColour(edt_nk, colour::Red);
        if (reports == Reports::Enter) ShowStatusMessage(Q(load.error), colour::Red);
        return;
    }
    const LoadCheck check = CheckLoad(result.ra, load.value);
    // Two lines, the ratio above the word: "Ra/Nk=1.02" and "满足".
    const QString text = Q(LoadCheckText(check)).replace(QStringLiteral("，"), QStringLiteral("\n"));
    lb_nkcheck->setToolTip(QStringLiteral("%1=%2kN，%3")
                               .arg(Q(kLoadFieldName), Q(LoadValueText(load.value)), Q(LoadCheckText(check))));
    SetTextColour(lb_nkcheck, check.satisfied ? colour::LoadCarried : colour::LoadNotCarried);

    // The room between the end of the text of Ra's label and the field of Ra, in design
    // units: the label's text is as wide as the font on this system makes it. The check
    // takes the largest size up to the page's own at which both lines fit.
    const QRectF raLabel = designRect(lb_ra);
    const QRectF raField = designRect(edt_ra);
    QFont font = lb_ra->font();
    font.setPixelSize(int(kDefaultTextSize));
    const double left = std::max(raLabel.left() + QFontMetricsF(font).horizontalAdvance(lb_ra->text()) + 6,
                                 raField.left() - 104);
    const QRectF room(left, raField.top(), raField.left() - 2 - left, raField.height());
    font = lb_nkcheck->font();
    // Whole pixel sizes at the current scale, as the page sets them.
    double size = kDefaultTextSize;
    for (; size > 6; size -= 1) {
        font.setPixelSize(std::max(1, int(std::lround(size * scale()))));
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= (room.width() - 2) * scale() && 2 * metrics.lineSpacing() <= room.height() * scale()) break;
    }
    place(lb_nkcheck, room, size);
    lb_nkcheck->setText(text);
}

void InputPage::cbt_qiuhrClick()
{
    FinishEdit();
    const LoadReading load = ReadLoad(S(edt_nk->text()));
    if (!load.given()) {
        ShowStatusMessage(Q(load.state == LoadReading::State::Empty ? LoadMissingMessage() : load.error), colour::Red);
        SetTextColour(edt_nk, colour::Red);
        edt_nk->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (socketDepthDialog_) socketDepthDialog_->close();
    socketDepthDialog_ = new SocketDepthDialog(ReadPileInput(), edt_nk->text(), this);
    socketDepthDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(socketDepthDialog_, &SocketDepthDialog::socketAdopted, this, &InputPage::AdoptSocket);
    socketDepthDialog_->open();
}

void InputPage::AdoptSocket(const PileInput& socket)
{
    // The layers below the end layer go with the layer count; the rows that stay keep
    // every cell but lr, which becomes the thickness the socket takes of the layer.
    const int n = std::clamp(int(socket.layers.size()), 1, kMaxLayers);
    cbb_yanchengshu->setCurrentIndex(n - 1);
    for (int row = 0; row < n; ++row) SetLayerCell(row, col::Lr, Q(socket.layers[size_t(row)].lr));
    ClearResultDisplay();
    Run(Reports::Enter);
}

}  // namespace rockpile
