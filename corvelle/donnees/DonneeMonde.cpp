/*
 * Reads and writes the world's background colour, then a counted list of segments.
 */
#include "corvelle/donnees/DonneeMonde.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

DonneeMonde DonneeMonde::lire(ChaineOctet& flux) {
    DonneeMonde m;
    m.couleurFond = flux.l32s();
    // A 16-bit count, then 12 bytes a segment: a 32-bit identifier and four signed 16-bit
    // coordinates.
    for (int n = flux.l16(); n > 0; --n) {
        Segment s;
        s.identifiant = flux.l32s();
        s.x1 = flux.l16s();
        s.y1 = flux.l16s();
        s.x2 = flux.l16s();
        s.y2 = flux.l16s();
        m.segments.push_back(s);
    }
    return m;
}

void DonneeMonde::ecrire(ChaineOctet& flux) const {
    flux.e32(couleurFond).e16(compteBorne(segments.size(), 65535, "segments"));
    for (const auto& s : segments) flux.e32(s.identifiant).e16(s.x1).e16(s.y1).e16(s.x2).e16(s.y2);
}
