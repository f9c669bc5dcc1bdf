// Input files on the input page: "打开" and "保存" at the top left, Ctrl+O and
// Ctrl+Shift+S, a file dropped on the window, and a file named on the command line.
//
// The page and an input file meet in PageInputs: ReadPageInputs takes it from the
// controls, ApplyPageInputs puts it back through the controls' own change handlers, as
// if the user had entered every value, so that everything that follows an input change
// (columns, enabled controls, labels, emptied results) follows here too.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

#include "io/InputFile.h"
#include "report/PageAfterRun.h"
#include "ui/Controls.h"
#include "ui/InputPage.h"
#include "ui/LayerTable.h"
#include "ui/PageParts.h"

namespace rockpile {

namespace {

// The name offered for a page that came from no file and carries no pile number.
const QString kDefaultBaseName = QStringLiteral("嵌岩桩输入");

}  // namespace

PageInputs InputPage::ReadPageInputs() const
{
    PageInputs inputs;
    inputs.pileNumber = S(edt_zhuanghao->text());
    inputs.project = project_;
    inputs.pile = ReadPileInput();
    inputs.precisionMode = Precision();
    inputs.nk = S(edt_nk->text());
    return inputs;
}

void InputPage::ApplyPageInputs(const PageInputs& inputs)
{
    const PileInput& pile = inputs.pile;
    const bool rectangle = SectionItem(pile.sectionType) == 2;
    const int n = std::clamp(LayerCount(pile), 1, kMaxLayers);

    // The precision list recalculates when it changes while shown; it closes first.
    popbox_jingdu->hide();

    // The section first: its handler writes a default second size, which the file's
    // sizes then replace.
    cbb_jmlx->setCurrentIndex(SectionItem(pile.sectionType));
    cbe_dd->setText(Q(rectangle ? pile.a : pile.d));
    cbe_tyzd->setText(Q(rectangle ? pile.b : pile.c));
    // The reduction factor and the marks before the modes: a passed factor empties the
    // status line, and the hint of a manual coefficient mode is to stay shown.
    cbe_zhuanchongkong->setText(Q(pile.reductionFactor));
    ckb_dixiashui->setChecked(pile.boredPile);
    ckb_ruanzhiyan->setChecked(pile.softRockExposed);
    cbb_qiangduzhi->setCurrentIndex(static_cast<int>(pile.strengthMode));
    cbb_chezhuxishu->setCurrentIndex(static_cast<int>(pile.coefficientMode));
    cbb_wanzhengchengdu->setCurrentIndex(static_cast<int>(pile.interpolationBasis));

    // Every cell goes, the computed columns of an earlier run included; then each row
    // takes its number and its input cells, as the batch calculator's copy of the page
    // starts out.
    cbb_yanchengshu->setCurrentIndex(n - 1);
    StringGrid_QB2->clearContents();
    StringGrid_QB2->setRowCount(n);
    const std::vector<LayerRow> rows = InputRows(pile);
    for (int row = 0; row < std::min(n, static_cast<int>(rows.size())); ++row)
        for (int column = 0; column < col::Count; ++column)
            SetLayerCell(row, column, Q(rows[static_cast<size_t>(row)][static_cast<size_t>(column)]));

    popbox_jingdu->setCurrentIndex(std::clamp(inputs.precisionMode, 0, popbox_jingdu->count() - 1));
    edt_zhuanghao->setText(Q(inputs.pileNumber));
    if (!(inputs.project == ProjectInfo())) {
        project_ = inputs.project;
        emit projectChanged(project_);
    }
    edt_nk->setText(Q(inputs.nk));
    edt_nkEditingDone();
    // Also when no value changed: the results shown belong to no file.
    ClearResultDisplay();
}

bool InputPage::OpenInputFile(const QString& path)
{
    PageInputs inputs;
    QString error;
    if (!ReadInputFile(path, inputs, error)) {
        host_.ShowMessage(error);
        return false;
    }
    ApplyPageInputs(inputs);
    inputFilePath_ = QFileInfo(path).absoluteFilePath();
    return true;
}

bool InputPage::SaveInputFile(const QString& path)
{
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty())
        target += QLatin1Char('.') + QLatin1String(kInputFileSuffix);
    QString error;
    if (!WriteInputFile(target, ReadPageInputs(), error)) {
        host_.ShowMessage(error);
        return false;
    }
    inputFilePath_ = QFileInfo(target).absoluteFilePath();
    return true;
}

QString InputPage::SuggestedInputPath() const
{
    if (!inputFilePath_.isEmpty()) return inputFilePath_;
    const QString folder = host_.DocumentsFolder();
    const QString number = edt_zhuanghao->text().trimmed();
    QString base = number.isEmpty() ? kDefaultBaseName : number;
    // A pile number may hold characters that a file name cannot.
    for (QChar& c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    return folder.isEmpty() ? base + QStringLiteral(".json")
                            : QDir(folder).filePath(base + QStringLiteral(".json"));
}

void InputPage::cbt_DaKaiClick()
{
    const QString suggested = SuggestedInputPath();
    const QString path = host_.ChooseInputFileToOpen(suggested);
    if (!path.isEmpty()) OpenInputFile(path);
}

void InputPage::cbt_BaoCunClick()
{
    const QString suggested = SuggestedInputPath();
    const QString path = host_.ChooseInputFileToSave(suggested);
    if (!path.isEmpty()) SaveInputFile(path);
}

QString InputPage::DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return QString();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return QString();
}

}  // namespace rockpile
