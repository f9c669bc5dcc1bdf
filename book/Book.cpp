#include "book/Book.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "book/CharGrid.h"
#include "book/ReportRenderer.h"
#include "files/ResultFile.h"

namespace rockpile::book {
namespace {

const QString kEntryTitle = QStringLiteral("================== 嵌岩桩计算书 ==================");
const QString kTimeStampLead = QStringLiteral("计算时间：");

// Body text sizes in points; the table report shrinks below its size where its widest
// line would not fit the page width.
constexpr double kTextPointSize = 10.5;
constexpr double kTablePointSize = 9.0;
constexpr double kHeadPointSize = 9.0;
constexpr double kSketchHeightMm = 66.0;

double MmToPixels(double mm, const QPaintDevice& device) { return mm * device.logicalDpiY() / 25.4; }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The entry number of a text report entry head "1.基桩编号: ZHn", 0 for any other line.
int EntryHeadNumber(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^1\\.基桩编号: ZH(\\d+)$"));
    const auto m = re.match(line);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The entry number of a table report row, 0 for any other line.
int RowNumber(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^\\s+ZH(\\d+)\\s"));
    const auto m = re.match(line);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool AllOf(const QString& line, QChar c)
{
    const QString t = line.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [c](QChar x) { return x == c; });
}

bool IsDash(const QString& line) { return AllOf(line, QLatin1Char('-')); }

bool IsSection(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^\\d+\\.\\S"));
    return re.match(line).hasMatch();
}

bool IsSubsection(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^  \\d+\\.\\d+ "));
    return re.match(line).hasMatch();
}

// A line that announces what follows: the entry title, a numbered heading, a label
// ending in a colon. It never closes a page.
bool IsHeading(const QString& line)
{
    const QString t = line.trimmed();
    return line == kEntryTitle || IsSection(line) || IsSubsection(line) || t.endsWith(QLatin1Char(':')) ||
           t.endsWith(QChar(0xFF1A));
}

// A block of report lines and the blocks it is made of. A table also names its head
// lines, which come again at the top of a page it goes on to.
struct Block {
    int first = 0;
    int end = 0;
    QVector<Block> parts;
    QVector<int> head;  // a table's head lines; empty for any other block
    bool keep = true;   // kept on one page where it fits on one: a table, a subsection, a line
    int size() const { return end - first; }
};

void Prepend(Block& b, int first)
{
    b.first = first;
    if (!b.parts.isEmpty()) Prepend(b.parts.front(), first);
}

void Append(Block& b, int end)
{
    b.end = end;
    if (!b.parts.isEmpty()) Append(b.parts.back(), end);
}

class BlockBuilder {
public:
    BlockBuilder(const QStringList& lines, const QVector<bool>& glued) : lines_(lines), glued_(glued) {}

    // A text report entry: its numbered sections, their numbered subsections, their
    // tables and lines.
    Block entry(int first, int end) const
    {
        // An entry and its sections may break between their parts; a subsection, a table
        // and a line only where they do not fit on a page of their own.
        Block b{first, end, {}, {}, false};
        for (const auto& [f, e] : split(first, end, IsSection)) {
            Block section{f, e, {}, {}, false};
            for (const auto& [sf, se] : split(f, e, IsSubsection)) {
                section.parts.push_back(lines(sf, se));
                section.parts.back().keep = IsSubsection(lines_.at(sf));
            }
            b.parts.push_back(section);
        }
        normalize(b);
        return b;
    }

    // The table report: its head, one row per calculation, its foot; the head comes again
    // on every page.
    Block table(int first, int end) const
    {
        Block b{first, end, {}, {}};
        int firstRow = -1, lastRow = -1;
        for (int i = first; i < end; ++i)
            if (RowNumber(lines_.at(i))) {
                if (firstRow < 0) firstRow = i;
                lastRow = i;
            }
        if (firstRow < 0) return b;
        for (int i = first; i < firstRow; ++i) b.head.push_back(i);
        for (int r = firstRow; r <= lastRow; ++r) b.parts.push_back(Block{r, r + 1, {}, {}});
        Prepend(b.parts.front(), first);
        Append(b.parts.back(), end);
        return b;
    }

private:
    // [first, end) cut before every line that `starts` a part.
    QVector<std::pair<int, int>> split(int first, int end, bool (*starts)(const QString&)) const
    {
        QVector<std::pair<int, int>> out;
        int from = first;
        for (int i = first + 1; i < end; ++i)
            if (starts(lines_.at(i))) {
                out.push_back({from, i});
                from = i;
            }
        out.push_back({from, end});
        return out;
    }

    // The lines of a subsection: tables (a rule, head lines, a rule, rows, a rule; two
    // tables in a row share the rule between them) and single lines.
    Block lines(int first, int end) const
    {
        Block b{first, end, {}, {}};
        for (int p = first; p < end;) {
            const int top = IsDash(lines_.at(p)) ? p : (p > first && IsDash(lines_.at(p - 1)) ? p - 1 : -1);
            const int headFirst = top == p ? p + 1 : p;
            int rule = -1;
            for (int j = headFirst + 1; top >= 0 && j < std::min(end, headFirst + 4); ++j) {
                if (IsDash(lines_.at(j))) {
                    rule = j;
                    break;
                }
            }
            int close = -1;
            if (rule > headFirst && !IsDash(lines_.at(headFirst)))
                for (int k = rule + 2; k < end; ++k)
                    if (IsDash(lines_.at(k))) {
                        if (!IsDash(lines_.at(k - 1))) close = k;
                        break;
                    }
            if (close < 0) {
                b.parts.push_back(Block{p, p + 1, {}, {}});
                ++p;
                continue;
            }
            Block t{p, close + 1, {}, {}};
            for (int i = top; i <= rule; ++i) t.head.push_back(i);
            for (int r = rule + 1; r < close; ++r) t.parts.push_back(Block{r, r + 1, {}, {}});
            Prepend(t.parts.front(), p);
            Append(t.parts.back(), close + 1);
            b.parts.push_back(t);
            p = close + 1;
        }
        return b;
    }

    // A heading goes with the block after it, a closing line (a rule of "=", the time
    // stamp, the note on the verdict) with the block before it; a block of one part is
    // that part.
    void normalize(Block& b) const
    {
        for (Block& part : b.parts) normalize(part);
        for (int i = 0; i < b.parts.size();) {
            if (i + 1 < b.parts.size() && IsHeading(lines_.at(b.parts[i].end - 1))) {
                Prepend(b.parts[i + 1], b.parts[i].first);
                b.parts.remove(i);
                continue;
            }
            if (i > 0 && closing(b.parts[i].first)) {
                Append(b.parts[i - 1], b.parts[i].end);
                b.parts.remove(i);
                continue;
            }
            ++i;
        }
        if (b.parts.size() == 1 && b.head.isEmpty()) {
            const Block only = b.parts.front();
            b.parts = only.parts;
            b.head = only.head;
            b.keep = only.keep;
        }
    }

    bool closing(int line) const
    {
        const QString& s = lines_.at(line);
        return glued_.at(line) || AllOf(s, QLatin1Char('=')) || s.startsWith(kTimeStampLead) ||
               (IsDash(s) && line > 0 && IsDash(lines_.at(line - 1)));
    }

    const QStringList& lines_;
    const QVector<bool>& glued_;
};

// Fills pages with blocks: a block that fits in what is left of the page goes there; one
// that fits on a page of its own starts one; a larger one is laid out part by part.
class Pager {
public:
    Pager(int pageLines) : pageLines_(pageLines) {}

    void startPage(const QString& label, int sketch, int room)
    {
        BookPage page;
        page.pileLabel = label;
        page.sketchIndex = sketch;
        pages.push_back(page);
        room_ = cap_.first == int(pages.size()) - 1 ? std::min(room, cap_.second) : room;
        content_ = 0;
        if (table_ && tableStarted_)
            for (int line : table_->head) add(line, false);
    }

    void place(const Block& b)
    {
        if (b.size() <= room_) {
            addRange(b.first, b.end);
            return;
        }
        if (content_ > 0 && b.keep && b.size() <= freshRoom()) {
            nextPage();
            addRange(b.first, b.end);
            return;
        }
        if (b.parts.isEmpty()) {
            // Larger than any page: line by line.
            if (content_ > 0) nextPage();
            for (int i = b.first; i < b.end; ++i) {
                if (room_ <= 0) nextPage();
                add(i, true);
            }
            return;
        }
        const Block* outer = table_;
        const bool outerStarted = tableStarted_;
        if (!b.head.isEmpty()) {
            table_ = &b;
            tableStarted_ = false;
        }
        for (const Block& part : b.parts) {
            place(part);
            if (table_ == &b) tableStarted_ = true;
        }
        table_ = outer;
        tableStarted_ = outerStarted;
    }

    // Page `index` takes at most `lines` lines (to give a block to the page after it).
    void capPage(int index, int lines) { cap_ = {index, lines}; }

    QVector<BookPage> pages;

private:
    int freshRoom() const
    {
        return pageLines_ - (table_ && tableStarted_ ? int(table_->head.size()) : 0);
    }
    void nextPage() { startPage(pages.back().pileLabel, -1, pageLines_); }
    void add(int line, bool content)
    {
        pages.back().lines.push_back(line);
        --room_;
        if (content) ++content_;
    }
    void addRange(int first, int end)
    {
        for (int i = first; i < end; ++i) add(i, true);
    }

    int pageLines_;
    int room_ = 0;
    int content_ = 0;
    const Block* table_ = nullptr;
    bool tableStarted_ = false;
    std::pair<int, int> cap_{-1, 0};
};

// An entry's last page should not be a scrap: below this many lines, the page before it
// gives up blocks to it where that costs no page.
constexpr int kShortestLastPage = 14;

}  // namespace

QString BookSettings::program() const
{
    return programVersion.isEmpty() ? programName : programName + QLatin1Char(' ') + programVersion;
}

QString PileDesignation(int entryNumber, const QString& pileNumber)
{
    const QString entry = QStringLiteral("ZH%1").arg(entryNumber);
    const QString own = pileNumber.trimmed();
    return own.isEmpty() ? entry : entry + QStringLiteral(" / 设计桩号 ") + own;
}

QStringList VerdictNote()
{
    return {QStringLiteral("注：“合规”——端阻、侧阻系数C1、C2均按规范表取值；"),
            QStringLiteral("    “超规”——采用了手工给定的系数，而非规范表所给的值。"),
            QStringLiteral("    合规判定只说明系数的来源，不是承载力验算的结论。")};
}

QStringList LoadCheckLines(const PileSketchData& entry)
{
    if (entry.nkText.isEmpty()) return {};
    // The figures end in the column where "4.5 单桩竖向承载力特征值Ra:" ends Ra.
    constexpr int kValueEnd = 45;
    const auto line = [](const QString& label, const QString& value, const QString& unit) {
        const int used = PlaceOnGrid(label).cells + PlaceOnGrid(value).cells;
        return label + QString(std::max(1, kValueEnd - used), QLatin1Char(' ')) + value + unit;
    };
    return {line(QStringLiteral("      单桩竖向力特征值Nk:"), entry.nkText, QStringLiteral(" kN")),
            line(QStringLiteral("      Ra/Nk:"), entry.loadRatio, QString()),
            line(QStringLiteral("      竖向承载力验算(Ra≥Nk):"), entry.loadVerdict, QString())};
}

QString CancelledText() { return QStringLiteral("已取消"); }

struct Book::Frame {
    double width = 0;          // paint rectangle, device pixels
    double height = 0;
    ReportRenderer body{QFont()};
    ReportRenderer::Metrics metrics;
    QFont headFont;
    double headHeight = 0;     // running head with its rule and the gap below it
    double footHeight = 0;
    double sketchHeight = 0;
    int linesPerPage = 1;
    int linesBelowSketch = 1;
};

Book::Book(ReportKind kind, const QStringList& reportLines, QVector<PileSketchData> sketches,
           BookSettings settings)
    : kind_(kind), reportLineCount_(int(reportLines.size())), sketches_(std::move(sketches)),
      settings_(std::move(settings))
{
    // The book's own lines: each entry's head names the pile as the drawings do, and the
    // note on the verdict follows the place where it is first printed.
    static const QString verdictLine = QStringLiteral("  4.6 计算结果合规性判定:");
    static const QString tableNote = QStringLiteral(" 注: 采用");
    static const QString raLine = QStringLiteral("  4.5 单桩竖向承载力特征值Ra:");
    // Lines of the book's own that stay with the line before them: the note on the
    // verdict and the load check.
    QSet<int> gluedLines;
    int entry = 0;
    lines_.reserve(reportLines.size() + 6 * (kind == ReportKind::Text ? sketches_.size() : 1));
    for (const QString& line : reportLines) {
        if (kind_ == ReportKind::Text) {
            if (const int number = EntryHeadNumber(line)) {
                QString own;
                for (const PileSketchData& s : sketches_)
                    if (s.entryNumber == number) own = s.pileNumber;
                lines_ << QStringLiteral("1.基桩编号: ") + PileDesignation(number, own);
                entry = number;
                continue;
            }
            lines_ << line;
            if (line.startsWith(raLine))
                for (const PileSketchData& s : sketches_)
                    if (s.entryNumber == entry)
                        for (const QString& check : LoadCheckLines(s)) {
                            gluedLines.insert(int(lines_.size()));
                            lines_ << check;
                        }
            if (line.startsWith(verdictLine))
                for (const QString& note : VerdictNote()) lines_ << QStringLiteral("      ") + note;
        } else {
            lines_ << line;
            if (line.startsWith(tableNote))
                for (const QString& note : VerdictNote()) lines_ << QStringLiteral("     ") + note;
        }
    }
    // The note's lines belong to the line before them.
    const QStringList note = VerdictNote();
    for (int i = 0; i < lines_.size(); ++i) {
        const QString t = lines_.at(i).trimmed();
        glued_.push_back(gluedLines.contains(i) ||
                         std::any_of(note.begin(), note.end(), [&](const QString& n) { return n.trimmed() == t; }));
    }
}

QString Book::title() const
{
    return kind_ == ReportKind::Text ? QStringLiteral("嵌岩桩计算书(依据DBJ15-31-2016) 文本")
                                     : QStringLiteral("嵌岩桩计算书(依据DBJ15-31-2016) 表格");
}

QPageLayout Book::pageLayout() const
{
    // Bound on the left edge of a portrait page; a landscape page is turned into a
    // portrait book, so its binding edge is its top.
    if (kind_ == ReportKind::Text)
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 15, 15, 15),
                           QPageLayout::Millimeter);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 25, 15, 12),
                       QPageLayout::Millimeter);
}

