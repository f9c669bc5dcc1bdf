// The pages of books of a few hundred random piles, read back from their PDF with
// `pdftotext -bbox` (every word with its box): no text over other text, nothing outside
// the margins, no heading as the last line of a page, no table going on without its
// head; and every sketch drawn to scale where it has no break line.

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "book/Book.h"
#include "io/PageInputs.h"
#include "report/PageAfterRun.h"
#include "report/Reports.h"

using namespace rockpile;
using namespace rockpile::book;

namespace {

constexpr int kPiles = 240;
constexpr double kPointsPerMm = 72 / 25.4;

struct Word {
    QRectF box;
    QString text;
};

struct Line {
    double top = 0;
    QVector<Word> words;
    QString text() const
    {
        QStringList parts;
        for (const Word& w : words) parts << w.text;
        return parts.join(QLatin1Char(' '));
    }
};

struct Page {
    QSizeF size;
    QVector<Word> words;
    QVector<Line> lines;  // words grouped by their top, top to bottom
};

QString Unescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QVector<Page> ReadPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    QVector<Page> pages;
    const QStringList chunks = html.split(QStringLiteral("</page>"));
    for (const QString& chunk : chunks) {
        const auto pm = pageRe.match(chunk);
        if (!pm.hasMatch()) continue;
        Page page;
        page.size = QSizeF(pm.captured(1).toDouble(), pm.captured(2).toDouble());
        for (auto it = wordRe.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            page.words.push_back(Word{box, Unescape(m.captured(5))});
        }
        QVector<Word> sorted = page.words;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) {
            return a.box.top() < b.box.top() || (a.box.top() == b.box.top() && a.box.left() < b.box.left());
        });
        for (const Word& w : sorted) {
            if (page.lines.isEmpty() || std::abs(page.lines.last().top - w.box.top()) > 1.0)
                page.lines.push_back(Line{w.box.top(), {}});
            page.lines.last().words.push_back(w);
        }
        for (Line& line : page.lines)
            std::sort(line.words.begin(), line.words.end(),
                      [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
        pages.push_back(page);
    }
    return pages;
}

// A heading as it comes back from the PDF (leading blanks gone): the entry title, a
// numbered heading or subsection, a label that ends in a colon.
bool IsHeading(const QString& text)
{
    static const QRegularExpression numbered(QStringLiteral("^\\d+\\.\\d*\\S"));
    return text.contains(QStringLiteral("嵌岩桩计算书 =")) || numbered.match(text).hasMatch() ||
           text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A));
}

// A row of a table: a layer row ("1 1.00 25.00 ...") or a pile row ("ZH3 圆 桩 ..."),
// or a rule.
bool IsTableRow(const QString& text)
{
    static const QRegularExpression layer(QStringLiteral("^\\d \\d*\\.?\\d+ "));
    static const QRegularExpression pile(QStringLiteral("^ZH\\d+ "));
    static const QRegularExpression rule(QStringLiteral("^-+$"));
    return layer.match(text).hasMatch() || pile.match(text).hasMatch() || rule.match(text).hasMatch();
}

