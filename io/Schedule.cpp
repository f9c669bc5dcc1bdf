#include "io/Schedule.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>
#include <string_view>

#include "core/LoadCheck.h"
#include "files/GbkEncoder.h"
#include "files/ResultFile.h"
#include "report/PageAfterRun.h"

namespace rockpile {

namespace {

constexpr int kFixedCount = static_cast<int>(std::size(kScheduleColumns));
constexpr int kGroupSize = static_cast<int>(std::size(kLayerColumns));
constexpr int kOptionalCount = static_cast<int>(std::size(kOptionalScheduleColumns));

enum Fixed { PileNo, Section, Size1, Size2, Strength, Coefficient, Basis, Bored, Factor, Soft, Layers };
enum Group { GLr, GWeathering, GIntegrity, GKv, GFrk, GC1, GC2, GQpa, GQra };
enum Optional { OLoad, OSolve, OStep, OMinimum };

QString FileLabel(const QString& fileName)
{
    return QStringLiteral("桩表文件“%1”").arg(QDir::toNativeSeparators(fileName));
}

// The file is read in pieces of whole lines, so that no more than a piece is held. A
// piece ends after a line end (a line feed, or a carriage return with a byte after it
// that is not a line feed), which is a whole character in UTF-8 and in GBK (their bytes
// of a multi-byte character are never 0x0A or 0x0D), so each piece decodes alone.
constexpr qsizetype kPieceBytes = 256 * 1024;

const QByteArray kBom("\xEF\xBB\xBF");

// A character that a GBK decoder gives for bytes that are not GBK text: it maps
// unassigned bytes into the private use area rather than failing; a replacement
// character or a NUL byte (a UTF-16 file, for one) is not GBK text either.
bool ForeignToGbk(QChar ch)
{
    return ch.unicode() == 0 || ch.unicode() == 0xFFFD || (ch.unicode() >= 0xE000 && ch.unicode() <= 0xF8FF);
}

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// The code point that starts at `text[i]` of valid UTF-8, and its length in bytes.
char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
    const char32_t lead = byte(0);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead < 0xE0) {
        length = 2;
        return (lead & 0x1F) << 6 | (byte(1) & 0x3F);
    }
    if (lead < 0xF0) {
        length = 3;
        return (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
    length = 4;
    return (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
}

// `text` (valid UTF-8) without the white space at either end, as QString::trimmed()
// takes it away: ASCII blanks and the Unicode spaces.
std::string_view Trimmed(std::string_view text)
{
    std::size_t length = 0;
    while (!text.empty() && QChar::isSpace(CodePointAt(text, 0, length))) text.remove_prefix(length);
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!QChar::isSpace(CodePointAt(text, start, length))) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// One record of the file: its fields (UTF-8, as written, quotes resolved) and the line
// it starts on. The strings are kept from record to record, so that reading a row
// allocates nothing once the first rows have been read.
struct Record {
    int line = 0;
    std::size_t count = 0;
    std::vector<std::string> fields;

    std::string& add()
    {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        return field;
    }
    std::string_view field(std::size_t i) const { return Trimmed(fields[i]); }
    bool blank() const
    {
        for (std::size_t i = 0; i < count; ++i)
            if (!field(i).empty()) return false;
        return true;
    }
};

// Reads the next record (RFC 4180) of `text` from `pos`. Line ends may be CR LF, LF or
// CR; a quote opens a quoted field only as the field's first character. Returns
// NeedMore, leaving `pos` and `line` as they were, when the text ends inside the record
// and more of the file follows.
enum class Step { Record, NeedMore, End, OpenQuote };
Step NextRecord(std::string_view text, std::size_t& pos, bool last, int& line, Record& record)
{
    if (pos >= text.size() && last) return Step::End;
    record.line = line;
    record.count = 0;
    std::string* field = &record.add();
    bool started = false;
    bool quoted = false;
    int lines = line;
    std::size_t i = pos;
    while (true) {
        if (i >= text.size()) {
            if (!last) return Step::NeedMore;
            if (quoted) return Step::OpenQuote;
            // The file's last record, without a line end.
            if (record.count == 1 && field->empty()) {
                pos = i;
                return Step::End;
            }
            pos = i;
            line = lines;
            return Step::Record;
        }
        const char ch = text[i];
        if (quoted) {
            if (ch == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    *field += '"';
                    i += 2;
                } else {
                    quoted = false;
                    ++i;
                }
                continue;
            }
            if (ch == '\n' || (ch == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))) ++lines;
            *field += ch;
            ++i;
            continue;
        }
        if (ch == '"' && !started && field->empty()) {
            quoted = true;
            started = true;
            ++i;
        } else if (ch == ',') {
            field = &record.add();
            started = false;
            ++i;
        } else if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            pos = i + 1;
            line = lines + 1;
            return Step::Record;
        } else {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
            field->append(text.data() + i, end - i);
            started = true;
            i = end;
        }
    }
}

