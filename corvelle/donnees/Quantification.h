#pragma once
#include <cmath>
#include <cstdint>

// Records carry fractions as integers times a factor, truncated on writing. A
// value that came from a record (or through degrees and back) goes back to
// the integer it came from, although value x factor may land a hair below it
// in floating point. Values beyond 32 bits are clamped; the field's own width
// keeps its low bits.
inline std::int64_t versEntier(double valeur, double facteur) {
    const double produit = valeur * facteur;
    if (!std::isfinite(produit)) return 0;
    const double proche = std::nearbyint(produit);
    const double entier = std::fabs(produit - proche) < 1e-6 ? proche : std::trunc(produit);
    return static_cast<std::int64_t>(std::fmax(-2147483648.0, std::fmin(2147483647.0, entier)));
}

#include <string>

#include "corvelle/reseau/ErreurNyx.h"

// A count written in a field of limited width: more than it holds would make
// the record unreadable, so writing refuses.
inline std::size_t compteBorne(std::size_t n, std::size_t max, const char* quoi) {
    if (n > max) throw ErreurNyx(std::string("Trop d'éléments à écrire : ") + quoi + " (" + std::to_string(n) + ")");
    return n;
}