Book::Frame Book::frame(QPaintDevice& device) const
{
    Frame f;
    f.width = device.width();
    f.height = device.height();
    const int widest = std::max(1, WidestLine(lines_));
    double points = kind_ == ReportKind::Text ? kTextPointSize : kTablePointSize;
    f.body.setFont(ReportFont(points));
    f.metrics = f.body.metrics(&device);
    if (widest * f.metrics.cell > f.width) {
        points *= f.width / (widest * f.metrics.cell) * 0.995;
        f.body.setFont(ReportFont(points));
        f.metrics = f.body.metrics(&device);
    }
    f.headFont = ReportFont(kHeadPointSize);
    const QFontMetricsF head(f.headFont, &device);
    f.headHeight = head.lineSpacing() * 2;
    f.footHeight = head.lineSpacing() * 2;
    f.sketchHeight = MmToPixels(kSketchHeightMm, device);
    const double bodyHeight = f.height - f.headHeight - f.footHeight;
    f.linesPerPage = std::max(1, int(std::floor(bodyHeight / f.metrics.lineHeight)));
    f.linesBelowSketch =
        std::max(1, int(std::floor((bodyHeight - f.sketchHeight) / f.metrics.lineHeight)));
    return f;
}

QRectF Book::sketchArea(QPaintDevice& device) const
{
    const Frame f = frame(device);
    return QRectF(0, f.headHeight, f.width, f.sketchHeight * 0.94);
}