// The name of column `i` of a header without optional columns.
QString ColumnName(qsizetype i)
{
    if (i < kFixedCount) return QString::fromUtf8(kScheduleColumns[i]);
    return QString::fromUtf8(kLayerColumns[(i - kFixedCount) % kGroupSize]) + QLatin1Char('_') +
           QString::number((i - kFixedCount) / kGroupSize + 1);
}

// Where the header puts its columns: the optional ones it has, and the layer groups
// after them.
struct Layout {
    int optional[kOptionalCount] = {-1, -1, -1, -1};  // column of each optional column, or -1
    int offset = 0;                                   // how many optional columns there are
    int groups = 0;

    int layerBase(int layer) const { return kFixedCount + offset + layer * kGroupSize; }
    QString name(qsizetype i) const
    {
        for (int k = 0; k < kOptionalCount; ++k)
            if (optional[k] == i) return QString::fromUtf8(kOptionalScheduleColumns[k]);
        return ColumnName(i < kFixedCount ? i : i - offset);
    }
};

// Reads one pile row; returns the error text (without the line number) or empty.
QString ReadRow(const Record& record, const Layout& layout, int precisionMode, ScheduleRow& row)
{
    const int groups = layout.groups;
    const auto field = [&](int column) { return record.field(std::size_t(column)); };
    // A number column may be empty (the value is then not entered, as an empty cell of
    // the window); anything else in it must be a number.
    QString fault;
    const auto number = [&](int column) {
        const std::string_view text = field(column);
        double value = 0;
        if (!text.empty() && !TryConvertNumber(text, value) && fault.isEmpty())
            fault = QStringLiteral("“%1”列的“%2”不是数值").arg(layout.name(column), Q(text));
        return std::string(text);
    };
    const auto choice = [&](int column, const auto& items, int fallback) {
        const std::string_view text = field(column);
        if (text.empty()) return fallback;
        const int count = static_cast<int>(std::size(items));
        bool isIndex = false;
        const int index = QByteArrayView(text).toInt(&isIndex);
        if (isIndex && index >= 0 && index < count) return index;
        for (int i = 0; i < count; ++i)
            if (text == items[i]) return i;
        if (fault.isEmpty()) {
            QStringList allowed;
            for (int i = 0; i < count; ++i) allowed << QString::fromUtf8(items[i]);
            fault = QStringLiteral("“%1”列的“%2”未知，应为0至%3或%4")
                        .arg(layout.name(column), Q(text))
                        .arg(count - 1)
                        .arg(allowed.join(QStringLiteral("、")));
        }
        return fallback;
    };
    const auto maybeYesNo = [&](int column) -> std::optional<bool> {
        const std::string_view text = field(column);
        if (text.empty()) return std::nullopt;
        if (text == "是" || text == "1") return true;
        if (text == "否" || text == "0") return false;
        if (fault.isEmpty()) fault = QStringLiteral("“%1”列的“%2”应为是或否").arg(layout.name(column), Q(text));
        return std::nullopt;
    };
    const auto yesNo = [&](int column) { return maybeYesNo(column).value_or(true); };

    PageInputs read;
    read.precisionMode = precisionMode;
    read.pileNumber = std::string(field(PileNo));
    PileInput& pile = read.pile;
    const std::string_view section = field(Section);
    int kind = 0;
    for (int i = 0; i < 3; ++i)
        if (section == kSectionItems[i]) kind = i + 1;
    if (kind == 0) return QString::fromStdString(UnknownSectionText(section));
    pile.sectionType = static_cast<SectionType>(kind);
    const std::string size1 = number(Size1);
    std::string size2 = number(Size2);
    pile.d = pile.c = pile.a = pile.b = std::string();
    if (pile.sectionType == SectionType::Rectangle) {
        pile.a = size1;
        pile.b = size2;
    } else {
        // The window's second size field of a circular pile stands disabled at "0".
        if (pile.sectionType == SectionType::Circular && size2.empty()) size2 = std::string(1, '0');
        pile.d = size1;
        pile.c = size2;
    }
    pile.strengthMode = static_cast<StrengthMode>(choice(Strength, kStrengthItems, 1));
    pile.coefficientMode = static_cast<CoefficientMode>(choice(Coefficient, kCoefficientItems, 1));
    pile.interpolationBasis = static_cast<InterpolationBasis>(choice(Basis, kBasisItems, 0));
    pile.boredPile = yesNo(Bored);
    pile.reductionFactor = number(Factor);
    if (pile.reductionFactor.empty()) pile.reductionFactor = "0.70";
    pile.softRockExposed = yesNo(Soft);
    if (!fault.isEmpty()) return fault;

    // The optional columns: the load, read by the rule of the input page, and the
    // request of the depth search, whose step and minimum the search itself checks.
    ScheduleRow extra;
    if (const int column = layout.optional[OLoad]; column >= 0) {
        const std::string_view text = field(column);
        const LoadReading load = ReadLoad(text);
        if (load.state == LoadReading::State::Invalid) return QString::fromStdString(load.error);
        read.nk = std::string(text);
    }
    if (const int column = layout.optional[OSolve]; column >= 0) extra.solve = maybeYesNo(column);
    if (const int column = layout.optional[OStep]; column >= 0) extra.depthStep = number(column);
    if (const int column = layout.optional[OMinimum]; column >= 0) extra.minimumDepth = number(column);
    if (!fault.isEmpty()) return fault;

    const std::string_view countText = field(Layers);
    bool isCount = false;
    const int count = QByteArrayView(countText).toInt(&isCount);
    if (!isCount || count < 1 || count > kMaxLayers)
        return QStringLiteral("岩层数“%1”应为1至%2的整数").arg(Q(countText)).arg(kMaxLayers);
    if (count > groups) return QStringLiteral("岩层数为%1，但表头只有%2层的列").arg(count).arg(groups);
    pile.layers.assign(static_cast<std::size_t>(count), RockLayer());
    for (int k = 0; k < count; ++k) {
        RockLayer& layer = pile.layers[static_cast<std::size_t>(k)];
        const int base = layout.layerBase(k);
        layer.lr = number(base + GLr);
        layer.weathering = std::string(field(base + GWeathering));
        layer.integrityText = std::string(field(base + GIntegrity));
        layer.kv = number(base + GKv);
        layer.frk = number(base + GFrk);
        layer.c1Manual = number(base + GC1);
        layer.c2Manual = number(base + GC2);
        layer.qpaGiven = number(base + GQpa);
        layer.qraGiven = number(base + GQra);
    }
    if (!fault.isEmpty()) return fault;
    row.inputs = std::move(read);
    row.solve = extra.solve;
    row.depthStep = std::move(extra.depthStep);
    row.minimumDepth = std::move(extra.minimumDepth);
    return QString();
}

}  // namespace

