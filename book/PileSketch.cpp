/*
 * Builds and draws the sketch at the head of a text report entry: the pile's cross-section to a
 * round scale of its own, and an elevation of the rock socket with its layers, labels, Ra and
 * verdict. MakePileSketchData turns a report snapshot and its result into the texts and numbers
 * needed; LayOutPileSketch places every shape and text within an area, in the device's pixels,
 * choosing the scales and fitting the fonts by measuring on that device; DrawPileSketch lays out
 * on the painter's own device and draws the result. Layout and drawing must see the same device,
 * or the sizes measured will not be those drawn.
 */
#include "book/PileSketch.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "book/Book.h"
#include "core/LoadCheck.h"
#include "report/Format.h"
#include "report/LoadTexts.h"
#include "report/Texts.h"

namespace rockpile::book {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(SectionType type) { return Q(std::string(SectionName(type))); }

// Blank, unreadable or non-finite text counts as 0, which the layout below replaces by defaults.
double Number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Rock colours, light enough that lines over them stay clear.
const QColor kLayerColours[] = {QColor(0xE8, 0xD9, 0xC0), QColor(0xD6, 0xE4, 0xD0), QColor(0xD9, 0xDD, 0xEE),
                                QColor(0xEE, 0xDC, 0xDC), QColor(0xE4, 0xE4, 0xD2)};
const QColor kPileColour(0xB0, 0xB0, 0xB0);

// Millimetres per device pixel from the horizontal logical dpi, with 96 dpi when there is no
// device or no positive dpi: 96 dpi gives about 0.265 mm. The scales below turn real millimetres
// into page millimetres with it.
double MmPerPixel(const QPaintDevice* device)
{
    const int dpi = device ? device->logicalDpiX() : 96;
    return 25.4 / (dpi > 0 ? dpi : 96);
}

QFontMetricsF Metrics(const QFont& font, const QPaintDevice* device)
{
    // QFontMetricsF wants a non-const device; measuring on the device keeps widths those of the
    // painter's text.
    return device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
}

// `font`, or a smaller size of it down to half, at which `text` is at most `width` wide.
QFont FitFont(const QFont& font, const QString& text, double width, const QPaintDevice* device)
{
    QFont f = font;
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    // Tries sizes in steps of 5% of the original down to half and stops at the first that fits;
    // when none fits, the smallest tried is kept. Point sizes scale in points, pixel sizes in
    // whole pixels, never below one.
    for (double k = 1.0; k >= 0.5; k -= 0.05) {
        if (font.pointSizeF() > 0) f.setPointSizeF(size * k);
        else f.setPixelSize(std::max(1, int(size * k)));
        if (Metrics(f, device).horizontalAdvance(text) <= width) break;
    }
    return f;
}

// A text at (x, y) (top left) in a font fitted to `width`.
SketchText Text(const QString& text, double x, double y, double width, const QFont& font,
                const QPaintDevice* device, bool bold = false)
{
    QFont f = font;
    f.setBold(bold);
    f = FitFont(f, text, width, device);
    const QFontMetricsF fm = Metrics(f, device);
    // The box is as wide as the text, but no wider than `width`, and one font height tall.
    return SketchText{QRectF(x, y, std::min(width, fm.horizontalAdvance(text)), fm.height()), text, f, bold};
}

// A zigzag across [x1, x2] at y: the sign that the drawing is broken off there.
void BreakLine(QPainter& p, double x1, double x2, double y, double size)
{
    // Straight from x1 and back to x2, with the zigzag in the middle, `size` high.
    const double m = (x1 + x2) / 2;
    const QPointF points[] = {{x1, y}, {m - size * 0.4, y}, {m - size * 0.15, y - size * 0.5},
                              {m + size * 0.15, y + size * 0.5}, {m + size * 0.4, y}, {x2, y}};
    p.drawPolyline(points, 6);
}

}  // namespace

