#pragma once
// The sketch of one pile in its socket: the section seen from above with its sizes, and
// the socket in elevation, depth and width in one scale (stated as 1:n), the rock layers
// as bands with their labels, and Ra. Where the socket is too deep for the box at a
// readable width, a break line shortens it and the true figures are written. Drawn from
// a copy of the calculation's data, never from controls; every figure as the report
// prints it.

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "report/Reports.h"

class QPainter;
class QPaintDevice;

namespace rockpile::book {

struct SketchLayer {
    QString index;         // the layer number as the table shows it
    QString name;          // weathering, e.g. "中风化"
    double thickness = 0;  // hri, m
    QString thicknessText; // hri as the report prints it
    QString strengthText;  // "frk=25.00 MPa" or "qpa=8400.00 kPa qra=840.00 kPa", as the report prints them
};

struct PileSketchData {
    int entryNumber = 0;
    QString pileNumber;    // the pile's own number from the drawings, may be empty
    int sectionKind = 0;   // 0 circle, 1 ellipse, 2 rectangle
    bool square = false;
    QString sizeA;         // d, or the long side a (mm, as the report prints it)
    QString sizeB;         // c of an ellipse, or the short side b
    double a = 0;
    double b = 0;
    QVector<SketchLayer> layers;
    double hr = 0;         // the socket's depth, m
    QString hrText;        // hr as the report prints it
    QString raText;        // "Ra = 9236.28 kN"
    QString verdict;       // "合规" / "超规"
    // The load check, when a load Nk was given (all three empty otherwise): Nk as the
    // reports print it ("9000"), Ra/Nk ("1.02") and "满足" / "不满足".
    QString nkText;
    QString loadRatio;
    QString loadVerdict;
};

// The sketch data of a completed calculation (the same inputs the report entry reads).
PileSketchData MakePileSketchData(const ReportSnapshot& snapshot, const PileResult& result,
                                  int entryNumber);

// One text of the sketch where it stands.
struct SketchText {
    QRectF box;
    QString text;
    QFont font;
    bool bold = false;
};

// Where everything of a sketch falls in its box.
struct SketchLayout {
    QVector<SketchText> texts;
    int scale = 0;            // the elevation's 1:n, 0 when nothing is drawn to scale
    int sectionScale = 0;     // the section's 1:m
    bool broken = false;      // a break line shortens the socket
    QRectF section;           // the section seen from above (its bounding box)
    QRectF pileAbove;         // the pile above the rock
    QRectF socket;            // the pile in the rock, as drawn (shortened where broken)
    QVector<QRectF> bands;    // each layer's band
    QVector<double> breaks;   // heights at which a break line crosses the socket
    QVector<QLineF> leaders;  // from a band to its label
    QVector<QLineF> rules;    // dimension lines of the section
    double rockTop = 0;       // the rock surface
};

// Lays the sketch out in `area` on `device` (its resolution sets the scale), texts in
// `font` or smaller where they would not fit.
SketchLayout LayOutPileSketch(const QRectF& area, const PileSketchData& data, const QFont& font,
                              const QPaintDevice* device);

// Draws the sketch into `area` with texts in `font` or smaller.
void DrawPileSketch(QPainter& painter, const QRectF& area, const PileSketchData& data,
                    const QFont& font);

// The smallest round scale n (1, 2, 2.5 or 5 times a power of ten) of at least `n`.
int RoundScaleUp(double n);
// The largest such scale of at most `n` (1 for n below 1).
int RoundScaleDown(double n);

}  // namespace rockpile::book
