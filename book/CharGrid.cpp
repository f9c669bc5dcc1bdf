/*
 * Measures report text in fixed-width cells, one cell per byte the character takes in GBK, and
 * places each visible character of a line at the cell where it starts, so that columns line up as
 * they do in the report text. PlaceOnGrid walks the line's UTF-16 units, joining surrogate pairs,
 * and asks CellCount for each; WidestLine is the largest cell count over a list of lines.
 */
#include "book/CharGrid.h"

#include <QStringList>

#include "files/GbkEncoder.h"

#include <algorithm>
#include <array>

namespace rockpile::book {

int CellCount(char32_t codePoint)
{
    // ASCII takes one cell, and code points beyond the basic plane take two without any lookup.
    if (codePoint < 0x80) return 1;
    if (codePoint > 0xFFFF) return 2;
    // Converting costs more than looking up; the answers are kept per thread.
    thread_local std::array<signed char, 0x10000> cache{};
    // Zero means not yet asked, and every answer stored is 1 or 2, so each code point is converted
    // at most once per thread.
    signed char& known = cache[codePoint];
    if (known == 0) {
        std::string bytes;
        if (AppendGbkCharacter(codePoint, bytes) && bytes.size() >= 1 && bytes.size() <= 2)
            known = static_cast<signed char>(bytes.size());
        else
            known = codePoint >= 0x1000 ? 2 : 1;
    }
    return known;
}

GridLine PlaceOnGrid(const QString& line)
{
    GridLine out;
    out.chars.reserve(line.size());
    int cell = 0;
    for (qsizetype i = 0; i < line.size();) {
        char32_t cp = line.at(i).unicode();
        qsizetype units = 1;
        // A surrogate without its partner is measured as a unit on its own.
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
            units = 2;
        }
        const int cells = CellCount(cp);
        // Spaces take cells but are not stored; "a 中" places a at cell 0 and 中 at cell 2 with two
        // cells, four cells in all.
        if (cp != U' ') out.chars.push_back({line.mid(i, units), cell, cells});
        cell += cells;
        i += units;
    }
    out.cells = cell;
    return out;
}

int WidestLine(const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, PlaceOnGrid(line).cells);
    return widest;
}

}  // namespace rockpile::book
