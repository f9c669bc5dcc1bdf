// The calculation book: PDF export of both reports checked with poppler-utils, and the
// character grid measured on drawn images.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

#include <cmath>
#include <csignal>

#include "book/Book.h"
#include "book/ReportRenderer.h"
#include "report/Reports.h"
#include "tests/report/ReportFixtures.h"

using namespace rockpile;
using namespace rockpile::book;
using namespace rockpile::testing_report;

namespace {

const QString kTitle = QStringLiteral("================== 嵌岩桩计算书 ==================");

QStringList ToQt(const Lines& lines)
{
    QStringList out;
    for (const std::string& l : lines) out << QString::fromStdString(l);
    return out;
}

// A line as text extraction gives it back: runs of blanks collapsed. "μ" and "∑" take
// two cells but the font draws them one cell wide, centred; the half-cell gaps beside
// them read as blanks, so a blank touching either is dropped from both sides.
QString Collapse(const QString& text)
{
    QString out = text.simplified();
    static const QRegularExpression narrowGap(QStringLiteral(" ?([μ∑]) ?"));
    out.replace(narrowGap, QStringLiteral("\\1"));
    return out;
}

QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three calculations of the start pile: entries ZH1 to ZH3 in both reports.
struct ThreePiles {
    ReportModel model;
    QVector<PileSketchData> sketches;
    ThreePiles()
    {
        for (int i = 1; i <= 3; ++i) {
            model.AppendReports(StartSnapshot(), StartResult(), kStamp);
            sketches.push_back(MakePileSketchData(StartSnapshot(), StartResult(), i));
        }
    }
};

const std::string kTimeLine = std::string("计算时间：") + kStamp;

// A word of pdftotext -bbox output.
struct Word {
    double xMin, yMin, xMax;
    QString text;
};

QVector<QVector<Word>> BboxLines(const QString& pdf, int page)
{
    const QString html = Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QVector<QVector<Word>> lines;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const Word w{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)};
        if (lines.isEmpty() || std::abs(lines.last().first().yMin - w.yMin) > 0.5) lines.push_back({});
        lines.last().push_back(w);
    }
    return lines;
}

// The line of `lines` holding every word of `words` in that order, and those words.
QVector<Word> FindWords(const QVector<QVector<Word>>& lines, const QStringList& words)
{
    for (const auto& line : lines) {
        QVector<Word> found;
        int k = 0;
        for (const Word& w : line)
            if (k < words.size() && w.text == words[k]) {
                found.push_back(w);
                ++k;
            }
        if (k == words.size()) return found;
    }
    return {};
}

}  // namespace

class BookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfGivesBackEveryLineInOrder_data();
    void pdfGivesBackEveryLineInOrder();
    void pdfColumnsLineUp();
    void loadCheckUnderRa();
    void failingExportKeepsEarlierFile();
    void exportFailuresToldInChinese_data();
    void exportFailuresToldInChinese();
    void exportOnNearlyFullDisk();
    void gridLinesUpOnImage_data();
    void gridLinesUpOnImage();
    void gridLinesUpInOtherFonts_data();
    void gridLinesUpInOtherFonts();

private:
    QTemporaryDir dir_;
};

void BookTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // ROCKPILE_KEEP_BOOKS=1 keeps the written PDFs for a look.
    if (qEnvironmentVariableIsSet("ROCKPILE_KEEP_BOOKS")) {
        dir_.setAutoRemove(false);
        qInfo("books kept in %s", qPrintable(dir_.path()));
    }
    QVERIFY2(!ReportFontFamily().isEmpty(), "fonts-wqy-zenhei is needed");
}

void BookTest::pdfGivesBackEveryLineInOrder_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("entryPages");  // pages on which an entry begins
    QTest::newRow("text") << false
                          << ToQt(Join({StartEntry('1'), StartEntry('2'), StartEntry('3'), {kTimeLine}}))
                          << false << 3;
    QTest::newRow("table") << true
                           << ToQt(Join({kTableHeader, {StartRow('1'), StartRow('2'), StartRow('3')},
                                         kTableFooter, {kTimeLine}}))
                           << true << 0;
}

