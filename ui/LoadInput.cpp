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
    const QString text = Q(LoadCheckText(check));
    lb_nkcheck->setToolTip(QStringLiteral("%1=%2kN，Ra/Nk=%3，%4")
                               .arg(Q(kLoadFieldName), Q(LoadValueText(load.value)),
                                    Q(LoadRatioText(check)), Q(LoadVerdictText(check))));
    SetTextColour(lb_nkcheck, check.satisfied ? colour::LoadCarried : colour::LoadNotCarried);
    // The text at the largest size up to the page's own at which it fits its room.
    const double room = designRect(lb_nkcheck).width() - 2;
    double size = kDefaultTextSize;
    QFont font = lb_nkcheck->font();
    for (; size > 7; size -= 0.5) {
        font.setPixelSize(int(size));
        if (QFontMetricsF(font).horizontalAdvance(text) <= room) break;
    }
    setTextSize(lb_nkcheck, size);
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