QFont Book::sketchFont() const { return ReportFont(kHeadPointSize); }

QVector<BookPage> Book::paginate(QPaintDevice& device) const
{
    const Frame f = frame(device);
    const int n = int(lines_.size());
    const BlockBuilder builder(lines_, glued_);
    Pager pager(f.linesPerPage);
    BookPage title;
    title.titlePage = true;
    pager.pages.push_back(title);

    if (kind_ == ReportKind::Table) {
        if (n > 0) {
            pager.startPage(QString(), -1, f.linesPerPage);
            pager.place(builder.table(0, n));
        }
        QVector<BookPage> pages = pager.pages;
        for (BookPage& page : pages) {
            int low = 0, high = 0;
            for (int i : std::as_const(page.lines))
                if (const int row = RowNumber(lines_.at(i))) {
                    low = low ? std::min(low, row) : row;
                    high = std::max(high, row);
                }
            if (low) page.pileLabel = low == high ? QStringLiteral("ZH%1").arg(low)
                                                  : QStringLiteral("ZH%1 - ZH%2").arg(low).arg(high);
        }
        return pages;
    }

    // Text report: every entry from a new page under its sketch; the lines before the
    // first title (none in a report the program wrote) and the closing time stamp go
    // with their neighbours.
    QVector<int> starts;
    for (int i = 0; i < n; ++i)
        if (lines_.at(i) == kEntryTitle) starts.push_back(i);
    if (n > 0 && (starts.isEmpty() || starts.front() != 0)) starts.prepend(0);
    for (int e = 0; e < starts.size(); ++e) {
        const int begin = starts[e];
        const int end = e + 1 < starts.size() ? starts[e + 1] : n;
        int number = 0;
        if (begin + 1 < n && lines_.at(begin) == kEntryTitle) {
            static const QRegularExpression re(QStringLiteral("^1\\.基桩编号: ZH(\\d+)"));
            const auto m = re.match(lines_.at(begin + 1));
            if (m.hasMatch()) number = m.captured(1).toInt();
        }
        int sketch = -1;
        for (int s = 0; s < sketches_.size(); ++s)
            if (number > 0 && sketches_[s].entryNumber == number) sketch = s;
        const QString label =
            number > 0 ? PileDesignation(number, sketch >= 0 ? sketches_[sketch].pileNumber : QString()) : QString();
        const Block entry = builder.entry(begin, end);
        const Pager before = pager;
        pager.startPage(label, sketch, sketch >= 0 ? f.linesBelowSketch : f.linesPerPage);
        pager.place(entry);
        const int count = int(pager.pages.size());
        const int last = int(pager.pages.back().lines.size());
        if (count - int(before.pages.size()) >= 2 && last < kShortestLastPage) {
            Pager balanced = before;
            balanced.capPage(count - 2, int(pager.pages[count - 2].lines.size()) - (kShortestLastPage - last));
            balanced.startPage(label, sketch, sketch >= 0 ? f.linesBelowSketch : f.linesPerPage);
            balanced.place(entry);
            balanced.capPage(-1, 0);
            if (balanced.pages.size() == count && balanced.pages.back().lines.size() > last) pager = balanced;
        }
    }
    return pager.pages;
}

