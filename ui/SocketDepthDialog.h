#pragma once
// "求嵌岩深度": the smallest socket depth at which the pile on the input page carries the
// load Nk typed there. The layer table is read as the rock profile below the rock head
// (each layer's lr the thickness available); the user sets the construction step and an
// optional minimum depth, the dialog shows the answer (hr, the end layer, Ra, Ra/Nk) or
// that no depth of the profile suffices, and "采用" hands the socket cut at hr back to
// the page, which writes it into its layer table and computes.
//
// The dialog is opened with open() and never holds up the caller: a test finds it by its
// object name and clicks its buttons or closes it.

#include <QDialog>

#include "core/PileInput.h"
#include "core/SocketDepth.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rockpile {

class SocketDepthDialog : public QDialog {
    Q_OBJECT
public:
    // `profile`: the page's pile with its layers as the profile; `nk`: the load as typed.
    SocketDepthDialog(const PileInput& profile, const QString& nk, QWidget* parent);

    // The last answer; its end is BadRequest before the first solve.
    const SocketDepth& answer() const { return answer_; }

public slots:
    // "求解": solves with the step and minimum depth as typed and shows the answer.
    void cbt_solveClick();
    // "采用": hands the socket found to the page and closes.
    void cbt_adoptClick();

signals:
    // The socket of the depth found, to be written into the layer table and computed.
    void socketAdopted(const rockpile::PileInput& socket);

private:
    PileInput profile_;
    QString nk_;
    SocketDepth answer_;

    QLabel* lb_sdnk = nullptr;
    QLineEdit* edt_sdstep = nullptr;
    QLineEdit* edt_sdmin = nullptr;
    QPushButton* cbt_solve = nullptr;
    QLabel* lb_sdanswer = nullptr;
    QPushButton* cbt_adopt = nullptr;
    QPushButton* cbt_sdclose = nullptr;
};

}  // namespace rockpile
