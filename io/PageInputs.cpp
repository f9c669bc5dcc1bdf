/*
 * Defines equality for the input page's data: rock layers, piles and whole page inputs compare
 * member by member, so two values are equal only when every typed text and choice matches.
 */
#include "io/PageInputs.h"

#include <tuple>

namespace rockpile {

bool operator==(const RockLayer& a, const RockLayer& b)
{
    const auto fields = [](const RockLayer& l) {
        return std::tie(l.lr, l.weathering, l.integrityText, l.kv, l.frk, l.c1Manual,
                        l.c2Manual, l.qpaGiven, l.qraGiven);
    };
    return fields(a) == fields(b);
}

bool operator==(const PileInput& a, const PileInput& b)
{
    const auto fields = [](const PileInput& p) {
        // The layers compare through the RockLayer operator above, so equal piles need the same
        // layer count and order; a member missing from this list is ignored by the comparison.
        return std::tie(p.sectionType, p.d, p.c, p.a, p.b, p.strengthMode, p.coefficientMode,
                        p.interpolationBasis, p.boredPile, p.reductionFactor,
                        p.softRockExposed, p.layers);
    };
    return fields(a) == fields(b);
}

bool PageInputs::operator==(const PageInputs& other) const
{
    return pileNumber == other.pileNumber && pile == other.pile &&
           precisionMode == other.precisionMode && nk == other.nk && project == other.project;
}

}  // namespace rockpile