void Book::paintTitlePage(QPainter& p, const Frame& f) const
{
    const ProjectInfo& project = settings_.project;
    p.setPen(Qt::black);
    QFont titleFont = ReportFont(20);
    titleFont.setBold(true);
    const QFont textFont = ReportFont(11);
    const QFontMetricsF tm(titleFont, p.device());
    const QFontMetricsF fm(textFont, p.device());
    // Rows as high as the page allows up to 2.2 lines: seven rows of the project, one
    // between, three of the signatures (the last 1.6 high) under the titles.
    double y = f.height * (kind_ == ReportKind::Text ? 0.10 : 0.04);
    const double titles = tm.lineSpacing() * 1.3 + fm.lineSpacing() * 3;
    const double row = std::min(fm.lineSpacing() * 2.2, (f.height - f.footHeight - y - titles) / 11.6);

    p.setFont(titleFont);
    const QString title = QStringLiteral("嵌岩桩竖向承载力计算书");
    p.drawText(QRectF(0, y, f.width, tm.lineSpacing()), Qt::AlignCenter, title);
    y += tm.lineSpacing() * 1.3;
    p.setFont(textFont);
    p.drawText(QRectF(0, y, f.width, fm.lineSpacing()), Qt::AlignCenter,
               kind_ == ReportKind::Text ? QStringLiteral("（文本计算书）") : QStringLiteral("（表格计算书）"));
    y += fm.lineSpacing() * 3;

    // The piles the book holds.
    QVector<int> numbers;
    for (const QString& line : lines_) {
        static const QRegularExpression head(QStringLiteral("^1\\.基桩编号: ZH(\\d+)"));
        const int number = kind_ == ReportKind::Table ? RowNumber(line) : head.match(line).captured(1).toInt();
        if (number > 0) numbers.push_back(number);
    }
    QString piles;
    if (!numbers.isEmpty())
        piles = numbers.size() == 1 ? QStringLiteral("基桩 ZH%1，共1根").arg(numbers.front())
                                    : QStringLiteral("基桩 ZH%1～ZH%2，共%3根")
                                          .arg(numbers.front())
                                          .arg(numbers.back())
                                          .arg(numbers.size());

    const auto cell = [&](const QRectF& r, const QString& text, Qt::Alignment align) {
        p.drawRect(r);
        // A long text is set smaller until it fits its cell, never cut.
        QFont font = textFont;
        const QRectF inner = r.adjusted(fm.averageCharWidth(), 0, -fm.averageCharWidth(), 0);
        for (double size = 11; size >= 6; size -= 0.5) {
            font.setPointSizeF(size);
            if (QFontMetricsF(font, p.device()).horizontalAdvance(text) <= inner.width()) break;
        }
        p.setFont(font);
        p.drawText(inner, align | Qt::AlignVCenter | Qt::TextWrapAnywhere, text);
        p.setFont(textFont);
    };

    const double tableWidth = f.width * 0.8;
    const double left = (f.width - tableWidth) / 2;
    const double labelWidth = tableWidth * 0.22;
    p.setPen(QPen(Qt::black, std::max(1.0, fm.lineWidth())));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("工程名称"), Q(project.projectName)},
        {QStringLiteral("子项/楼栋"), Q(project.subItem)},
        {QStringLiteral("设计阶段"), Q(project.designStage)},
        {QStringLiteral("设计单位"), Q(project.designUnit)},
        {QStringLiteral("计算内容"), piles},
        {QStringLiteral("计算依据"),
         QStringLiteral("《建筑地基基础设计规范》(DBJ 15-31-2016) 第10.2.4条、第10.2.5条")},
        {QStringLiteral("计算程序"), settings_.program()},
    };
    for (const auto& [label, value] : rows) {
        cell(QRectF(left, y, labelWidth, row), label, Qt::AlignHCenter);
        cell(QRectF(left + labelWidth, y, tableWidth - labelWidth, row), value, Qt::AlignLeft);
        y += row;
    }

    // Signatures: who calculated, checked and approved, with room to sign, and the date.
    y += row;
    const double col = tableWidth / 5;
    const QString table[3][5] = {
        {QString(), QStringLiteral("计算"), QStringLiteral("校对"), QStringLiteral("审核"), QStringLiteral("日期")},
        {QStringLiteral("姓名"), Q(project.calculatedBy), Q(project.checkedBy), Q(project.approvedBy), Q(project.date)},
        {QStringLiteral("签名"), QString(), QString(), QString(), QString()},
    };
    for (int r = 0; r < 3; ++r) {
        const double height = r == 2 ? row * 1.6 : row;
        for (int c = 0; c < 5; ++c) cell(QRectF(left + c * col, y, col, height), table[r][c], Qt::AlignHCenter);
        y += height;
    }
}

