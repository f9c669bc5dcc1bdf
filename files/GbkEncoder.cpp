#include "files/GbkEncoder.h"

#include <cstring>

#include <QTextCodec>

namespace rockpile {

namespace {

// The codec, looked up once; null where the platform has no GBK. Qt keeps its codecs
// for the life of the program, and a codec converts on any thread when every call
// brings its own state.
QTextCodec* Codec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("GBK");
    return codec;
}

// A state that converts the text as it is: a leading U+FEFF is a character to convert,
// not a byte order mark to drop or to add.
constexpr QTextCodec::ConversionFlags kExactly = QTextCodec::IgnoreHeader;

// The code point of the UTF-8 sequence at `p` and its length in bytes; length 0 for a
// malformed sequence (overlong forms, surrogates and values above U+10FFFF included).
struct Decoded {
    char32_t codePoint = 0;
    int length = 0;
};

Decoded DecodeUtf8(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    int length = 0;
    char32_t codePoint = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return {};
    }
    if (end - p < length) return {};
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0u) != 0x80u) return {};
        codePoint = (codePoint << 6) | (p[i] & 0x3Fu);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, length};
}

// The exact conversion of a text: its bytes, or false when GBK cannot hold it. Encoded
// and decoded back: the codec reports characters it has no bytes for, and the way back
// catches a best-fit substitute.
bool ConvertExactly(QStringView text, QByteArray& bytes)
{
    const QTextCodec* codec = Codec();
    if (!codec) return false;
    QTextCodec::ConverterState encoding(kExactly);
    bytes = codec->fromUnicode(text.data(), int(text.size()), &encoding);
    if (encoding.invalidChars != 0 || encoding.remainingChars != 0) return false;
    QTextCodec::ConverterState decoding(kExactly);
    const QString back = codec->toUnicode(bytes.constData(), int(bytes.size()), &decoding);
    return decoding.invalidChars == 0 && decoding.remainingChars == 0 && back == text;
}

// One character as UTF-16, without any conversion that would take U+FEFF for a byte
// order mark.
QString OneCharacter(char32_t codePoint)
{
    return QStringView(QChar::fromUcs4(codePoint)).toString();
}

// The exact conversion of a whole UTF-8 text, the same way.
bool ConvertTextExactly(std::string_view utf8, std::string& out)
{
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QByteArray bytes;
    if (!ConvertExactly(text, bytes)) return false;
    out.append(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

}  // namespace

bool GbkAvailable() { return Codec() != nullptr; }

bool EncodeGbk(QStringView text, QByteArray& bytes) { return ConvertExactly(text, bytes); }

bool DecodeGbk(QByteArrayView bytes, QString& text)
{
    const QTextCodec* codec = Codec();
    if (!codec) return false;
    QTextCodec::ConverterState state(kExactly);
    text = codec->toUnicode(bytes.data(), int(bytes.size()), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

GbkEncoder::GbkEncoder() : valid_(GbkAvailable()) {}

GbkEncoder::~GbkEncoder() = default;

bool AppendGbkCharacter(char32_t codePoint, std::string& out)
{
    if (codePoint > 0x10FFFF) return false;
    QByteArray bytes;
    // Every character GBK holds has bytes; one that converts to none (as U+FEFF would
    // where a converter drops it as a byte order mark) is refused.
    if (!ConvertExactly(OneCharacter(codePoint), bytes) || bytes.isEmpty()) return false;
    out.append(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

std::uint32_t GbkEncoder::lookUp(char32_t codePoint)
{
    std::unique_ptr<Page>& page = pages_[codePoint >> 8];
    if (!page) page = std::make_unique<Page>(Page{});
    std::uint32_t& entry = (*page)[codePoint & 0xFFu];
    if (entry != 0) return entry;
    std::string bytes;
    if (!AppendGbkCharacter(codePoint, bytes)) {
        entry = kUnencodable;
    } else if (bytes.size() > 3) {
        entry = kConvertEachTime;
    } else {
        std::uint32_t packed = std::uint32_t(bytes.size()) << 24;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            packed |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * (2 - i));
        entry = packed;
    }
    return entry;
}

bool GbkEncoder::append(std::string_view utf8, std::string& out)
{
    if (!valid_) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        // A run of ASCII bytes in one go, found eight bytes at a time.
        const auto* run = p;
        while (end - run >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, run, 8);
            if (word & 0x8080808080808080ull) break;
            run += 8;
        }
        while (run < end && *run < 0x80) ++run;
        if (run != p) {
            out.append(reinterpret_cast<const char*>(p), std::size_t(run - p));
            p = run;
            if (p == end) break;
        }
        // A character of three bytes in UTF-8 and two in GBK (the Chinese characters and
        // the signs of a report) already in the table: taken without a call. Overlong
        // forms and surrogates have no entry here and go the long way, which refuses them.
        if ((*p & 0xF0u) == 0xE0u && end - p >= 3 && (p[1] & 0xC0u) == 0x80u && (p[2] & 0xC0u) == 0x80u) {
            const char32_t codePoint = char32_t(*p & 0x0Fu) << 12 | char32_t(p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            const Page* page = codePoint >= 0x800 ? pages_[codePoint >> 8].get() : nullptr;
            const std::uint32_t entry = page ? (*page)[codePoint & 0xFFu] : 0;
            if (entry >> 24 == 2) {
                out += char((entry >> 16) & 0xFFu);
                out += char((entry >> 8) & 0xFFu);
                p += 3;
                continue;
            }
        }
        const Decoded decoded = DecodeUtf8(p, end);
        if (decoded.length == 0) {
            // Not UTF-8: the whole text the slow way, which fails as a whole conversion
            // would (the replacement character has no GBK bytes).
            return ConvertTextExactly(std::string_view(reinterpret_cast<const char*>(p), std::size_t(end - p)), out);
        }
        if (decoded.codePoint > 0xFFFF) {
            if (!AppendGbkCharacter(decoded.codePoint, out)) return false;
        } else {
            const std::uint32_t entry = lookUp(decoded.codePoint);
            if (entry == kUnencodable) return false;
            if (entry == kConvertEachTime) {
                if (!AppendGbkCharacter(decoded.codePoint, out)) return false;
            } else {
                const int length = int(entry >> 24);
                char bytes[3] = {char((entry >> 16) & 0xFFu), char((entry >> 8) & 0xFFu), char(entry & 0xFFu)};
                out.append(bytes, std::size_t(length));
            }
        }
        p += decoded.length;
    }
    return true;
}

}  // namespace rockpile
