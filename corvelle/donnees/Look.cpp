/*
 * Converts a creature's look to and from its record: a count of slots, then for each slot its
 * name, a count of pieces and three 16-bit fields per piece. Nothing in the record marks where a
 * field begins, so lire and ecrire must keep the same order and widths.
 */
#include "corvelle/donnees/Look.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

const std::vector<MorceauLook>* Look::morceaux(const std::string& emplacement) const {
    // A later slot of the same name replaces an earlier one, as a table by name would.
    for (auto e = emplacements.rbegin(); e != emplacements.rend(); ++e)
        if (e->first == emplacement) return &e->second;
    return nullptr;
}

Look Look::lire(ChaineOctet& flux) {
    Look look;
    for (int n = flux.l8(); n > 0; --n) {
        Emplacement e{flux.lChaine(), {}};
        for (int m = flux.l8(); m > 0; --m) {
            MorceauLook p;
            // The record names the slot once; each piece gets a copy here, and ecrire leaves it
            // out.
            p.nom = e.first;
            p.code = flux.l16();
            p.x = flux.l16s();
            p.y = flux.l16s();
            e.second.push_back(std::move(p));
        }
        look.emplacements.push_back(std::move(e));
    }
    return look;
}

void Look::ecrire(ChaineOctet& flux) const {
    flux.e8(compteBorne(emplacements.size(), 255, "emplacements"));
    for (const auto& [nom, morceaux] : emplacements) {
        flux.eChaine(nom).e8(compteBorne(morceaux.size(), 255, "morceaux"));
        for (const auto& p : morceaux) flux.e16(p.code).e16(p.x).e16(p.y);
    }
}