void BookTest::pdfGivesBackEveryLineInOrder()
{
    QFETCH(bool, table);
    QFETCH(QStringList, expected);
    QFETCH(bool, landscape);
    QFETCH(int, entryPages);
    ThreePiles piles;
    const Book book(table ? ReportKind::Table : ReportKind::Text,
                    ToQt(table ? piles.model.tableLines() : piles.model.textLines()), piles.sketches);
    const QString pdf = dir_.filePath(table ? "table.pdf" : "text.pdf");
    QCOMPARE(ExportPdf(book, pdf), QString());

    // Every report line, in order, as a line of its own.
    const QStringList got = Run("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}).split('\n');
    int at = 0;
    for (const QString& line : expected) {
        const QString want = Collapse(line);
        while (at < got.size() && Collapse(got[at]) != want) ++at;
        QVERIFY2(at < got.size(), qPrintable("missing or out of order: " + line));
        ++at;
    }

    // Pages: A4 in the orientation of the report, each foot numbered, entries from a
    // new page.
    const QString info = Run("pdfinfo", {"-f", "1", "-l", "999", pdf});
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    QVERIFY(pages >= 1);
    if (!table) QVERIFY2(pages >= 3, "each entry from a new page");
    static const QRegularExpression size("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)");
    int sized = 0;
    for (auto it = size.globalMatch(info); it.hasNext(); ++sized) {
        const auto m = it.next();
        QCOMPARE(m.captured(1).toDouble() > m.captured(2).toDouble(), landscape);
    }
    QCOMPARE(sized, pages);
    int titled = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString text = Run("pdftotext", {"-raw", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        QVERIFY2(text.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p).arg(pages)), qPrintable(text));
        if (!table && text.contains(kTitle)) {
            ++titled;
            // The entry title is the first report line under the running head (and the
            // sketch, whose Ra line ends in the verdict).
            const QStringList lines = text.split('\n');
            const int title = int(lines.indexOf(kTitle));
            QVERIFY(title >= 1);
            QVERIFY2(lines[title - 1].contains("Ra = ") || lines[title - 1].startsWith(QStringLiteral("嵌岩桩计算书")),
                     qPrintable(lines[title - 1]));
        }
    }
    if (!table) QCOMPARE(titled, entryPages);

    // The CJK font travels with the file.
    const QStringList fonts = Run("pdffonts", {pdf}).split('\n').mid(2);
    QVERIFY(!fonts.isEmpty());
    bool cjk = false;
    for (const QString& f : fonts) {
        if (f.trimmed().isEmpty()) continue;
        const QStringList cols = f.simplified().split(' ');
        // name type [type2] encoding emb sub uni object ID: "emb" is the 5th from the end.
        QVERIFY2(cols.size() >= 7 && cols[cols.size() - 5] == "yes", qPrintable("not embedded: " + f));
        if (f.contains("WenQuanYi", Qt::CaseInsensitive)) cjk = true;
    }
    QVERIFY(cjk);
}

// A pile given a load Nk has the check printed under Ra; one without has the entry as
// the report prints it.
void BookTest::loadCheckUnderRa()
{
    const QString raLine = QStringLiteral("  4.5 单桩竖向承载力特征值Ra:         9236.28 kN");
    const QString nextLine = QStringLiteral("      持力岩层总端阻力占百分比:        71.43%");
    const struct {
        const char* nk;
        QStringList check;
    } piles[] = {
        {"9000",
         {QStringLiteral("      单桩竖向力特征值Nk:                9000 kN"),
          QStringLiteral("      Ra/Nk:                             1.02"),
          QStringLiteral("      竖向承载力验算(Ra≥Nk):            满足")}},
        {" 10000 ",
         {QStringLiteral("      单桩竖向力特征值Nk:               10000 kN"),
          QStringLiteral("      Ra/Nk:                             0.92"),
          QStringLiteral("      竖向承载力验算(Ra≥Nk):          不满足")}},
        {"", {}},
    };
    ReportModel model;
    QVector<PileSketchData> sketches;
    for (const auto& pile : piles) {
        ReportSnapshot snapshot = StartSnapshot();
        snapshot.nk = pile.nk;
        model.AppendReports(snapshot, StartResult(), kStamp);
        sketches.push_back(MakePileSketchData(snapshot, StartResult(), int(sketches.size()) + 1));
    }
    // The report itself does not print the load.
    for (const std::string& line : model.textLines()) QVERIFY(line.find("Nk") == std::string::npos);

    const Book book(ReportKind::Text, ToQt(model.textLines()), sketches);
    const QStringList& lines = book.lines();
    int at = 0;
    for (const auto& pile : piles) {
        at = int(lines.indexOf(raLine, at));
        QVERIFY(at >= 0);
        QCOMPARE(lines.mid(at + 1, pile.check.size()), pile.check);
        QCOMPARE(lines.at(at + 1 + int(pile.check.size())), nextLine);
        ++at;
    }

    // The PDF gives the lines back, each after Ra.
    const QString pdf = dir_.filePath("loadcheck.pdf");
    QCOMPARE(ExportPdf(book, pdf), QString());
    const QStringList got = Run("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"}).split('\n');
    at = 0;
    for (const auto& pile : piles)
        for (const QString& line : QStringList{raLine} + pile.check + QStringList{nextLine}) {
            while (at < got.size() && Collapse(got[at]) != Collapse(line)) ++at;
            QVERIFY2(at < got.size(), qPrintable("missing or out of order: " + line));
        }
}

