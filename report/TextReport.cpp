// The entry of one calculation in the text report: inputs, the clauses and formulas
// applied, the intermediate values of every layer and the summary.

#include <string>
#include <utility>

#include "core/PileInput.h"
#include "report/Format.h"
#include "report/ReportLines.h"

namespace rockpile {

namespace {

using Row = std::array<std::string, col::Count>;

// kDash39 frames the input, layer and summary tables and closes the entry; kDash32 frames the
// integrity tables.
constexpr const char* kDash39 = "      ---------------------------------------";
constexpr const char* kDash32 = "      --------------------------------";

using namespace layout;

}  // namespace

// Returns nothing for an index past the rows. Outside the given-resistance mode it copies the
// row's Lr and Frk text as they stand and leaves qpa and qra unset. In that mode Lr, Qpa and Qra
// must all parse, or nothing is returned; the parsed values are then printed anew through F.
std::optional<LayerFigures> ReportedLayerFigures(const ReportSnapshot& snapshot, std::size_t index)
{
    if (index >= snapshot.rows.size()) return std::nullopt;
    const Row& row = snapshot.rows[index];
    LayerFigures figures;
    if (snapshot.strengthMode != StrengthMode::GivenResistances) {
        figures.hri = row[col::Lr];
        figures.frk = row[col::Frk];
        return figures;
    }
    double hri = 0, qpa = 0, qra = 0;
    if (!TryConvertNumber(row[col::Lr], hri) || !TryConvertNumber(row[col::Qpa], qpa) ||
        !TryConvertNumber(row[col::Qra], qra))
        return std::nullopt;
    figures.hri = F(hri, 8, 2);
    figures.qpa = F(qpa, 8, 2);
    figures.qra = F(qra, 8, 2);
    return figures;
}

namespace {

bool FromStrength(const ReportSnapshot& s) { return s.strengthMode == StrengthMode::CompressiveStrength; }

// Whether the entry prints the interpolated coefficients beside the inputs.
bool AutomaticCoefficients(const ReportSnapshot& s)
{
    // Holds only under compressive strength, and only for the three interpolating modes; manual
    // coefficients and every other strength mode leave the automatic columns as dashes.
    return FromStrength(s) && (s.coefficientMode == CoefficientMode::Automatic ||
                               s.coefficientMode == CoefficientMode::Larger ||
                               s.coefficientMode == CoefficientMode::Smaller);
}

}  // namespace

// Gives one EntryLayerFigures per row, in row order, because TextEntryBuilder indexes them by row.
// A given-resistance row that fails ReportedLayerFigures ends the read at once. Any other
// unparsable field is read as 0, the read goes on, and the whole result is dropped at the end.
std::optional<EntryFigures> ReadEntryFigures(const ReportSnapshot& snapshot)
{
    EntryFigures figures(snapshot.rows.size());
    bool read = true;
    // Parses one cell and marks the whole read failed rather than returning, so the loop still
    // finishes its rows.
    const auto number = [&](const Row& row, int column) {
        double value = 0;
        if (!TryConvertNumber(row[column], value)) read = false;
        return value;
    };
    for (std::size_t i = 0; i < snapshot.rows.size(); ++i) {
        const Row& row = snapshot.rows[i];
        EntryLayerFigures& layer = figures[i];
        if (snapshot.strengthMode == StrengthMode::GivenResistances) {
            const auto given = ReportedLayerFigures(snapshot, i);
            if (!given) return std::nullopt;
            layer.given = *given;
        }
        // Which coefficients are read follows the modes: the interpolated pair only where
        // AutomaticCoefficients holds, the adopted pair under compressive strength. SumRria and
        // Rria are read on every row.
        if (AutomaticCoefficients(snapshot)) {
            layer.c1Auto = number(row, col::C1Auto);
            layer.c2Auto = number(row, col::C2Auto);
        }
        if (FromStrength(snapshot)) {
            layer.c1 = number(row, col::C1);
            layer.c2 = number(row, col::C2);
        }
        // Ra and Rpa stand on the row of the last layer only.
        if (!row[col::Ra].empty()) layer.ra = number(row, col::Ra);
        if (!row[col::Rpa].empty()) layer.rpa = number(row, col::Rpa);
        layer.sumRria = number(row, col::SumRria);
        layer.rria = number(row, col::Rria);
    }
    // One failed cell anywhere discards every layer read.
    if (!read) return std::nullopt;
    return figures;
}

namespace {

// Writes one entry line by line through the sink. It keeps references to the snapshot, result,
// figures and sink, so it must not outlive them; TextReportEntry uses it as a temporary for a
// single call.
class TextEntryBuilder {
public:
    TextEntryBuilder(const ReportSnapshot& snapshot, const PileResult& result, const EntryFigures& figures,
                     int entryNumber, const EntryLineSink& sink)
        : s_(snapshot), r_(result), figures_(figures), number_(std::to_string(entryNumber)), sink_(sink)
    {
    }