QString Pick(QRandomGenerator& random, const QStringList& items)
{
    return items.at(int(random.bounded(int(items.size()))));
}

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// A random pile: any section, one to nine layers from 5 cm to 12 m thick (a few of
// none), either way of describing the rock.
PageInputs RandomPile(QRandomGenerator& random, int index)
{
    PageInputs p;
    p.pileNumber = random.bounded(3) == 0 ? std::string() : "ZH-" + std::to_string(index + 1);
    PileInput& pile = p.pile;
    const int kind = int(random.bounded(3));
    pile.sectionType = static_cast<SectionType>(kind + 1);
    const auto size = [&] { return Fixed(500 + 50 * random.bounded(50), 0).toStdString(); };
    if (kind == 2) {
        pile.d.clear();
        pile.c.clear();
        pile.a = size();
        pile.b = random.bounded(4) == 0 ? pile.a : size();
    } else {
        pile.d = size();
        pile.c = kind == 1 ? Fixed(100 * random.bounded(1, 20), 0).toStdString() : std::string("0");
    }
    pile.strengthMode = random.bounded(4) == 0 ? StrengthMode::GivenResistances : StrengthMode::CompressiveStrength;
    pile.coefficientMode = random.bounded(5) == 0 ? CoefficientMode::Manual : CoefficientMode::Automatic;
    pile.boredPile = random.bounded(2) == 0;
    const int layers = int(random.bounded(1, 10));
    pile.layers.clear();
    for (int i = 0; i < layers; ++i) {
        RockLayer l = RockLayer::StartRow();
        const int thickness = int(random.bounded(10));
        const double lr = thickness == 0   ? (random.bounded(4) == 0 ? 0.0 : 0.05 + 0.05 * random.bounded(5))
                          : thickness < 7 ? 0.3 + 0.01 * random.bounded(300)
                                          : 3 + 0.01 * random.bounded(900);
        // Some thicknesses with many digits, as computed elsewhere and pasted.
        l.lr = (random.bounded(6) == 0 ? QString::number(lr + 1e-9 * random.bounded(1000), 'g', 15)
                                       : Fixed(lr, 2)).toStdString();
        l.weathering = Pick(random, {QStringLiteral("中风化"), QStringLiteral("微风化")}).toStdString();
        l.integrityText = kIntegrityClasses[random.bounded(5)];
        l.frk = Fixed(5 + 0.5 * random.bounded(110), 2).toStdString();
        l.c1Manual = "0.50";
        l.c2Manual = "0.04";
        l.qpaGiven = Fixed(1000 + 10 * random.bounded(900), 2).toStdString();
        l.qraGiven = Fixed(100 + random.bounded(900), 2).toStdString();
        pile.layers.push_back(l);
    }
    return p;
}

struct Books {
    ReportModel model;
    QVector<PileSketchData> sketches;
    QVector<PileInput> inputs;
};

BookSettings Settings()
{
    BookSettings settings;
    settings.project = {"东城花园二期（含地下室）住宅及商业综合体工程", "3号楼", "施工图设计", "某某建筑设计研究院有限公司",
                        "张三", "李四", "王五", "2026-12-13"};
    settings.programVersion = QStringLiteral("1.0");
    return settings;
}

}  // namespace

class BookPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesReadLikeABook_data();
    void pagesReadLikeABook();
    void sketchesToScale();
    void documentProperties();

private:
    Books books_;
    QTemporaryDir dir_;
};

void BookPagesTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    if (qEnvironmentVariableIsSet("ROCKPILE_KEEP_BOOKS")) {
        dir_.setAutoRemove(false);
        qInfo("books kept in %s", qPrintable(dir_.path()));
    }
    QRandomGenerator random(19);
    for (int i = 0; books_.model.reportCount() < kPiles && i < 10 * kPiles; ++i) {
        const PageInputs inputs = RandomPile(random, i);
        const ComputeOutcome outcome = ComputePile(inputs.pile);
        if (outcome.stopped()) continue;
        ReportSnapshot snapshot = SnapshotAfterRun(inputs.pile, outcome, inputs.precisionMode);
        snapshot.pileNumber = inputs.pileNumber;
        if (!books_.model.AppendReports(snapshot, outcome.result, "2026/12/13 10:00:00")) continue;
        books_.sketches.push_back(MakePileSketchData(snapshot, outcome.result, books_.model.reportCount()));
        books_.inputs.push_back(inputs.pile);
    }
    QCOMPARE(books_.model.reportCount(), kPiles);
}

void BookPagesTest::pagesReadLikeABook_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("text") << false;
    QTest::newRow("table") << true;
}