// The smallest of 1, 2, 2.5 or 5 times a power of ten that is not below n; 137 gives 200. The tiny
// tolerance keeps a value a hair above a round scale at that scale. n of 1 or less, or NaN, gives
// 1.
int RoundScaleUp(double n)
{
    if (!(n > 1)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(n)));
    for (;;) {
        for (double step : {1.0, 2.0, 2.5, 5.0})
            if (step * power >= n * (1 - 1e-12)) return int(std::lround(step * power));
        power *= 10;
    }
}

// The largest round scale not above n: 137 gives 100, since 200 is above it.
int RoundScaleDown(double n)
{
    if (!(n > 1)) return 1;
    const int up = RoundScaleUp(n);
    // n already a round scale keeps it.
    if (up <= n * (1 + 1e-12)) return up;
    // The round scale before `up`.
    int best = 1;
    for (double power = 1; power <= up; power *= 10)
        for (double step : {1.0, 2.0, 2.5, 5.0})
            if (step * power <= n) best = int(std::lround(step * power));
    return best;
}

PileSketchData MakePileSketchData(const ReportSnapshot& s, const PileResult& result, int entryNumber)
{
    PileSketchData d;
    d.entryNumber = entryNumber;
    d.pileNumber = Q(s.pileNumber).trimmed();
    // Used below as 0 for a circular section, 1 for an elliptical one and anything else as
    // rectangular.
    d.sectionKind = static_cast<int>(s.section) - 1;
    d.sizeA = Q(s.ddText).trimmed();
    d.sizeB = Q(s.tyzdText).trimmed();
    d.a = Number(d.sizeA);
    d.b = Number(d.sizeB);
    // A square only when the rectangle's two sizes read equal and positive; this changes only the
    // name written under the section.
    d.square = s.section == SectionType::Rectangle && d.a > 0 && d.a == d.b;
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const auto& row = s.rows[i];
        // A row without figures gets its thickness from its own Lr text and no strength text.
        const auto figures = ReportedLayerFigures(s, i);
        SketchLayer layer;
        layer.index = Q(row[col::Number]).trimmed();
        layer.name = Q(row[col::Weathering]).trimmed();
        // Figures to two decimals, as the report prints hr and the given resistances
        // (a thickness typed with many digits is not copied).
        const auto twoDecimals = [](const std::string& text) {
            return Q(FormatFixed(Number(Q(text)), 8, 2)).trimmed();
        };
        // A negative or unreadable thickness counts as 0.
        layer.thickness = std::max(0.0, Number(Q(figures ? figures->hri : row[col::Lr])));
        layer.thicknessText = Q(FormatFixed(layer.thickness, 8, 2)).trimmed();
        if (s.strengthMode == StrengthMode::GivenResistances && figures)
            layer.strengthText =
                QStringLiteral("qpa=%1 kPa qra=%2 kPa").arg(twoDecimals(figures->qpa), twoDecimals(figures->qra));
        else if (figures)
            layer.strengthText = QStringLiteral("frk=%1 MPa").arg(twoDecimals(figures->frk));
        d.layers.push_back(layer);
    }
    // A non-finite or negative hr becomes 0, which the elevation's header writes as not embedded
    // in rock.
    d.hr = std::isfinite(result.hr) ? std::max(0.0, result.hr) : 0.0;
    d.hrText = Q(FormatFixed(d.hr, 6, 2));
    d.raText = QStringLiteral("Ra = %1 kN").arg(Q(FormatFixed(result.ra, 10, 2)));
    d.verdict = Q(result.verdict);
    // The load check of a given Nk, by the texts the window and the batch summary show.
    if (const LoadReading load = ReadLoad(s.nk); load.given() && std::isfinite(result.ra)) {
        const LoadCheck check = CheckLoad(result.ra, load.value);
        d.nkText = Q(LoadValueText(load.value));
        d.loadRatio = Q(LoadRatioText(check));
        d.loadVerdict = Q(std::string(LoadVerdictText(check)));
    }
    return d;
}

