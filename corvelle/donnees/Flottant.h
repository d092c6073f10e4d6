#pragma once
#include <cmath>
#include <string>

#include "corvelle/reseau/ChaineOctet.h"
#include "corvelle/reseau/ErreurNyx.h"

// A record's 32-bit float. NaN and infinities would poison positions far from
// where they came in, so a record holding one is refused whole, and a writer
// never sends one.
inline float lireFlottantFini(ChaineOctet& flux, const char* record, const char* champ) {
    const float v = flux.lFloat();
    if (!std::isfinite(v)) throw ErreurNyx(std::string("Nombre non fini : ") + record + "." + champ);
    return v;
}

inline void ecrireFlottantFini(ChaineOctet& flux, float v, const char* record, const char* champ) {
    if (!std::isfinite(v)) throw ErreurNyx(std::string("Nombre non fini : ") + record + "." + champ);
    flux.eFloat(v);
}
