#pragma once
// Inputs of the report tests: snapshots of the input page and results built by hand,
// as the compute run would leave them, and the literal lines the reports share.

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/ComputePile.h"
#include "report/Reports.h"
#include "tests/support/TestData.h"

namespace rockpile::testing_report {

using Row = std::array<std::string, col::Count>;
using Lines = std::vector<std::string>;

inline Row MakeRow(std::initializer_list<std::pair<int, const char*>> cells)
{
    Row row;
    for (const auto& [column, text] : cells) row[static_cast<std::size_t>(column)] = text;
    return row;
}

inline Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline constexpr const char* kStamp = "2026/12/10 01:36:51";

// The window's start values after one run: circular d = 1000 mm, one layer of 1.00 m
// of "较完整" rock with frk 25 MPa, automatic coefficients reduced for a bored pile
// (0.70) and soft rock, precision "个位取整".
inline ReportSnapshot StartSnapshot()
{
    ReportSnapshot s;
    s.section = SectionType::Circular;
    s.ddText = "1000";
    s.tyzdText = "0";
    s.reductionFactorText = "0.70";
    s.layerCountItemText = "1";
    s.strengthMode = StrengthMode::CompressiveStrength;
    s.strengthItemText = "岩样天然湿度单轴抗压强度";
    s.coefficientMode = CoefficientMode::Automatic;
    s.coefficientItemText = "程序自动插值";
    s.interpolationBasis = InterpolationBasis::IntegrityClass;
    s.basisItemText = "岩体完整程度";
    s.boredPile = true;
    s.softRockExposed = true;
    s.precisionMode = kUnits;
    s.rows = {MakeRow({{0, "1"}, {1, "1.00"}, {2, "中风化"}, {3, "较完整"}, {4, "0.75"},
                       {5, "25.00"}, {6, "0.50"}, {7, "0.04"}, {8, "0.336"}, {9, "0.0336"},
                       {10, "8400"}, {11, "840"}, {12, "9236.28240155399"},
                       {13, "6597.34457253857"}, {14, "2638.93782901543"},
                       {15, "2638.93782901543"}, {16, "28.57%"}, {17, "28.5714285714286"},
                       {18, "较软岩,岩体较完整"}, {19, "较软岩"}, {20, "0.336"}, {21, "0.0336"}})};
    return s;
}

inline PileResult StartResult()
{
    PileResult r;
    r.perimeter = 3141.592653589793;
    r.area = 785398.1633974483;
    r.hr = 1.0;
    r.sumRria = 2638.937829015426;
    r.rpa = 6597.344572538565;
    r.ra = 9236.282401553992;
    r.rpaShare = 71.42857142857143;
    r.clause = "第10.2.4条";
    r.verdict = "合规";
    return r;
}

// The table report's header and fixed footer lines (tests/data).
inline const Lines kTableHeader = rockpile::testdata::DataLines("table_report_head.txt");
inline const Lines kTableFooter = rockpile::testdata::DataLines("table_report_foot.txt");

inline constexpr const char* kDash39 = "      ---------------------------------------";
inline constexpr const char* kDash32 = "      --------------------------------";
inline constexpr const char* kClosing = "==================================================";

namespace detail {
// `lines` with the entry number "ZH1" written as "ZH" + `number`.
inline Lines Renumbered(Lines lines, char number)
{
    for (std::string& line : lines) {
        const std::size_t at = line.find("ZH1");
        if (at != std::string::npos) line[at + 2] = number;
    }
    return lines;
}
}  // namespace detail

// The text report entry of StartSnapshot/StartResult as entry `number` (1 to 9),
// without the time stamp line (tests/data/start_text_entry.txt).
inline Lines StartEntry(char number)
{
    return detail::Renumbered(rockpile::testdata::DataLines("start_text_entry.txt"), number);
}

// The table report row of StartSnapshot/StartResult as entry `number` (1 to 9).
inline std::string StartRow(char number)
{
    return detail::Renumbered(rockpile::testdata::DataLines("start_table_row.txt"), number).front();
}

}  // namespace rockpile::testing_report