    // The headings 1 to 5 are fixed text inside each step, so the steps must run in this order for
    // the numbers to read in sequence.
    void Build()
    {
        Add("================== 嵌岩桩计算书 ==================");
        Add("1.基桩编号: ZH" + number_);
        Add("2.输入数据");
        PileParameters();
        RockParameters();
        Standard();
        Calculation();
        Summary();
        Add(kDash39);
        Add(kTextClosingLine);
    }

private:
    // A line of the entry, joined from its pieces in the one buffer every line of the
    // entry is made in, and handed on.
    template <typename... Texts>
    void Add(const Texts&... pieces)
    {
        // Clearing keeps the buffer's capacity, so the lines of one entry reuse one allocation.
        // Each piece is appended through std::string_view, which takes both the literals and the
        // std::strings passed in.
        line_.clear();
        (line_.append(std::string_view(pieces)), ...);
        sink_(line_);
    }

    bool fromStrength() const { return FromStrength(s_); }
    bool automaticCoefficients() const { return AutomaticCoefficients(s_); }

    // Shared by the input block and the calculation block. A rectangle prints ddText as the long
    // side a and tyzdText as the short side b; any other section type prints nothing.
    void SizeLines()
    {
        switch (s_.section) {
        case SectionType::Circular:
            Add("      桩身直径d:                   ", L(s_.ddText, 10), " mm");
            break;
        case SectionType::Ellipse:
            Add("      桩身直径d:                   ", L(s_.ddText, 10), " mm");
            Add("      椭圆直段长度c:               ", L(s_.tyzdText, 10), " mm");
            break;
        case SectionType::Rectangle:
            Add("      矩形长边尺寸a:               ", L(s_.ddText, 10), " mm");
            Add("      矩形短边尺寸b:               ", L(s_.tyzdText, 10), " mm");
            break;
        default: break;
        }
    }

    void PileParameters()
    {
        Add("  2.1 基桩参数");
        // The input block names a square a rectangle, as the section combo does.
        switch (s_.section) {
        case SectionType::Circular:
        case SectionType::Ellipse:
        case SectionType::Rectangle: Add("      桩身截面类型:", L(SectionName(s_.section), 26)); break;
        default: break;
        }
        SizeLines();
    }