void BookTest::pdfColumnsLineUp()
{
    ThreePiles piles;
    const QString text = dir_.filePath("cols-text.pdf");
    const QString table = dir_.filePath("cols-table.pdf");
    QCOMPARE(ExportPdf(Book(ReportKind::Text, ToQt(piles.model.textLines()), piles.sketches), text), QString());
    QCOMPARE(ExportPdf(Book(ReportKind::Table, ToQt(piles.model.tableLines())), table), QString());

    const auto same = [](double a, double b) { return std::abs(a - b) < 0.6; };  // points
    // Text report: the values after "Ap:" and after "μ:" start in one column.
    // Page 1 is the title page.
    auto lines = BboxLines(text, 3);
    lines += BboxLines(text, 2);
    const auto ap = FindWords(lines, {"0.79", "m^2"});
    const auto mu = FindWords(lines, {"3.14", "m"});
    QVERIFY(ap.size() == 2 && mu.size() == 2);
    QVERIFY2(same(ap[0].xMin, mu[0].xMin), qPrintable(QString("%1 %2").arg(ap[0].xMin).arg(mu[0].xMin)));
    QVERIFY(same(ap[1].xMin, mu[1].xMin));
    const auto rpa = FindWords(lines, {"6597.34", "kN"});
    const auto rra = FindWords(lines, {"2638.94", "kN"});
    QVERIFY(rpa.size() == 2 && rra.size() == 2);
    QVERIFY(same(rpa[0].xMin, rra[0].xMin));
    QVERIFY(same(rpa[1].xMin, rra[1].xMin));

    // Table report: a row under its header, left and right edges of its columns.
    const auto tlines = BboxLines(table, 2);
    // The head has "μ(m)" between "Ap(m^2)" and "hr(m)".
    const auto head = FindWords(tlines, {"d(mm)", "hr(m)", "Ra(kN)"});
    const auto row = FindWords(tlines, {"1000", "1.00", "9236"});
    QCOMPARE(head.size(), 3);
    QCOMPARE(row.size(), 3);
    QVERIFY(same(head[0].xMin, row[0].xMin));
    QVERIFY(same(head[1].xMin, row[1].xMin));
    QVERIFY(same(head[2].xMax, row[2].xMax));
}

void BookTest::failingExportKeepsEarlierFile()
{
#ifndef Q_OS_UNIX
    QSKIP("needs POSIX folder permissions and fork");
#else
    ThreePiles piles;
    const Book book(ReportKind::Table, ToQt(piles.model.tableLines()));
    QTemporaryDir base;
    const QString folder = base.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString pdf = folder + "/book.pdf";
    QCOMPARE(ExportPdf(book, pdf), QString());
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // Folder permissions do not bind the superuser: the export then runs in a child
    // process that has given its privileges up.
    QString message;
    if (geteuid() == 0) {
        int pipeFds[2];
        QVERIFY(pipe(pipeFds) == 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            close(pipeFds[0]);
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            const QByteArray text = ExportPdf(book, pdf).toUtf8();
            const bool written = write(pipeFds[1], text.constData(), size_t(text.size())) == text.size();
            _exit(written ? 0 : 3);
        }
        close(pipeFds[1]);
        QByteArray text;
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 2) QSKIP("cannot drop privileges here");
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        message = QString::fromUtf8(text);
    } else {
        message = ExportPdf(book, pdf);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(message, QStringLiteral("PDF文件未能保存：") + QFileInfo(pdf).absoluteFilePath() +
                          QStringLiteral("（没有写入权限），原有文件未改动"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"book.pdf"});
#endif
}

void BookTest::exportFailuresToldInChinese_data()
{
    QTest::addColumn<QString>("where");  // "missing folder", "folder", "size limit"
    QTest::addColumn<QString>("cause");
    QTest::newRow("no such folder") << "missing folder" << QStringLiteral("文件夹不存在");
    QTest::newRow("path is a folder") << "folder" << QStringLiteral("该路径是一个文件夹");
    // In a child process that keeps the default action of SIGXFSZ, which would end it.
    QTest::newRow("file-size limit") << "size limit" << QStringLiteral("磁盘已满或文件超过允许的大小");
}

