/*
 * Reads and writes item records, each with two optional appearances, and the separate statistics
 * table. lire and ecrire leave stats alone: lireStats and ecrireStats have to be called for it.
 */
#include "corvelle/donnees/DonneeEquipement.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

std::optional<ApparenceEquipement> lireApparence(ChaineOctet& flux) {
    ApparenceEquipement a;
    a.code = flux.l16();
    // No piece count follows code 0, so the next field starts right after these two bytes.
    if (a.code == 0) return std::nullopt;
    for (int n = flux.l8(); n > 0; --n) {
        MorceauEquipement p;
        p.nom = flux.lChaine();
        p.dossier = flux.l16();
        p.x = flux.l16s();
        p.y = flux.l16s();
        a.morceaux.push_back(std::move(p));
    }
    return a;
}

void ecrireApparence(ChaineOctet& flux, const std::optional<ApparenceEquipement>& a) {
    // Code 0 is how the record says "none": a present appearance needs another.
    if (!a || a->code == 0) {
        flux.e16(0);
        return;
    }
    flux.e16(a->code).e8(compteBorne(a->morceaux.size(), 255, "morceaux"));
    for (const auto& p : a->morceaux) flux.eChaine(p.nom).e16(p.dossier).e16(p.x).e16(p.y);
}

}  // namespace

DonneeEquipement DonneeEquipement::lire(ChaineOctet& flux) {
    DonneeEquipement e;
    e.code = flux.l16();
    e.apparence = lireApparence(flux);
    e.apparenceSecondaire = lireApparence(flux);
    e.estUneArme = flux.lBool();
    // The weapon kind travels only behind a true flag; otherwise it keeps its default of 0.
    if (e.estUneArme) e.typeArme = flux.l8();
    return e;
}

void DonneeEquipement::ecrire(ChaineOctet& flux) const {
    flux.e16(code);
    ecrireApparence(flux, apparence);
    ecrireApparence(flux, apparenceSecondaire);
    flux.eBool(estUneArme);
    if (estUneArme) flux.e8(typeArme);
}

DonneeEquipement::Stats DonneeEquipement::lireStats(ChaineOctet& flux) {
    Stats stats;
    for (int n = flux.l8(); n > 0; --n) {
        auto& valeurs = stats[flux.l16()];
        // A code sent twice keeps its last list. Without this, values 5 and 6 followed by a second
        // entry holding 7 would give 5, 6, 7 instead of 7.
        valeurs.clear();
        for (int m = flux.l8(); m > 0; --m) valeurs.push_back(flux.l32s());
    }
    return stats;
}

void DonneeEquipement::ecrireStats(ChaineOctet& flux, const Stats& stats) {
    flux.e8(compteBorne(stats.size(), 255, "statistiques"));
    // The map yields ascending codes, so entries may leave in another order than they were read.
    for (const auto& [code, valeurs] : stats) {
        flux.e16(code).e8(compteBorne(valeurs.size(), 255, "valeurs"));
        for (const auto v : valeurs) flux.e32(v);
    }
}