    // Given resistances end the block with their table. Compressive strength goes on to the
    // coefficient mode and the pile lines; any other strength mode stops after the first two
    // lines. Manual coefficients and an unknown coefficient mode return before BoredPileLines, so
    // those lines appear only with interpolated coefficients.
    void RockParameters()
    {
        Add("  2.2 基岩参数");
        Add("      嵌岩段岩层数:", L(s_.layerCountItemText, 26));
        Add("      岩石强度取值:", L(s_.strengthItemText, 26));
        if (s_.strengthMode == StrengthMode::GivenResistances) {
            GivenResistanceTable();
            return;
        }
        if (s_.strengthMode != StrengthMode::CompressiveStrength) return;

        Add("      端阻侧阻系数:", L(s_.coefficientItemText, 26));
        switch (s_.coefficientMode) {
        case CoefficientMode::Manual: ManualCoefficientTable(); return;
        case CoefficientMode::Automatic: IntegrityTable(false); break;
        case CoefficientMode::Larger:
        case CoefficientMode::Smaller: IntegrityTable(true); break;
        default: return;
        }
        BoredPileLines();
    }

    // Prints the values that ReportedLayerFigures reformatted, taken from figures_ by row index,
    // so figures_ must hold an entry for every row.
    void GivenResistanceTable()
    {
        Add("      岩层参数:");
        Add("          --------------------------------");
        Add("          岩  嵌岩层厚  指定侧阻  指定端阻");
        Add("          层   hri(m)   qpa(kPa)  qra(kPa)");
        Add("          --------------------------------");
        for (std::size_t i = 0; i < s_.rows.size(); ++i) {
            const LayerFigures& given = figures_[i].given;
            // Under the heads "指定侧阻" and "指定端阻": qra (column 11), then qpa (10).
            Add(S(10), L(s_.rows[i][col::Number], 2), S(2), L(given.hri, 6), S(4), L(given.qra, 8), S(2),
                L(given.qpa, 8));
        }
        Add("          --------------------------------");
    }

    // Unlike the other layer tables, it prints the row's text unchanged, the manual C1 and C2
    // included.
    void ManualCoefficientTable()
    {
        Add("      岩层参数:");
        Add(kDash39);
        Add("      岩  嵌岩层厚 岩石强度 指定端阻 指定侧阻");
        Add("      层   hri(m)  frk(MPa) 系数 C1  系数 C2 ");
        Add(kDash39);
        for (const Row& row : s_.rows) {
            Add(S(6), L(row[col::Number], 2), S(2), L(row[col::Lr], 6), S(3),
                L(row[col::Frk], 6), S(3), L(row[col::C1Manual], 6), S(3),
                L(row[col::C2Manual], 6), S(2));
        }
        Add(kDash39);
    }

    // The layers with the integrity the automatic coefficients come from; with the
    // manual coefficients beneath when both are compared.
    void IntegrityTable(bool withManual)
    {
        const InterpolationBasis basis = s_.interpolationBasis;
        // With any other basis the block prints no basis line and no table, yet RockParameters
        // still goes on to the pile lines.
        if (basis != InterpolationBasis::IntegrityClass && basis != InterpolationBasis::IntegrityIndex) return;
        const bool byClass = basis == InterpolationBasis::IntegrityClass;
        Add("      自动插值依据:", L(s_.basisItemText, 26));
        Add("      岩层参数:");
        Add(kDash32);
        Add("      岩  嵌岩层厚  岩体完整  岩石强度");
        Add(byClass ? "      层   hri(m)   程    度  frk(MPa)"
                    : "      层   hri(m)   性 指 数  frk(MPa)");
        Add(kDash32);
        for (const Row& row : s_.rows) {
            std::string integrity;
            // Every form of the integrity cell is 10 columns: a class or an index centred in 8
            // plus 2, or, when the manual table follows, an index left-aligned in 6 plus 4.
            if (byClass) integrity = Join(C(row[col::Integrity], 8), S(2));
            else if (!withManual) integrity = Join(C(row[col::Kv], 8), S(2));
            else integrity = Join(L(row[col::Kv], 6), S(4));
            Add(S(6), L(row[col::Number], 2), S(2), L(row[col::Lr], 6), S(4), integrity,
                L(row[col::Frk], 6), S(2));
        }
        Add(kDash32);
        if (!withManual) return;

        Add("      岩  指定端阻  指定侧阻          ");
        Add("      层  系数 C1   系数 C2           ");
        Add(kDash32);
        for (const Row& row : s_.rows) {
            Add(S(6), L(row[col::Number], 2), S(2), L(row[col::C1Manual], 6), S(4),
                L(row[col::C2Manual], 6), S(12));
        }
        Add(kDash32);
    }