// The area is split into a title line at the top, a foot line for Ra and the elevation scale, and
// a middle part: its left 27% holds the section and the part from 30% across to its right edge
// holds the elevation.
SketchLayout LayOutPileSketch(const QRectF& area, const PileSketchData& d, const QFont& font,
                              const QPaintDevice* device)
{
    SketchLayout out;
    const QFontMetricsF fm = Metrics(font, device);
    const double line = fm.lineSpacing();
    const double mmpp = MmPerPixel(device);

    // Title on top, Ra and the scale at the foot.
    out.texts.push_back(Text(PileDesignation(d.entryNumber, d.pileNumber) + QStringLiteral(" 桩身截面与嵌岩段示意"),
                             area.left(), area.top(), area.width(), font, device));
    const QRectF mid(area.left(), area.top() + 1.5 * line, area.width(), area.height() - 3.0 * line);

    // The section, to a round scale of its own, with its sizes written beneath it.
    const QRectF column(mid.left(), mid.top(), mid.width() * 0.27, mid.height());
    QString sizes;
    if (d.sectionKind == 0)
        sizes = Q(SectionType::Circular) + QStringLiteral(" d=%1 mm").arg(d.sizeA);
    else if (d.sectionKind == 1)
        sizes = Q(SectionType::Ellipse) + QStringLiteral(" d=%1 c=%2 mm").arg(d.sizeA, d.sizeB);
    else
        sizes = Q(d.square ? SectionType::Square : SectionType::Rectangle) +
                QStringLiteral(" a=%1 b=%2 mm").arg(d.sizeA, d.sizeB);
    const double aMm = d.a > 0 ? d.a : 1;
    // A missing size b means a circle or a square of size a, except for the elliptical section,
    // where b may be 0.
    const double bMm = d.sectionKind == 1 ? std::max(0.0, d.b) : (d.b > 0 ? d.b : aMm);
    // The elliptical section is a+b wide and a high; the others a by a, or a by b for a rectangle.
    const double widthMm = d.sectionKind == 1 ? aMm + bMm : aMm;
    const double heightMm = d.sectionKind == 2 ? bMm : aMm;
    // In a tall box the section stays at the top with its sizes right beneath it.
    QRectF shapeBox = column.adjusted(line * 0.8, line * 0.8, -line * 0.3, -line * 3.0);
    // The section's box is at most square, so a tall column keeps the section and its sizes at the
    // top.
    shapeBox.setHeight(std::min(shapeBox.height(), shapeBox.width()));
    // The larger ratio of real to boxed millimetres in either direction, rounded up, so the
    // section fits both ways: 1200 mm in a 40 mm box gives 30, so 1:50 and 24 mm drawn.
    out.sectionScale = RoundScaleUp(std::max(widthMm / std::max(1.0, shapeBox.width() * mmpp),
                                             heightMm / std::max(1.0, shapeBox.height() * mmpp)));
    const double sw = widthMm / out.sectionScale / mmpp, sh = heightMm / out.sectionScale / mmpp;
    out.section = QRectF(shapeBox.center().x() - sw / 2, shapeBox.top() + (shapeBox.height() - sh) / 2, sw, sh);
    // A dimension rule above the section, and one at its left for any section but the circular.
    out.rules.push_back(QLineF(out.section.left(), out.section.top() - line * 0.4, out.section.right(),
                               out.section.top() - line * 0.4));
    if (d.sectionKind != 0)
        out.rules.push_back(QLineF(out.section.left() - line * 0.4, out.section.top(),
                                   out.section.left() - line * 0.4, out.section.bottom()));
    const double captionTop = shapeBox.bottom() + 0.3 * line;
    out.texts.push_back(Text(sizes, column.left(), captionTop, column.width(), font, device));
    out.texts.push_back(Text(QStringLiteral("截面 1:%1").arg(out.sectionScale), column.left(),
                             captionTop + 1.1 * line, column.width(), font, device));

    // The elevation: depth and width in one round scale.
    const QRectF elev(mid.left() + mid.width() * 0.30, mid.top(), mid.width() * 0.70, mid.height());
    const QString header = d.hr > 0 ? QStringLiteral("嵌岩深度 hr=%1 m").arg(d.hrText.trimmed())
                                    : QStringLiteral("嵌岩深度 hr=%1 m，未嵌入岩层").arg(d.hrText.trimmed());
    out.texts.push_back(Text(header, elev.left(), elev.top(), elev.width(), font, device));
    const SketchText rock = Text(QStringLiteral("岩面"), elev.left(), 0, line * 3, font, device);
    const double pileTop = elev.top() + 1.6 * line;
    // The rock surface lies at least 1.5 lines, or 12% of the elevation's height, below the top of
    // the pile drawn.
    out.rockTop = pileTop + std::max(1.5 * line, 0.12 * elev.height());
    const double bottom = elev.bottom() - 0.3 * line;
    const double depthRoom = bottom - out.rockTop;
    const double bandLeft = elev.left() + rock.box.width() + line * 0.6;
    const double maxPile = elev.width() * 0.16, minPile = line;
    const double dMm = aMm;
    const double hrMm = d.hr * 1000;
    // The scale at which the pile is drawn as wide as 16% of the elevation.
    const double byWidth = dMm / (maxPile * mmpp);
    // One scale for width and depth, the larger of the two needs, so the pile is no wider than
    // that and hr fits the depth room.
    out.scale = RoundScaleUp(hrMm > 0 ? std::max(byWidth, hrMm / (depthRoom * mmpp)) : byWidth);
    // If that scale leaves the pile narrower than a line, the scale is lowered to one at which it
    // is still about a line wide, rounded down, but no lower than the width allows; the depth no
    // longer fits and is broken.
    if (dMm / out.scale / mmpp < minPile) {
        // Too deep for the box at a width that reads: the smallest scale at which the
        // pile is still that wide, and break lines.
        out.scale = std::max(RoundScaleUp(byWidth), RoundScaleDown(dMm / (minPile * mmpp)));
        out.broken = true;
    }
    const double pileWidth = dMm / out.scale / mmpp;
    const double margin = std::max(1.2 * line, pileWidth * 0.5);
    const double bandWidth = pileWidth + 2 * margin;
    const double pileLeft = bandLeft + margin;
    SketchText rockText = rock;
    rockText.box.moveTop(out.rockTop - rock.box.height());
    out.texts.push_back(rockText);

    // Layer heights to scale; where broken, the deepest parts are shortened, each at a
    // break line in the middle of its layer.
    const int n = int(d.layers.size());
    QVector<double> heights(n, 0.0);
    double layerSum = 0;
    for (const SketchLayer& l : d.layers) layerSum += l.thickness;
    for (int i = 0; i < n; ++i)
        heights[i] = (hrMm > 0 && layerSum > 0 ? d.layers[i].thickness / layerSum * hrMm : 0) / out.scale / mmpp;
    // Where broken, every layer deeper than a common height T is drawn T deep with a
    // break line across its middle, T as large as the box allows; thinner layers stay
    // to scale.
    QVector<int> brokenLayers;
    if (out.broken) {
        const auto total = [&](double t) {
            double sum = 0;
            for (double h : heights) sum += std::min(h, t);
            return sum;
        };
        // The capped total grows with T, so bisection over 60 halvings finds the largest T whose
        // total still fits the depth room.
        double low = 0, high = *std::max_element(heights.begin(), heights.end());
        for (int k = 0; k < 60; ++k) {
            const double t = (low + high) / 2;
            (total(t) <= depthRoom ? low : high) = t;
        }
        // At least 1.2 lines, so a shortened layer has room for its break line, even if the total
        // then overflows.
        const double cap = std::max(low, 1.2 * line);
        for (int i = 0; i < n; ++i)
            if (heights[i] > cap) {
                heights[i] = cap;
                brokenLayers.push_back(i);
            }
        const double sum = std::accumulate(heights.begin(), heights.end(), 0.0);
        if (sum > depthRoom)  // too many layers for the box even so: all alike smaller
            for (double& h : heights) h *= depthRoom / sum;
    }
    // Bands are stacked down from the rock surface; the socket ends at the last band's bottom.
    double y = out.rockTop;
    for (int i = 0; i < n; ++i) {
        out.bands.push_back(QRectF(bandLeft, y, bandWidth, heights[i]));
        if (brokenLayers.contains(i)) out.breaks.push_back(y + heights[i] / 2);
        y += heights[i];
    }
    out.pileAbove = QRectF(pileLeft, pileTop, pileWidth, out.rockTop - pileTop);
    out.socket = QRectF(pileLeft, out.rockTop, pileWidth, y - out.rockTop);

    // Labels in a column beside the bands, each as near its band as the others allow,
    // joined to it by a leader; set smaller, or on two lines, until all fit.
    const double labelLeft = bandLeft + bandWidth + 1.5 * line;
    const double labelWidth = elev.right() - labelLeft;
    const double top = out.rockTop - 0.5 * line;
    const double room = elev.bottom() - top;
    QVector<QStringList> labels(n);
    QFont labelFont = font;
    QVector<double> tops(n, 0.0);
    double lineHeight = line;
    // At each size a label goes on one line when it fits, otherwise on two; the loop stops once
    // every line fits the width and all lines fit the height, else the last size tried is kept.
    for (double k = 1.0; k >= 0.5 - 1e-9; k -= 0.05) {
        QFont f = font;
        if (font.pointSizeF() > 0) f.setPointSizeF(font.pointSizeF() * k);
        else f.setPixelSize(std::max(1, int(font.pixelSize() * k)));
        const QFontMetricsF m = Metrics(f, device);
        bool fits = true;
        double need = 0;
        for (int i = 0; i < n; ++i) {
            const SketchLayer& l = d.layers[i];
            const QString first = QStringLiteral("%1 %2 hr%1=%3 m").arg(l.index, l.name, l.thicknessText);
            const QString one = first + QLatin1Char(' ') + l.strengthText;
            if (m.horizontalAdvance(one) <= labelWidth) labels[i] = QStringList{one};
            else labels[i] = QStringList{first, l.strengthText};
            for (const QString& t : labels[i]) fits = fits && m.horizontalAdvance(t) <= labelWidth;
            need += labels[i].size() * m.lineSpacing();
        }
        labelFont = f;
        lineHeight = m.lineSpacing();
        if (fits && need <= room) break;
    }
    // A downward pass centres each label on its band but below the one before; the upward pass
    // then pulls labels up so the last ends by the elevation's bottom, never above `top`.
    double previous = top;
    for (int i = 0; i < n; ++i) {
        const double h = labels[i].size() * lineHeight;
        tops[i] = std::max(out.bands[i].center().y() - h / 2, previous);
        previous = tops[i] + h;
    }
    double next = elev.bottom();
    for (int i = n - 1; i >= 0; --i) {
        const double h = labels[i].size() * lineHeight;
        tops[i] = std::max(top, std::min(tops[i], next - h));
        next = tops[i];
    }
    for (int i = 0; i < n; ++i) {
        const double h = labels[i].size() * lineHeight;
        // Each leader runs from the band's right edge at its middle to the middle of its label.
        out.leaders.push_back(QLineF(bandLeft + bandWidth, out.bands[i].center().y(), labelLeft - 0.3 * line,
                                     tops[i] + h / 2));
        for (int k = 0; k < labels[i].size(); ++k)
            out.texts.push_back(Text(labels[i][k], labelLeft, tops[i] + k * lineHeight, labelWidth, labelFont, device));
    }

    // Foot: Ra and the verdict on the left, the scale on the right.
    const SketchText scale = Text(QStringLiteral("立面 1:%1").arg(out.scale), area.left(), 0, area.width() * 0.3,
                                  font, device);
    SketchText scaleText = scale;
    scaleText.box.moveTopLeft(QPointF(area.right() - scale.box.width(), area.bottom() - scale.box.height()));
    // Ra and the verdict in bold within 65% of the width, at the area's bottom left.
    SketchText ra = Text(d.raText + QStringLiteral("    ") + d.verdict, area.left(), 0, area.width() * 0.65, font,
                         device, true);
    ra.box.moveTop(area.bottom() - ra.box.height());
    out.texts.push_back(ra);
    out.texts.push_back(scaleText);
    return out;
}