void BookPagesTest::pagesReadLikeABook()
{
    QFETCH(bool, table);
    QStringList report;
    for (const std::string& l : table ? books_.model.tableLines() : books_.model.textLines())
        report << QString::fromStdString(l);
    const Book book(table ? ReportKind::Table : ReportKind::Text, report, books_.sketches, Settings());
    const QString pdf = dir_.filePath(table ? QStringLiteral("table.pdf") : QStringLiteral("text.pdf"));
    QCOMPARE(ExportPdf(book, pdf), QString());
    const QVector<Page> pages = ReadPages(pdf);
    QVERIFY(pages.size() > 3);

    const QMarginsF margins = book.pageLayout().margins(QPageLayout::Point);
    const double tolerance = 0.5;  // points
    int continued = 0;
    for (int n = 0; n < pages.size(); ++n) {
        const Page& page = pages[n];
        const QString where = QStringLiteral("page %1: ").arg(n + 1);
        const QRectF inside = QRectF(QPointF(0, 0), page.size)
                                  .adjusted(margins.left() - tolerance, margins.top() - tolerance,
                                            -margins.right() + tolerance, -margins.bottom() + tolerance);
        for (const Word& w : page.words)
            QVERIFY2(inside.contains(w.box), qPrintable(where + "outside the margins: " + w.text));
        // Words of one line may touch; no two words share ink. A box is the font's
        // height, so boxes of lines one under the other overlap by the leading at most.
        for (int i = 0; i < page.words.size(); ++i)
            for (int j = i + 1; j < page.words.size(); ++j) {
                const QRectF overlap = page.words[i].box.intersected(page.words[j].box);
                const double lower = std::min(page.words[i].box.height(), page.words[j].box.height());
                QVERIFY2(overlap.isEmpty() || overlap.width() < 0.5 || overlap.height() < 0.3 * lower,
                         qPrintable(where + "overlapping: " + page.words[i].text + " / " + page.words[j].text));
            }
        if (n == 0) {
            // The title page: everything above its foot.
            QVERIFY(page.lines.size() > 2);
            for (int i = 0; i + 1 < page.lines.size(); ++i)
                for (const Word& w : page.lines[i].words)
                    QVERIFY2(w.box.bottom() < page.lines.last().top, qPrintable(where + "on the foot: " + w.text));
            continue;
        }

        // The body: the lines under the running head (and the sketch) above the foot.
        QVector<Line> body = page.lines;
        QVERIFY(body.size() >= 3);
        QVERIFY2(body.last().text().contains(QStringLiteral("第 %1 页 共 %2 页").arg(n + 1).arg(pages.size())),
                 qPrintable(where + body.last().text()));
        QVERIFY2(body.last().text().startsWith(QStringLiteral("嵌岩桩承载力计算 1.0")), qPrintable(body.last().text()));
        body.removeLast();
        body.removeFirst();  // running head
        const bool sketch = page.lines.size() > 1 && page.lines[1].text().contains(QStringLiteral("桩身截面与嵌岩段示意"));
        if (sketch) {
            // Everything down to the sketch's foot (Ra and the verdict) belongs to it.
            while (!body.isEmpty() && !body.first().text().startsWith(QStringLiteral("Ra ="))) body.removeFirst();
            QVERIFY(!body.isEmpty());
            body.removeFirst();
        }
        QVERIFY2(!body.isEmpty(), qPrintable(where + "no report lines"));
        QVERIFY2(!IsHeading(body.last().text()), qPrintable(where + "ends with a heading: " + body.last().text()));
        if (table) {
            // Every page of the table shows its column heads above its rows.
            QVERIFY2(body.size() >= 5 && body[3].text().contains(QStringLiteral("d(mm)")) &&
                         body[3].text().contains(QStringLiteral("Ra(kN)")),
                     qPrintable(where + body.first().text()));
        } else if (!sketch) {
            ++continued;
            QVERIFY2(!IsTableRow(body.first().text()),
                     qPrintable(where + "a table goes on without its head: " + body.first().text()));
        }
        // No page holds a scrap: a closing rule alone, or a few lines of an entry that
        // began on the page before.
        if (!sketch) QVERIFY2(body.size() >= 8, qPrintable(where + body.first().text()));
    }
    if (!table) QVERIFY(continued > 0);
}