    // The reduction factor is printed only for a bored pile. The two lines on soft rock follow
    // either way when softRockExposed is set.
    void BoredPileLines()
    {
        if (s_.boredPile) {
            Add("      基桩为钻冲孔桩：                     是");
            Add("      钻冲孔桩折减系数:        ", L(s_.reductionFactorText, 14));
        } else {
            Add("      基桩为钻冲孔桩：                     否");
        }
        if (s_.softRockExposed) {
            Add("      软化系数≤0.6的软质岩，施工时无可靠    ");
            Add("                措施缩短桩端基岩暴露时间     ");
        }
    }

    // The Rra and Rpa formulas follow the strength mode; any other mode lists only Ra and Rsa.
    void Standard()
    {
        Add("3.采用规范及公式");
        Add("  3.1 采用规范:");
        Add("                《建筑地基基础设计规范》");
        Add("                    (DBJ 15-31-2016)");
        Add("  3.2 规范公式:");
        Add("          Ra=Rsa+Rra+Rpa        (10.2.4-1)");
        Add("          Rsa=μ.∑qsia.li      (10.2.4-2)");
        if (s_.strengthMode == StrengthMode::GivenResistances) {
            Add("          Rra=μp.hr.qra        (10.2.5-1)");
            Add("          Rpa=qpa.Ap            (10.2.5-2)");
        } else if (s_.strengthMode == StrengthMode::CompressiveStrength) {
            Add("          Rra=μp.C2.frs.hr     (10.2.4-3)");
            Add("          Rpa=C1.frp.Ap         (10.2.4-4)");
        }
    }