void BookTest::exportFailuresToldInChinese()
{
    QFETCH(QString, where);
    QFETCH(QString, cause);
    ThreePiles piles;
    const Book book(ReportKind::Table, ToQt(piles.model.tableLines()));
    QTemporaryDir base;
    QString pdf = base.filePath("book.pdf");
    if (where == "missing folder") pdf = base.filePath("missing/book.pdf");
    if (where == "folder") QVERIFY(QDir().mkdir(pdf));
    if (where == "size limit") {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString expected = QStringLiteral("PDF文件未能保存：") + QFileInfo(pdf).absoluteFilePath() +
                             QStringLiteral("（") + cause + QStringLiteral("），原有文件未改动");
    if (where != "size limit") {
        QCOMPARE(ExportPdf(book, pdf), expected);
    } else {
#ifndef Q_OS_UNIX
        QSKIP("needs fork and a file-size limit");
#else
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 2048;
            setrlimit(RLIMIT_FSIZE, &limit);
            _exit(ExportPdf(book, pdf) == expected ? 0 : 3);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), WIFSIGNALED(status) ? qPrintable(QString::number(WTERMSIG(status))) : "");
        QCOMPARE(WEXITSTATUS(status), 0);
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
#endif
    }
    QCOMPARE(QDir(base.path()).entryList(QDir::Files | QDir::Hidden),
             where == "size limit" ? QStringList{"book.pdf"} : QStringList{});
}