QString ScheduleHeader(int layers)
{
    QStringList names;
    for (qsizetype i = 0; i < kFixedCount + qsizetype(layers) * kGroupSize; ++i) names << ColumnName(i);
    return names.join(QLatin1Char(','));
}

struct ScheduleReader::State {
    QString fileName;
    int precisionMode = 2;
    std::unique_ptr<QIODevice> device;
    QByteArray bytes;  // the bytes of a schedule given in memory
    QString error;

    // Reading pieces.
    QByteArray carry;  // bytes read after the last piece
    bool atEnd = false;
    enum class Encoding { Unknown, Utf8, Gbk } encoding = Encoding::Unknown;
    bool bom = false;
    std::vector<QChar> decoded;  // room for checking a piece as UTF-8

    // Reading records: the text read but not yet split (UTF-8), from `pos`.
    std::string text;
    std::size_t pos = 0;
    bool lastPiece = false;
    int line = 1;
    Record record;

    // The header.
    bool opened = false;
    qsizetype columns = 0;
    Layout layout;
    bool anyRow = false;

    QString file() const { return FileLabel(fileName); }

    // The next piece of whole lines. Returns false at the end of the file or when it
    // cannot be read (error set).
    bool nextPiece(QByteArray& piece)
    {
        qsizetype cut = 0;
        while (true) {
            if (carry.size() >= kPieceBytes) {
                cut = carry.lastIndexOf('\n') + 1;
                // A file with CR line ends only: after its last CR that is followed by
                // a byte (a CR as the very last byte may be the first of a CR LF).
                if (cut == 0) cut = carry.lastIndexOf('\r', carry.size() - 2) + 1;
            }
            if (cut > 0 || atEnd) break;
            const QByteArray more = device->read(kPieceBytes);
            if (more.isEmpty()) {
                if (!device->atEnd()) {
                    error = file() + QStringLiteral("无法读取：") + ReadFailureReason(fileName, errno, device->errorString());
                    return false;
                }
                atEnd = true;
            }
            carry += more;
        }
        if (carry.isEmpty()) return false;
        if (cut <= 0) cut = carry.size();
        piece = carry.left(cut);
        carry.remove(0, cut);
        return true;
    }