    // Unlike the input block, the section heading here names a square when IsSquareSection holds.
    void Calculation()
    {
        Add("4.承载力计算");
        switch (s_.section) {
        case SectionType::Circular:
        case SectionType::Ellipse: Add("  4.1 桩身截面类型:", L(SectionName(s_.section), 26)); break;
        case SectionType::Rectangle:
            Add("  4.1 桩身截面类型:",
                L(SectionName(IsSquareSection(s_) ? SectionType::Square : SectionType::Rectangle), 26));
            break;
        default: break;
        }
        SizeLines();
        // Sizes are in mm, so mm^2 is divided by 1,000,000 for Ap in m^2, and mm by 1,000 for μ in
        // m.
        Add("      桩身截面面积Ap:              ", L(F(r_.area / 1000000, 6, 2), 10), " m^2");
        Add("      桩身截面周长μ:              ", L(F(r_.perimeter / 1000, 6, 2), 10), " m");
        Add("  4.2 岩层阻力计算");

        // A dash centred in 8 columns with no trailing spaces. Two dashes around a space fill 17
        // columns, as the two coefficients do with 6+3+6+2.
        const std::string noValue = C("-", 8);
        Add(kDash39);
        Add("      岩  嵌岩层厚 岩石强度 插值端阻 插值侧阻");
        Add("      层   hri(m)  frk(MPa) 系数 C1  系数 C2 ");
        Add(kDash39);
        for (std::size_t i = 0; i < s_.rows.size(); ++i) {
            const Row& row = s_.rows[i];
            const EntryLayerFigures& layer = figures_[i];
            // The automatic coefficients after reductions, where they were computed.
            const std::string automatic =
                automaticCoefficients()
                    ? Join(L(F(layer.c1Auto, 8, 2), 6), S(3), L(F(layer.c2Auto, 8, 2), 6), S(2))
                    : Join(noValue, S(1), noValue);
            Add(S(6), L(row[col::Number], 2), S(2), L(row[col::Lr], 6), S(3), L(row[col::Frk], 6), S(3),
                automatic);
        }

        Add(kDash39);
        Add("      岩  计算采用 计算采用 总 阻 力 端 阻 力");
        Add("      层  系数 C1  系数 C2   Ra(kN)   Rpa(kN)");
        Add(kDash39);
        for (std::size_t i = 0; i < s_.rows.size(); ++i) {
            const Row& row = s_.rows[i];
            const EntryLayerFigures& layer = figures_[i];
            // Without compressive strength the adopted pair is two dashes each followed by a
            // space, 18 columns, the same as 6+3+6+3.
            const std::string adopted =
                fromStrength() ? Join(L(F(layer.c1, 8, 2), 6), S(3), L(F(layer.c2, 8, 2), 6), S(3))
                               : Join(noValue, S(1), noValue, S(1));
            // Ra and Rpa stand on the row of the last layer only.
            const std::string ra = row[col::Ra].empty() ? Join(noValue, S(1)) : Join(L(F(layer.ra, 8, 2), 8), S(1));
            const std::string rpa = row[col::Rpa].empty() ? noValue : L(F(layer.rpa, 8, 2), 8);
            Add(S(6), L(row[col::Number], 2), S(2), adopted, ra, rpa);
        }

        Add(kDash39);
        Add("      岩   ∑Rsia  层侧阻力 侧阻比例 岩石坚硬");
        Add("      层    (kN)   Rsia(kN)  Rsia/Ra 程    度");
        Add(kDash39);
        for (std::size_t i = 0; i < s_.rows.size(); ++i) {
            const Row& row = s_.rows[i];
            const EntryLayerFigures& layer = figures_[i];
            const std::string hardness = fromStrength() ? C(row[col::Hardness], 8) : noValue;
            Add(S(6), L(row[col::Number], 2), S(2), L(F(layer.sumRria, 9, 2), 8), S(1), L(F(layer.rria, 9, 2), 8),
                S(1), L(row[col::SharePercent], 7), S(2), hardness);
        }
        Add(kDash39);

        // Soil side friction Rsa is not computed; this line always prints 0.00 kN.
        Add("  4.3 桩侧土总摩阻力特征值Rsa(不考虑):   0.00 kN");
        Add("  4.4 持力岩层总端阻力特征值Rpa：  ", L(F(r_.rpa, 10, 2), 10), " kN");
        Add("      桩侧岩层总摩阻力特征值Rra:   ", L(F(r_.sumRria, 10, 2), 10), " kN");
        Add("  4.5 单桩竖向承载力特征值Ra:      ", L(F(r_.ra, 10, 2), 10), " kN");
        // Shares of Ra in percent: rpa 2000 of ra 5000 gives 40.
        Add("      持力岩层总端阻力占百分比:    ", L(F(100 * r_.rpa / r_.ra, 10, 2), 9), "%");
        Add("      桩侧岩层总摩阻力占百分比:    ", L(F(100 * r_.sumRria / r_.ra, 10, 2), 9), "%");
        Add("  4.6 计算结果合规性判定:                ", r_.verdict);
    }

