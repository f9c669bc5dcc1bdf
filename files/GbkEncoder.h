#pragma once
// GBK, the code page of the result files, both ways, on every platform Qt supports.
//
// Qt 6 itself converts to and from GBK only through ICU, which Qt builds for Windows
// commonly leave out. The conversions here go through QTextCodec of Qt's compatibility
// module (Qt5Compat), which carries its own GBK tables where Qt has no ICU and uses ICU
// where it has it.
//
// The encoder is fast enough for files of millions of lines. ASCII bytes are the same in
// GBK and pass through unchanged. Every other character is converted once, checked by
// decoding its bytes back (a best-fit substitute would pass the encoder silently), and
// its bytes are kept for the next time it comes. GBK has no shift states, so the bytes
// of a text are the bytes of its characters one after another: the result is exactly
// that of converting the whole text and checking the round trip. A character that GBK
// cannot hold is refused, the byte order mark U+FEFF included (it has no GBK bytes and
// is never dropped silently).
//
// An encoder keeps its own table of characters and is not shared between threads; each
// thread that converts text has its own.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace rockpile {

class GbkEncoder {
public:
    GbkEncoder();
    ~GbkEncoder();
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    // Whether the platform can convert to GBK at all.
    bool isValid() const { return valid_; }

    // Appends the GBK bytes of `utf8` to `out`. Returns false when a character of the
    // text cannot be held in GBK (or the text is not valid UTF-8); `out` then holds part
    // of the text and is to be dropped by the caller.
    bool append(std::string_view utf8, std::string& out);

private:
    // One entry per character below U+10000, in pages of 256 made when first needed:
    // 0 not yet seen, kUnencodable, kConvertEachTime, or the length (1..3) in the top
    // byte and the bytes below it, first byte highest.
    static constexpr std::uint32_t kUnencodable = 0xFFFFFFFFu;
    static constexpr std::uint32_t kConvertEachTime = 0xFFFFFFFEu;
    using Page = std::array<std::uint32_t, 256>;

    std::uint32_t lookUp(char32_t codePoint);

    std::array<std::unique_ptr<Page>, 256> pages_;
    bool valid_ = false;
};

// Whether this platform's Qt can convert to and from GBK.
bool GbkAvailable();

// Converts one character exactly (encoded, then decoded back and compared) and appends
// its bytes. False when GBK cannot hold it (a surrogate code unit alone included).
bool AppendGbkCharacter(char32_t codePoint, std::string& out);

// The GBK bytes of a whole text, checked the same way. False when a character of it
// cannot be held in GBK; `bytes` is then undefined.
bool EncodeGbk(QStringView text, QByteArray& bytes);

// The text of GBK bytes. False when the bytes are not GBK (a byte sequence that maps to
// no character); `text` then holds a substitute in its place.
bool DecodeGbk(QByteArrayView bytes, QString& text);

}  // namespace rockpile