    bool validUtf8(const QByteArray& piece)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.resize(std::size_t(piece.size()) + 1);
        decoder.appendToBuffer(decoded.data(), piece);
        return !decoder.hasError();
    }

    // Adds a piece to the text, in UTF-8. The encoding is decided by the first piece
    // beyond ASCII, which both encodings read alike.
    bool addPiece(const QByteArray& piece)
    {
        if (encoding != Encoding::Gbk && IsAscii(piece)) {
            text.append(piece.constData(), std::size_t(piece.size()));
            return true;
        }
        if (encoding == Encoding::Unknown) encoding = validUtf8(piece) ? Encoding::Utf8 : Encoding::Gbk;
        if (encoding == Encoding::Utf8) {
            if (!validUtf8(piece)) {
                error = file() + (bom ? QStringLiteral("以UTF-8标记开头，但内容不是有效的UTF-8文本")
                                      : QStringLiteral("既不是UTF-8也不是GBK编码的文本"));
                return false;
            }
            text.append(piece.constData(), std::size_t(piece.size()));
            return true;
        }
        if (!GbkAvailable()) {
            error = file() + QStringLiteral("不是UTF-8文本，而本系统不支持GBK编码");
            return false;
        }
        QString decodedText;
        if (!DecodeGbk(piece, decodedText) || std::any_of(decodedText.cbegin(), decodedText.cend(), ForeignToGbk)) {
            error = file() + QStringLiteral("既不是UTF-8也不是GBK编码的文本");
            return false;
        }
        text += decodedText.toStdString();
        return true;
    }

    // The next record, blank records skipped. Returns false at the end, with error set
    // when the file could not be read or a quote is left open.
    bool nextRecord()
    {
        while (true) {
            switch (NextRecord(text, pos, lastPiece, line, record)) {
            case Step::Record:
                if (record.blank()) continue;
                return true;
            case Step::End:
                return false;
            case Step::OpenQuote:
                error = file() + QStringLiteral("第%1行起的引号没有闭合").arg(record.line);
                return false;
            case Step::NeedMore:
                break;
            }
            text.erase(0, pos);
            pos = 0;
            QByteArray piece;
            if (nextPiece(piece)) {
                if (!addPiece(piece)) return false;
            } else {
                if (!error.isEmpty()) return false;
                lastPiece = true;
            }
        }
    }

    bool open()
    {
        errno = 0;
        if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
            error = file() + QStringLiteral("无法打开：") + ReadFailureReason(fileName, errno, device->errorString());
            return false;
        }
        if (device->peek(kBom.size()) == kBom) {
            device->skip(kBom.size());
            bom = true;
            encoding = Encoding::Utf8;
        }
        if (!nextRecord()) {
            if (error.isEmpty()) error = file() + QStringLiteral("是空文件，没有表头行");
            return false;
        }
        // The header: the fixed columns, the optional ones it has, then whole layer
        // groups numbered from 1.
        const Record& header = record;
        columns = qsizetype(header.count);
        qsizetype i = 0;
        const auto wrongName = [&](const QString& name, const QString& expected) {
            error = file() + QStringLiteral("的表头第%1列为“%2”，应为“%3”（表头第一行须为：%4）")
                                 .arg(i + 1)
                                 .arg(name, expected, ScheduleHeader(1));
            return false;
        };
        for (; i < std::min<qsizetype>(columns, kFixedCount); ++i) {
            const QString name = Q(header.field(std::size_t(i)));
            if (name != ColumnName(i)) return wrongName(name, ColumnName(i));
        }
        for (; i < columns; ++i) {
            const std::string_view name = header.field(std::size_t(i));
            const auto* known = std::find(std::begin(kOptionalScheduleColumns), std::end(kOptionalScheduleColumns), name);
            if (known == std::end(kOptionalScheduleColumns)) break;
            int& column = layout.optional[known - std::begin(kOptionalScheduleColumns)];
            if (column >= 0) {
                error = file() + QStringLiteral("的表头有两个“%1”列（第%2列和第%3列）").arg(Q(name)).arg(column + 1).arg(i + 1);
                return false;
            }
            column = static_cast<int>(i);
            ++layout.offset;
        }
        const qsizetype layerColumns = columns - kFixedCount - layout.offset;
        layout.groups = static_cast<int>(layerColumns / kGroupSize);
        for (; i < std::min<qsizetype>(columns, kFixedCount + layout.offset + kMaxLayers * kGroupSize); ++i) {
            const QString name = Q(header.field(std::size_t(i)));
            if (name != layout.name(i)) return wrongName(name, layout.name(i));
        }
        if (layerColumns < kGroupSize || layerColumns % kGroupSize != 0 || layout.groups > kMaxLayers) {
            error = file() + QStringLiteral("的表头有%1列，应为%2列加每层%3列（1至%4层）")
                                 .arg(columns)
                                 .arg(kFixedCount + layout.offset)
                                 .arg(kGroupSize)
                                 .arg(kMaxLayers);
            return false;
        }
        opened = true;
        return true;
    }
};