    void Summary()
    {
        // Every mode from kTwoDecimals to kHundreds formats through FormatResult and FormatShare
        // here, whereas the table row formats the decimal modes with F itself. Outside that range
        // the summary rows show only hr and the verdict.
        const int p = s_.precisionMode;
        const bool modeKnown = p >= kTwoDecimals && p <= kHundreds;
        Add("5.基桩主要数据汇总");
        Add(kDash39);
        switch (s_.section) {
        case SectionType::Circular:
        case SectionType::Ellipse:
            Add("      基    桩  桩身截面  桩身直径  椭圆直段 ");
            Add("      编    号  类    型    d(mm)     c(mm)  ");
            break;
        case SectionType::Rectangle:
            Add("      基    桩  桩身截面  矩形长边  矩形短边 ");
            Add("      编    号  类    型    a(mm)     b(mm)  ");
            break;
        default: break;
        }
        Add(kDash39);

        // Eight spaces, then the pile number right-aligned in 6 and two spaces, the start of each
        // summary row. A section of no known type prints only this.
        const std::string pile = Join(S(8), R("ZH" + number_, 6), S(2));
        switch (s_.section) {
        case SectionType::Circular:
            Add(pile, C(SectionName(SectionType::Circular, SectionNameStyle::Column), 8), S(2), C(s_.ddText, 8), S(2),
                C("-", 8), S(1));
            break;
        case SectionType::Ellipse:
            Add(pile, C(SectionName(SectionType::Ellipse, SectionNameStyle::Column), 8), S(2), C(s_.ddText, 8), S(2),
                C(s_.tyzdText, 8), S(1));
            break;
        case SectionType::Rectangle:
            Add(pile,
                C(SectionName(IsSquareSection(s_) ? SectionType::Square : SectionType::Rectangle,
                              SectionNameStyle::Column),
                  8),
                S(2), C(s_.ddText, 8), S(2), C(s_.tyzdText, 8), S(1));
            break;
        default: Add(pile); break;
        }

        // The third column, under "侧 阻 力", holds Rra; the fourth holds Ra.
        Add(kDash39);
        Add("      嵌岩深度  端 阻 力  侧 阻 力  嵌岩总阻 ");
        Add("        hr(m)    Rpa(kN)   Rsa(kN)   力(kN)  ");
        Add(kDash39);
        // hr is centred after 6 spaces and printed in every mode.
        const std::string hr = Join(S(6), C(F(r_.hr, 6, 2), 8));
        if (modeKnown) {
            Add(hr, S(2), C(FormatResult(r_.rpa, p, 10), 8), S(2), C(FormatResult(r_.sumRria, p, 10), 8), S(2),
                C(FormatResult(r_.ra, p, 10), 8), S(1));
        } else {
            Add(hr, S(1));
        }

        Add(kDash39);
        Add("      桩承载力  端 阻 力  侧 阻 力  计算结果 ");
        Add("       Ra(kN)   占百分比  占百分比  合规判定 ");
        Add(kDash39);
        if (modeKnown) {
            Add(S(6), C(FormatResult(r_.ra, p, 10), 8), S(2), C(FormatShare(100 * r_.rpa / r_.ra, p, 10) + "%", 8),
                S(2), C(FormatShare(100 * r_.sumRria / r_.ra, p, 10) + "%", 8), S(2), C(r_.verdict, 8), S(1));
        } else {
            Add(S(6), C(r_.verdict, 8), S(1));
        }
        Add(kDash39);
    }

    // References to the caller's data, read while Build runs; line_ is the buffer that Add refills
    // for each line.
    const ReportSnapshot& s_;
    const PileResult& r_;
    const EntryFigures& figures_;
    const std::string number_;
    const EntryLineSink& sink_;
    std::string line_;
};

}  // namespace

// The sizes are compared as parsed numbers, not as text. Any section other than a rectangle, or a
// size that fails to parse, is not square.
bool IsSquareSection(const ReportSnapshot& snapshot)
{
    if (snapshot.section != SectionType::Rectangle) return false;
    double a = 0;
    double b = 0;
    return TryConvertNumber(snapshot.ddText, a) && TryConvertNumber(snapshot.tyzdText, b) && a == b;
}

// figures is expected to come from ReadEntryFigures on the same snapshot, one entry per row; the
// sink is called once per line, in printing order.
void TextReportEntry(const ReportSnapshot& snapshot, const PileResult& result, const EntryFigures& figures,
                     int entryNumber, const EntryLineSink& sink)
{
    TextEntryBuilder(snapshot, result, figures, entryNumber, sink).Build();
}

}  // namespace rockpile