void BookPagesTest::sketchesToScale()
{
    QStringList report;
    for (const std::string& l : books_.model.textLines()) report << QString::fromStdString(l);
    const Book book(ReportKind::Text, report, books_.sketches, Settings());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(book.pageLayout());
    const QRectF area = book.sketchArea(writer);
    int toScale = 0, broken = 0;
    for (int i = 0; i < books_.sketches.size(); ++i) {
        const PileSketchData& data = books_.sketches[i];
        const SketchLayout s = LayOutPileSketch(area, data, book.sketchFont(), &writer);
        const QString where = QStringLiteral("ZH%1: ").arg(data.entryNumber);
        // A round scale, stated.
        QCOMPARE(RoundScaleUp(s.scale), s.scale);
        bool stated = false;
        for (const SketchText& t : s.texts) stated = stated || t.text == QStringLiteral("立面 1:%1").arg(s.scale);
        QVERIFY2(stated, qPrintable(where + "no scale"));
        // Every text inside the box, none over another.
        for (int a = 0; a < s.texts.size(); ++a) {
            QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(s.texts[a].box),
                     qPrintable(where + "outside: " + s.texts[a].text));
            for (int b = a + 1; b < s.texts.size(); ++b)
                QVERIFY2(!s.texts[a].box.adjusted(0, 0.5, 0, -0.5).intersects(s.texts[b].box.adjusted(0, 0.5, 0, -0.5)),
                         qPrintable(where + s.texts[a].text + " over " + s.texts[b].text));
        }
        // Raw input texts never reach the drawing.
        for (const SketchText& t : s.texts)
            QVERIFY2(!t.text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{4}"))), qPrintable(where + t.text));
        // The width in elevation: d, or the long side a of a rectangle.
        const double d = data.a;
        if (data.hr <= 0) {
            QCOMPARE(s.socket.height(), 0.0);
            continue;
        }
        if (s.broken) {
            ++broken;
            QVERIFY(!s.breaks.isEmpty());
            continue;
        }
        ++toScale;
        const double drawn = s.socket.height() / s.socket.width();
        const double actual = data.hr * 1000 / d;
        QVERIFY2(std::abs(drawn / actual - 1) <= 0.02,
                 qPrintable(where + QStringLiteral("drawn %1, hr/d %2").arg(drawn).arg(actual)));
        // One scale for both: the width is d at 1:n.
        const double mmPerPixel = 25.4 / writer.logicalDpiX();
        QVERIFY(std::abs(s.socket.width() * mmPerPixel * s.scale / d - 1) <= 0.02);
    }
    QVERIFY(toScale > 0);
    QVERIFY(broken > 0);
}

void BookPagesTest::documentProperties()
{
    QStringList report;
    for (const std::string& l : books_.model.tableLines()) report << QString::fromStdString(l);
    const Book book(ReportKind::Table, report, {}, Settings());
    const QString pdf = dir_.filePath(QStringLiteral("properties.pdf"));
    QCOMPARE(ExportPdf(book, pdf), QString());
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(info.contains(QStringLiteral("Title:           东城花园二期（含地下室）住宅及商业综合体工程 嵌岩桩计算书(依据DBJ15-31-2016) 表格")),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Author:          某某建筑设计研究院有限公司")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Creator:         嵌岩桩承载力计算 1.0")), qPrintable(info));
    // The file reads whole (the update that adds the author keeps it valid).
    QProcess check;
    check.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);
    QVERIFY(check.readAllStandardError().isEmpty());
}

QTEST_MAIN(BookPagesTest)
#include "test_bookpages.moc"
