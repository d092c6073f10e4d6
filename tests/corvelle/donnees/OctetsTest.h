#pragma once
// Golden vectors written as hex with texts spelled out, so that the expected
// bytes do not come from the writer under test.
#include <cstdint>
#include <string>
#include <vector>

#include "corvelle/reseau/ChaineOctet.h"

namespace octets {

using Octets = std::vector<std::uint8_t>;

inline Octets hex(const std::string& s) {
    Octets o;
    int moitie = -1;
    for (const char c : s) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (moitie < 0) moitie = v;
        else o.push_back(static_cast<std::uint8_t>(moitie << 4 | v)), moitie = -1;
    }
    return o;
}

// A text as the wire carries it: 16-bit length, then the bytes.
inline Octets texte(const std::string& s) {
    Octets o{static_cast<std::uint8_t>(s.size() >> 8), static_cast<std::uint8_t>(s.size())};
    o.insert(o.end(), s.begin(), s.end());
    return o;
}

inline Octets operator+(Octets a, const Octets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline ChaineOctet flux(const Octets& o) { return ChaineOctet(o); }

inline Octets ecrit(const ChaineOctet& c) { return {c.octets().begin(), c.octets().end()}; }

// What a record's writer makes of it.
template <class T>
Octets reecrit(const T& valeur) {
    ChaineOctet s;
    valeur.ecrire(s);
    return ecrit(s);
}

}  // namespace octets
