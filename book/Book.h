#pragma once
// The calculation book: a title page with the project and the signatures, then the
// lines of one report laid out on A4 pages with a running head and a page foot,
// printed on a QPrinter or written to a PDF file. The book holds a copy of everything
// it draws, so it may be laid out and drawn on any thread.
//
// Pages are filled block by block: a block of lines that fits on one page is never
// split, a heading is never the last line of a page, and a table that goes on to a new
// page repeats its head lines there.

#include <functional>

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

#include "book/PileSketch.h"
#include "io/ProjectInfo.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace rockpile::book {

enum class ReportKind {
    Text,   // the calculation report: A4 portrait, each entry from a new page, a sketch at its head
    Table,  // the table report: A4 landscape, a whole row on one line
};

// What the book says of itself beside the report: the project it belongs to and the
// program that made it (the caller names it).
struct BookSettings {
    ProjectInfo project;
    QString programName = QStringLiteral("嵌岩桩承载力计算");
    QString programVersion;

    // "嵌岩桩承载力计算 1.2.0", or the name alone while no version is known.
    QString program() const;
};

// The pile's designation in the book: "ZH5", or "ZH5 / 设计桩号 ZH-02" when the pile
// has a number of its own from the drawings.
QString PileDesignation(int entryNumber, const QString& pileNumber);

// The note printed beside the verdict, so that "超规" is not read as a failed load check.
QStringList VerdictNote();

// The load check printed under Ra in an entry whose pile was given a load Nk (none
// without one), values ending in the column where the report ends Ra:
//       单桩竖向力特征值Nk:                9000 kN
//       Ra/Nk:                             1.02
//       竖向承载力验算(Ra≥Nk):             满足
QStringList LoadCheckLines(const PileSketchData& entry);

// One page after the title page: the lines it shows, in order (a continued table's
// head lines come again at its top), and whether the sketch of an entry stands above
// them.
struct BookPage {
    QVector<int> lines;     // indices into Book::lines()
    QString pileLabel;      // running head: "ZH3 / 设计桩号 ZH-02", or "ZH1 - ZH12" on a table page
    int sketchIndex = -1;   // index into the book's sketches, -1 for none
    bool titlePage = false; // the first page: the title block, no report lines
};

class Book {
public:
    // `sketches` are matched to text report entries by their entry number; they carry
    // the piles' own numbers.
    Book(ReportKind kind, const QStringList& reportLines, QVector<PileSketchData> sketches = {},
         BookSettings settings = {});

    ReportKind kind() const { return kind_; }
    // The lines the book prints: the report's lines, with each pile's designation in
    // its entry's head and the note on the verdict where the verdict is printed.
    const QStringList& lines() const { return lines_; }
    bool isEmpty() const { return reportLineCount_ == 0; }
    const BookSettings& settings() const { return settings_; }
    QString title() const;

    // A4, portrait or landscape by kind, margins in mm with room for binding.
    QPageLayout pageLayout() const;

    // The pages as they fall on `device` once it has the book's page layout, the title
    // page first.
    QVector<BookPage> paginate(QPaintDevice& device) const;

    // Where the sketch of an entry stands on a page of `device` (with the book's page
    // layout), and the font of its texts.
    QRectF sketchArea(QPaintDevice& device) const;
    QFont sketchFont() const;

    // Called after each page drawn with the pages done and the pages in all; returns
    // false to stop drawing.
    using Progress = std::function<bool(int done, int total)>;

    // Sets the page layout on `device`, then draws every page on it. Returns an error
    // text, empty when all pages were drawn; "已取消" when `progress` stopped it.
    QString paint(QPagedPaintDevice& device, const Progress& progress = {}) const;

private:
    struct Frame;  // sizes on one device
    Frame frame(QPaintDevice& device) const;
    void paintTitlePage(QPainter& painter, const Frame& frame) const;
    void paintPage(QPainter& painter, const Frame& frame, const BookPage& page, int number,
                   int count) const;

    ReportKind kind_;
    QStringList lines_;
    QVector<bool> glued_;  // lines of the book's own that stay with the line before them
    int reportLineCount_ = 0;
    QVector<PileSketchData> sketches_;
    BookSettings settings_;
};

// The text of a cancelled export or print.
QString CancelledText();

// The PDF of the book, made in memory (on any thread): document title, author (the
// design office) and creator (the program) in its properties. Returns an error text,
// empty on success; "已取消" when `progress` stopped it.
QString RenderPdf(const Book& book, QByteArray& pdf, const Book::Progress& progress = {});

// Writes the book to `path` as PDF through the atomic writer of the result files: the
// file is written beside its final place, every byte checked, and moved over it only
// once complete, so a failure keeps an earlier file intact. Returns the error shown to
// the user (Chinese, naming the full path), empty on success.
QString ExportPdf(const Book& book, const QString& path, const Book::Progress& progress = {});
// Writes PDF bytes made by RenderPdf to `path`, as ExportPdf does.
QString WritePdf(const QByteArray& pdf, const QString& path);

// Prints the book on `printer` (as chosen in a print dialog). Returns an error text,
// empty on success.
QString PrintBook(const Book& book, QPrinter& printer);

}  // namespace rockpile::book
