// The byte reader's primitives, driven by the input itself: each step takes an
// operation byte, then reads with that primitive from the rest. Variable-length
// integers must come back unchanged when written and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "corvelle/reseau/ChaineOctet.h"

namespace {

void verifierRetour(std::uint32_t dynNS, std::int32_t dynS) {
    ChaineOctet ecrit;
    ecrit.eDynNS(dynNS).eDynS(dynS);
    ChaineOctet relu(std::vector<std::uint8_t>(ecrit.octets().begin(), ecrit.octets().end()));
    if (relu.lDynNS() != dynNS || relu.lDynS() != dynS) std::abort();
}

void etape(ChaineOctet& c, std::uint8_t op) {
    switch (op % 16) {
        case 0: c.lBool(); break;
        case 1: c.l8s(); break;
        case 2: c.l16s(); break;
        case 3: c.l32s(); break;
        case 4: c.l64s(); break;
        case 5: c.lFloat(); break;
        case 6: c.lChaine(); break;
        case 7: c.lChaine(c.l8()); break;
        case 8: verifierRetour(c.lDynNS(), 0); break;
        case 9: verifierRetour(0, c.lec()); break;
        case 10: c.lTableauOctets(); break;
        case 11: c.lTableauOctetsCompresse(); break;
        case 12: c.lTableauOctetsCompresse(c.l8()); break;
        case 13: { ChaineOctet sous = c.lChaineOctet(c.l8()); sous.lChaine(); } break;
        case 14: { std::string s; c.lChaine(s); } break;
        default: c.l8(); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t nOps = std::min<std::size_t>(data[0], size - 1);
    std::vector<std::uint8_t> octets(data + 1 + nOps, data + size);
    ChaineOctet c(std::move(octets));
    try {
        for (std::size_t i = 0; i < nOps; ++i) etape(c, data[1 + i]);
    } catch (const ErreurNyx&) {
    }
    return 0;
}
