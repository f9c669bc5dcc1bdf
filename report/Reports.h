#pragma once
// The text calculation report and the table report, held as lines.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComputePile.h"
#include "report/Format.h"

namespace rockpile {

// What the reports read of the input page after a completed calculation: texts of
// controls as they stand on screen (after the run's corrections), item indices and
// selected item texts of the combos, check box states and the layer table rows.
// Indices are -1 where nothing is selected.
struct ReportSnapshot {
    SectionType section = SectionType::Circular;  // cbb_jmlx: item index + 1
    std::string ddText;                  // cbe_dd
    std::string tyzdText;                // cbe_tyzd
    std::string reductionFactorText;     // cbe_zhuanchongkong
    std::string layerCountItemText;      // cbb_yanchengshu
    StrengthMode strengthMode = StrengthMode::CompressiveStrength;  // cbb_qiangduzhi
    std::string strengthItemText;
    CoefficientMode coefficientMode = CoefficientMode::Automatic;    // cbb_chezhuxishu
    std::string coefficientItemText;
    InterpolationBasis interpolationBasis = InterpolationBasis::IntegrityClass;  // cbb_wanzhengchengdu
    std::string basisItemText;
    bool boredPile = true;               // ckb_dixiashui
    bool softRockExposed = true;         // ckb_ruanzhiyan
    PrecisionMode precisionMode = kUnits;  // popbox_jingdu
    // The pile's own number from the drawings (for example "ZH-02"), printed by the book
    // beside the entry number; the text reports do not print it.
    std::string pileNumber;
    // The load the pile must carry, Nk in kN, as typed on the page when it was valid;
    // empty when none was given. The calculation book prints the load check under Ra;
    // the text reports do not print it.
    std::string nk;
    std::vector<std::array<std::string, col::Count>> rows;  // layer table rows 0..n-1
};

// The two reports. Either report, as shown and as saved, is its head lines, then the
// lines of every entry in order, then its tail lines, which carry the time stamp of the
// last calculation. ReportModel holds them whole; a tool that writes a long run to files
// writes the same pieces as they come (head with the first entry, tail at the end).
enum class ReportType { Text, Table };

// The lines one completed calculation adds to the two reports.
struct ReportEntry {
    std::vector<std::string> textLines;   // the text report entry, title line to closing line
    std::vector<std::string> tableLines;  // the table report row (one line)

    const std::vector<std::string>& lines(ReportType kind) const
    {
        return kind == ReportType::Text ? textLines : tableLines;
    }
};

// A layer's figures as the text report prints them in its table of layer parameters,
// without the padding: hri and frk as their cells read; in the mode of given resistances
// hri, qpa and qra to two decimals. Nothing when a figure printed to two decimals is not
// a number.
struct LayerFigures {
    std::string hri;
    std::string frk;
    std::string qpa;
    std::string qra;
};
std::optional<LayerFigures> ReportedLayerFigures(const ReportSnapshot& snapshot, std::size_t row);

// What the text entry reads from one row of the layer table as numbers: the computed
// columns it prints to two decimals (the interpolated and the adopted coefficients where
// the modes print them, Ra and Rpa on the row that holds them, the side resistances), and
// in the mode of given resistances the layer's own figures. Zero where not read.
struct EntryLayerFigures {
    double c1Auto = 0;
    double c2Auto = 0;
    double c1 = 0;
    double c2 = 0;
    double ra = 0;
    double rpa = 0;
    double sumRria = 0;
    double rria = 0;
    LayerFigures given;
};
using EntryFigures = std::vector<EntryLayerFigures>;

// The figures of every row; nothing when a cell that the entry reads as a number does not
// convert, and a calculation then does not enter the reports. This is the whole of the
// report step's check, so that a caller can tell whether a calculation enters (and so the
// number its entry takes) before the entry is built.
std::optional<EntryFigures> ReadEntryFigures(const ReportSnapshot& snapshot);

// Entry `entryNumber` (ZH1, ZH2, ...) of a completed calculation; nothing when a layer
// cell that the entry reads as a number does not convert.
std::optional<ReportEntry> MakeReportEntry(const ReportSnapshot& snapshot, const PileResult& result,
                                           int entryNumber);
// The same with the figures already read.
ReportEntry MakeReportEntry(const ReportSnapshot& snapshot, const PileResult& result, const EntryFigures& figures,
                            int entryNumber);
// The lines of the same entry in one report, handed to `sink` one at a time, each text
// good for the call only: for a writer that converts them as they are made (a batch of
// 10^5 piles) instead of keeping them.
using EntryLineSink = std::function<void(std::string_view line)>;
void WriteReportEntry(ReportType kind, const ReportSnapshot& snapshot, const PileResult& result,
                      const EntryFigures& figures, int entryNumber, const EntryLineSink& sink);

// The lines before the first entry (the table report's header; none for the text report).
std::vector<std::string> ReportHead(ReportType kind);
// The lines after the last entry, which was calculated at `timeStamp` (the table
// report's footer, then for both the time stamp line).
std::vector<std::string> ReportTail(ReportType kind, const std::string& timeStamp);

// The two reports of one program run. ReportCount is the number of calculations both
// hold; entries are numbered ZH1, ZH2, ... by their position.
class ReportModel {
public:
    // The report step: appends the table report row and then the text report entry
    // of a completed calculation. The entry is built whole before anything is
    // appended. Returns false (and changes nothing) when a layer cell that must be a
    // number is not one.
    bool AppendReports(const ReportSnapshot& snapshot, const PileResult& result,
                       const std::string& timeStamp);
    // Removes the last calculation from both reports; with one or none held, empties both.
    void DeleteLastEntry();

    int reportCount() const { return reportCount_; }
    const std::vector<std::string>& textLines() const { return textLines_; }
    const std::vector<std::string>& tableLines() const { return tableLines_; }

private:
    int reportCount_ = 0;
    std::vector<std::string> textLines_;
    std::vector<std::string> tableLines_;
};

}  // namespace rockpile