void DrawPileSketch(QPainter& p, const QRectF& area, const PileSketchData& d, const QFont& font)
{
    // Laid out on the painter's own device, so fonts fitted there match the text drawn.
    const SketchLayout s = LayOutPileSketch(area, d, font, p.device());
    const double line = Metrics(font, p.device()).lineSpacing();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pen's width grows with the line spacing, never under one pixel.
    const QPen pen(Qt::black, std::max(1.0, line / 14));
    p.setPen(pen);

    // Section.
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    if (d.sectionKind == 0) {
        p.drawEllipse(s.section);
    } else if (d.sectionKind == 1) {
        QPainterPath path;
        const double r = s.section.height() / 2;
        path.addRoundedRect(s.section, r, r);
        p.drawPath(path);
    } else {
        p.drawRect(s.section);
    }
    p.setBrush(Qt::NoBrush);
    for (const QLineF& rule : s.rules) {
        p.drawLine(rule);
        // Each rule gets a short tick across each end, 0.2 lines either side.
        const QPointF across = QPointF(-rule.dy(), rule.dx()) / std::max(1e-9, rule.length()) * (line * 0.2);
        p.drawLine(rule.p1() - across, rule.p1() + across);
        p.drawLine(rule.p2() - across, rule.p2() + across);
    }

    // Elevation: bands, the pile, the rock surface, break lines.
    for (int i = 0; i < s.bands.size(); ++i) {
        // The layer colours repeat every five layers.
        p.fillRect(s.bands[i], kLayerColours[i % 5]);
        p.drawRect(s.bands[i]);
    }
    p.setBrush(kPileColour);
    p.drawRect(s.pileAbove);
    // No socket is drawn when nothing of hr is drawn.
    if (s.socket.height() > 0) p.drawRect(s.socket);
    p.setBrush(Qt::NoBrush);
    // With no layers the rock surface spans the pile and one line either side.
    const double bandLeft = s.bands.isEmpty() ? s.pileAbove.left() - line : s.bands.front().left();
    const double bandRight = s.bands.isEmpty() ? s.pileAbove.right() + line : s.bands.front().right();
    p.drawLine(QPointF(bandLeft - line * 0.3, s.rockTop), QPointF(bandRight + line * 0.3, s.rockTop));
    // The pile goes on above the part drawn.
    p.fillRect(QRectF(s.pileAbove.left() - 1, s.pileAbove.top() - line * 0.3, s.pileAbove.width() + 2, line * 0.3),
               Qt::white);
    BreakLine(p, s.pileAbove.left() - line * 0.3, s.pileAbove.right() + line * 0.3, s.pileAbove.top(), line * 0.6);
    for (double y : s.breaks) {
        const double gap = line * 0.25;
        // A white gap under each break line cuts the band where its layer is shortened.
        p.fillRect(QRectF(bandLeft, y - gap / 2, bandRight - bandLeft, gap), Qt::white);
        BreakLine(p, bandLeft - line * 0.3, bandRight + line * 0.3, y, line * 0.6);
    }
    QPen thin = pen;
    thin.setWidthF(pen.widthF() * 0.6);
    p.setPen(thin);
    for (const QLineF& leader : s.leaders) p.drawLine(leader);
    p.setPen(pen);

    for (const SketchText& t : s.texts) {
        p.setFont(t.font);
        const QFontMetricsF m = Metrics(t.font, p.device());
        // Texts are placed by their top left corner, so the baseline is the top plus the ascent.
        p.drawText(QPointF(t.box.left(), t.box.top() + m.ascent()), t.text);
    }
    p.restore();
}

}  // namespace rockpile::book