void BookTest::exportOnNearlyFullDisk()
{
    // A small file system of its own, filled up to 4 KiB: the PDF, ten times that, does
    // not fit. Mounting needs the superuser.
#ifndef Q_OS_LINUX
    QSKIP("needs a tmpfs mounted by the superuser");
#else
    if (geteuid() != 0) QSKIP("a file system can be mounted only by the superuser");
    QTemporaryDir base;
    const QString disk = base.filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("no tmpfs can be mounted here");
    const auto unmount = qScopeGuard([&] { umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString pdf = disk + "/book.pdf";
    {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    {
        QFile filler(disk + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    QFile filler(disk + "/filler");
    QVERIFY(filler.resize(filler.size() - 4096));
    ThreePiles piles;
    const Book book(ReportKind::Text, ToQt(piles.model.textLines()), piles.sketches);
    QCOMPARE(ExportPdf(book, pdf), QStringLiteral("PDF文件未能保存：") + QFileInfo(pdf).absoluteFilePath() +
                                       QStringLiteral("（磁盘已满或文件超过允许的大小），原有文件未改动"));
    QFile earlier(pdf);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"book.pdf", "filler"}));
#endif
}

namespace {

// Where the renderer drew character `index` of `line`: the columns of ink that the
// prefix up to and including it has and the prefix before it has not. Measured on the
// image, independent of how the renderer places characters.
struct Ink {
    int left = -1, right = -1;
    double centre() const { return (left + right) / 2.0; }
};

QImage Draw(const ReportRenderer& renderer, const QString& text)
{
    QImage image(3400, 60, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    renderer.drawLine(p, 10, 5, text);
    return image;
}

Ink InkOf(const ReportRenderer& renderer, const QString& line, qsizetype index, qsizetype count = 1)
{
    const QImage with = Draw(renderer, line.left(index + count));
    const QImage without = Draw(renderer, line.left(index));
    Ink ink;
    for (int x = 0; x < with.width(); ++x)
        for (int y = 0; y < with.height(); ++y)
            if (std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 60) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

}  // namespace

void BookTest::gridLinesUpOnImage_data()
{
    // A line and the line beneath it; in each a mark (a text found in the line) and the
    // character of the mark to measure; and which edge of the ink must agree: 'L' left,
    // 'R' right, 'C' centre. Different glyphs are compared within a quarter cell, the
    // same glyph within a pixel; a column off is a whole cell.
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("aboveMark");
    QTest::addColumn<int>("aboveAt");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("lineMark");
    QTest::addColumn<int>("lineAt");
    QTest::addColumn<char>("edge");
    const QString ap = QStringLiteral("      桩身截面面积Ap:                    0.79 m^2");
    const QString mu = QStringLiteral("      桩身截面周长μ:                    3.14 m");
    QTest::newRow("μ: decimal point") << ap << "0.79" << 1 << mu << "3.14" << 1 << 'C';
    QTest::newRow("μ: unit") << ap << "m^2" << 0 << mu << " m" << 1 << 'C';
    QTest::newRow("∑: clause") << QStringLiteral("          Ra=Rsa+Rra+Rpa        (10.2.4-1)") << "(" << 0
                               << QStringLiteral("          Rsa=μ.∑qsia.li      (10.2.4-2)") << "(" << 0 << 'C';
    QTest::newRow("∑: head") << QStringLiteral("      岩   ∑Rsia  层侧阻力 侧阻比例 岩石坚硬") << QStringLiteral("岩石") << 0
                             << QStringLiteral("      层    (kN)   Rsia(kN)  Rsia/Ra 程    度") << QStringLiteral("程") << 0
                             << 'C';
    QTest::newRow("≤") << QStringLiteral("      软化系数≤0.6的软质岩，施工时无可靠    ") << "0.6" << 0
                       << QStringLiteral("                措施缩短桩端基岩暴露时间     ") << QStringLiteral("措") << 0 << 'L';
    const QString head = QString::fromStdString(kTableHeader[3]);
    const QString row = QString::fromStdString(StartRow('1'));
    QTest::newRow("table: hr after μ") << head << "hr(m)" << 0 << row << "1.00" << 0 << 'L';
    QTest::newRow("table: Ra") << head << "Ra(kN)" << 5 << row << "9236" << 3 << 'R';
}

// The marked characters of two lines, drawn in `family` at two sizes, agree in the
// chosen edge of their ink. With `centres`, for a font whose characters differ in
// width (a narrower one is centred in its cells, so its edges are not those of a wider
// one in the same column), the columns compared are where the cells of each character
// begin as its centre tells: the centre less half its cells (2 for a character GBK
// writes in two bytes, 1 for ASCII).
void CheckColumnsLineUp(const QString& family, bool centres = false)
{
    QFETCH(QString, above);
    QFETCH(QString, aboveMark);
    QFETCH(int, aboveAt);
    QFETCH(QString, line);
    QFETCH(QString, lineMark);
    QFETCH(int, lineAt);
    QFETCH(char, edge);
    const qsizetype i1 = above.indexOf(aboveMark) + aboveAt;
    const qsizetype i2 = line.indexOf(lineMark) + lineAt;
    QVERIFY(i1 >= aboveAt && i2 >= lineAt);
    const bool sameGlyph = above.at(i1) == line.at(i2);
    for (int pixels : {14, 40}) {
        QFont font = ReportFont(10);
        font.setFamilies({family});
        font.setPixelSize(pixels);
        const ReportRenderer renderer(font);
        const double cell = renderer.metrics(nullptr).cell;
        const Ink a = InkOf(renderer, above, i1);
        const Ink b = InkOf(renderer, line, i2);
        QVERIFY(a.left >= 0 && b.left >= 0);
        const auto cellsOf = [](QChar c) { return c.unicode() < 0x80 ? 1 : 2; };
        const double xa = centres ? a.centre() - cellsOf(above.at(i1)) * cell / 2
                          : edge == 'L' ? a.left : edge == 'R' ? a.right : a.centre();
        const double xb = centres ? b.centre() - cellsOf(line.at(i2)) * cell / 2
                          : edge == 'L' ? b.left : edge == 'R' ? b.right : b.centre();
        const double tolerance = sameGlyph ? 1.0 : cell / 4;
        QVERIFY2(std::abs(xa - xb) <= tolerance,
                 qPrintable(QString("%1, size %2: %3 vs %4 (cell %5)")
                                .arg(family).arg(pixels).arg(xa).arg(xb).arg(cell)));
    }
}

void BookTest::gridLinesUpOnImage() { CheckColumnsLineUp(ReportFontFamily()); }

// Another font than the report font, as another machine may give (NSimSun on a Chinese
// Windows): one whose Chinese characters are not two of its digits wide, and one with
// no Chinese characters at all (they come from a fallback font, wider again). The grid
// takes its cells from the font's own widths, so the columns line up all the same.
void BookTest::gridLinesUpInOtherFonts_data() { gridLinesUpOnImage_data(); }

void BookTest::gridLinesUpInOtherFonts()
{
    int fonts = 0;
    for (const QString& family : {QStringLiteral("Droid Sans Fallback"), QStringLiteral("WenQuanYi Zen Hei"),
                                 QStringLiteral("DejaVu Sans Mono")}) {
        if (!QFontDatabase::hasFamily(family)) continue;
        ++fonts;
        CheckColumnsLineUp(family, true);
        if (QTest::currentTestFailed()) return;
    }
    if (fonts == 0) QSKIP("no second font installed");
}

QTEST_MAIN(BookTest)
#include "test_book.moc"