ScheduleReader::ScheduleReader(const QString& path, int precisionMode) : state_(std::make_unique<State>())
{
    state_->fileName = path;
    state_->precisionMode = precisionMode;
    state_->device = std::make_unique<QFile>(path);
}

ScheduleReader::ScheduleReader(const QByteArray& bytes, const QString& fileName, int precisionMode)
    : state_(std::make_unique<State>())
{
    state_->fileName = fileName;
    state_->precisionMode = precisionMode;
    state_->bytes = bytes;
    state_->device = std::make_unique<QBuffer>(&state_->bytes);
}

ScheduleReader::~ScheduleReader() = default;

bool ScheduleReader::open(QString& error)
{
    if (!state_->open()) {
        error = state_->error;
        return false;
    }
    return true;
}

const QString& ScheduleReader::error() const { return state_->error; }

bool ScheduleReader::anyRow() const { return state_->anyRow; }

bool ScheduleReader::next(ScheduleRow& row)
{
    State& s = *state_;
    if (!s.opened || !s.error.isEmpty()) return false;
    if (!s.nextRecord()) {
        if (s.error.isEmpty() && !s.anyRow) s.error = s.file() + QStringLiteral("只有表头行，没有桩");
        return false;
    }
    s.anyRow = true;
    const Record& record = s.record;
    row = ScheduleRow();
    row.line = record.line;
    QString fault;
    if (qsizetype(record.count) != s.columns)
        fault = QStringLiteral("有%1列，表头有%2列").arg(record.count).arg(s.columns);
    else
        fault = ReadRow(record, s.layout, s.precisionMode, row);
    if (!fault.isEmpty()) {
        row.error = QStringLiteral("第%1行：%2").arg(record.line).arg(fault);
        // The pile keeps its name in the summary even when its row is refused.
        row.inputs.pileNumber = std::string(record.field(PileNo));
    }
    return true;
}

namespace {

bool ReadAllRows(ScheduleReader& reader, Schedule& schedule, QString& error)
{
    if (!reader.open(error)) return false;
    Schedule read;
    ScheduleRow row;
    while (reader.next(row)) read.rows.push_back(std::move(row));
    if (!reader.error().isEmpty()) {
        error = reader.error();
        return false;
    }
    schedule = std::move(read);
    return true;
}

}  // namespace

bool ParseSchedule(const QByteArray& bytes, const QString& fileName, int precisionMode,
                   Schedule& schedule, QString& error)
{
    ScheduleReader reader(bytes, fileName, precisionMode);
    return ReadAllRows(reader, schedule, error);
}

bool ReadSchedule(const QString& path, int precisionMode, Schedule& schedule, QString& error)
{
    ScheduleReader reader(path, precisionMode);
    return ReadAllRows(reader, schedule, error);
}

}  // namespace rockpile