void Book::paintPage(QPainter& p, const Frame& f, const BookPage& page, int number, int count) const
{
    p.setPen(Qt::black);
    p.setFont(f.headFont);
    const QFontMetricsF head(f.headFont, p.device());
    if (!page.titlePage) {
        // Running head: the title on the left, the pile on the right, a rule beneath.
        const double headBase = head.ascent();
        p.drawText(QPointF(0, headBase), title());
        if (!page.pileLabel.isEmpty())
            p.drawText(QPointF(f.width - head.horizontalAdvance(page.pileLabel), headBase), page.pileLabel);
        p.setPen(QPen(Qt::black, std::max(1.0, head.lineWidth())));
        p.drawLine(QPointF(0, head.height() + head.descent()), QPointF(f.width, head.height() + head.descent()));

        double y = f.headHeight;
        if (page.sketchIndex >= 0) {
            DrawPileSketch(p, QRectF(0, y, f.width, f.sketchHeight * 0.94), sketches_[page.sketchIndex],
                           sketchFont());
            y += f.sketchHeight;
        }
        p.setPen(Qt::black);
        for (int i : page.lines) {
            f.body.drawLine(p, 0, y, lines_.at(i));
            y += f.metrics.lineHeight;
        }
    } else {
        paintTitlePage(p, f);
    }

    // Foot: the program on the left, the page number in the middle.
    p.setPen(Qt::black);
    p.setFont(f.headFont);
    const double footBase = f.height - head.descent();
    p.drawText(QPointF(0, footBase), settings_.program());
    const QString foot = QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count);
    p.drawText(QPointF((f.width - head.horizontalAdvance(foot)) / 2, footBase), foot);
}

