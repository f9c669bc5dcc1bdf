// The table report: one line of 150 columns per calculation under a common header.

#include <string>

#include "report/Format.h"
#include "report/ReportLines.h"

namespace rockpile {

namespace {

using namespace layout;

// The dashed rule that closes the header above the rows and opens the footer below them.
const char* const kRule150 =
    "------------------------------------------------------------------------------------------"
    "------------------------------------------------------------";

}  // namespace

// Title, rule, two lines of column heads and a rule. The heads run number, section type, d, c, a,
// b, Ap, μ, hr, Rra and its share, Rpa and its share, Ra and the verdict, the order in which
// TableReportRow fills them.
std::vector<std::string> TableReportHeader()
{
    return {
        "========================================================== 嵌岩桩计算书 "
        "==============================================================================",
        kRule150,
        " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  桩身面积  桩身周长  嵌岩深度  "
        "桩侧阻力  桩侧阻力  桩端阻力  桩端阻力  桩承载力  计算结果 ",
        " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)    Ap(m^2)    μ(m)     hr(m)  "
        "  Rra(kN)  占百分比   Rpa(kN)  占百分比   Ra(kN)   合规判定 ",
        kRule150,
    };
}

// Closes the rows with a rule, the note line and a double rule.
std::vector<std::string> TableReportFooter()
{
    return {
        kRule150,
        std::string(kNoteLine),
        "=========================================================================================="
        "============================================================",
    };
}

std::string TableReportRow(const ReportSnapshot& snapshot, const PileResult& result,
                           int entryNumber)
{
    // A dash centred in 8 columns plus 2 spaces makes 10 columns, as wide as a size value's 6 plus
    // its 4 spaces, so every section fills the same four size columns.
    const std::string noValue = Join(C("-", 8), S(2));
    std::string row;
    row.reserve(160);
    row += Join(S(3), R("ZH" + std::to_string(entryNumber), 6), S(2));
    switch (snapshot.section) {
    case SectionType::Circular:
        row += Join(C(SectionName(SectionType::Circular, SectionNameStyle::Column), 8), S(2));
        row += Join(L(snapshot.ddText, 6), S(4), noValue, noValue, noValue);
        break;
    case SectionType::Ellipse:
        row += Join(C(SectionName(SectionType::Ellipse, SectionNameStyle::Column), 8), S(2));
        row += Join(L(snapshot.ddText, 6), S(4), L(snapshot.tyzdText, 6), S(4), noValue, noValue);
        break;
    // A rectangle puts dashes under d and c, and its ddText and tyzdText under a and b. It is
    // named a square when IsSquareSection finds both sizes equal.
    case SectionType::Rectangle:
        row += Join(C(SectionName(IsSquareSection(snapshot) ? SectionType::Square : SectionType::Rectangle,
                                  SectionNameStyle::Column),
                      8),
                    S(2));
        row += Join(noValue, noValue, L(snapshot.ddText, 6), S(4), L(snapshot.tyzdText, 6), S(4));
        break;
    default: break;
    }
    // Sizes are in mm while the heads give Ap in m^2 and μ in m, hence the divisions by 1,000,000
    // here and by 1,000 below.
    row += Join(L(F(result.area / 1000000, 6, 2), 6), S(4));
    row += Join(L(F(result.perimeter / 1000, 6, 2), 6), S(4));
    row += Join(L(F(result.hr, 6, 2), 6), S(3));

    // Side resistance and its share, end resistance and its share, Ra: the same 51
    // columns in every precision mode.
    const int p = snapshot.precisionMode;
    // Shares are in percent of Ra: sumRria 3000 and ra 5000 give 60.
    const double rraShare = 100 * result.sumRria / result.ra;
    const double rpaShare = 100 * result.rpa / result.ra;
    // Either way the block is 9+1+7+1+2 twice plus 9+2, or 8+2+6+1+3 twice plus 8+3, which is 51
    // columns.
    if (p == kTwoDecimals || p == kOneDecimal) {
        const int d = p == kTwoDecimals ? 2 : 1;
        row += Join(L(F(result.sumRria, 10, d), 9), S(1), L(F(rraShare, 10, d), 7), "%", S(2),
                    L(F(result.rpa, 10, d), 9), S(1), L(F(rpaShare, 10, d), 7), "%", S(2),
                    L(F(result.ra, 10, d), 9), S(2));
    } else if (p >= kUnits && p <= kHundreds) {
        row += Join(L(FormatResult(result.sumRria, p, 10), 8), S(2), L(FormatShare(rraShare, p, 10), 6), "%", S(3),
                    L(FormatResult(result.rpa, p, 10), 8), S(2), L(FormatShare(rpaShare, p, 10), 6), "%", S(3),
                    L(FormatResult(result.ra, p, 10), 8), S(3));
    }
    row += Join(C(result.verdict, 8), S(1));
    return row;
}

}  // namespace rockpile