QString Book::paint(QPagedPaintDevice& device, const Progress& progress) const
{
    if (isEmpty()) return QStringLiteral("计算书没有内容");
    if (ReportFontFamily().isEmpty())
        return QStringLiteral("缺少计算书字体“WenQuanYi Zen Hei Mono”（fonts-wqy-zenhei），无法输出计算书");
    if (!device.setPageLayout(pageLayout())) return QStringLiteral("无法设置A4页面");
    const Frame f = frame(device);
    const QVector<BookPage> pages = paginate(device);
    QPainter painter;
    if (!painter.begin(&device)) return QStringLiteral("无法开始绘制页面");
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("无法开始新的一页");
        }
        paintPage(painter, f, pages[i], i + 1, int(pages.size()));
        if (progress && !progress(i + 1, int(pages.size()))) {
            painter.end();
            return CancelledText();
        }
    }
    if (!painter.end()) return QStringLiteral("无法完成页面绘制");
    return {};
}

namespace {

// A PDF text string: UTF-16 with its byte order mark, in hex.
QByteArray PdfText(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Qt writes no author into a PDF: the document information is given again, author
// included, by an incremental update appended to the file (a new information object,
// a cross-reference section for it and a trailer pointing back to the earlier one).
bool AddDocumentInformation(QByteArray& pdf, const QString& title, const QString& author,
                            const QString& creator)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    if (startxref < 0 || trailer < 0 || trailer > startxref) return false;
    const QByteArray previous = pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed();
    const QByteArray dictionary = pdf.mid(trailer, startxref - trailer);
    static const QRegularExpression sizeRe(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootRe(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    const auto size = sizeRe.match(QString::fromLatin1(dictionary));
    const auto root = rootRe.match(QString::fromLatin1(dictionary));
    if (!size.hasMatch() || !root.hasMatch() || previous.isEmpty()) return false;
    const int object = size.captured(1).toInt();
    if (!pdf.endsWith('\n')) pdf += '\n';
    const qsizetype objectAt = pdf.size();
    pdf += QByteArray::number(object) + " 0 obj\n<<\n/Title " + PdfText(title) + "\n/Author " +
           PdfText(author) + "\n/Creator " + PdfText(creator) + "\n/Producer " +
           PdfText(QStringLiteral("Qt " QT_VERSION_STR)) + "\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    pdf += "xref\n" + QByteArray::number(object) + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1() +
           "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous + "\n>>\nstartxref\n" +
           QByteArray::number(xrefAt) + "\n%%EOF\n";
    return true;
}

}  // namespace

QString RenderPdf(const Book& book, QByteArray& pdf, const Book::Progress& progress)
{
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    const QString program = book.settings().program();
    QString title = book.title();
    if (!book.settings().project.projectName.empty())
        title = Q(book.settings().project.projectName) + QStringLiteral(" ") + title;
    QString error;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(program);
        writer.setResolution(600);
        error = book.paint(writer, progress);
    }
    buffer.close();
    if (!error.isEmpty()) {
        pdf.clear();
        return error;
    }
    if (!AddDocumentInformation(pdf, title, Q(book.settings().project.designUnit), program)) {
        pdf.clear();
        return QStringLiteral("无法写入文档属性");
    }
    return {};
}

QString WritePdf(const QByteArray& pdf, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QString error;
    if (WriteBytes(path, pdf, error)) return {};
    // The atomic writer tells "文件无法保存：path" and the cause on a second line.
    const QString cause = error.section(QLatin1Char('\n'), 1);
    return QStringLiteral("PDF文件未能保存：%1（%2），原有文件未改动").arg(shown, cause);
}

QString ExportPdf(const Book& book, const QString& path, const Book::Progress& progress)
{
    QByteArray pdf;
    const QString error = RenderPdf(book, pdf, progress);
    if (!error.isEmpty()) {
        if (error == CancelledText()) return error;
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        return QStringLiteral("PDF文件未能保存：%1（%2），原有文件未改动").arg(shown, error);
    }
    return WritePdf(pdf, path);
}

QString PrintBook(const Book& book, QPrinter& printer)
{
    printer.setDocName(book.title());
    const QString error = book.paint(printer);
    return error.isEmpty() ? QString() : QStringLiteral("打印未完成：%1").arg(error);
}

}  // namespace rockpile::book
