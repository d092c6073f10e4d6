/*
 * Reads and writes the profile and stable records, handing clips, looks, weapons and items to
 * their own types on the same stream. Fields have no markers, so each lire and its ecrire must
 * change together. Optional parts differ: the pet's clip follows a presence flag, while each
 * weapon slot is filled even when empty. Lists are led by counts of 8, 16 or 32 bits.
 */
#include "corvelle/donnees/DonneeProfilJoueur.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

// The reader calls DonneeArme::lire once per hand with no flag before it, so an empty hand must
// still put its own "none" form in the stream. Skipping it would shift every later field.
void ecrireArme(ChaineOctet& flux, const std::optional<DonneeArme>& arme) {
    if (arme) arme->ecrire(flux);
    else DonneeArme::ecrireAucune(flux);
}

}  // namespace

DonneeProfilJoueur DonneeProfilJoueur::lire(ChaineOctet& flux) {
    DonneeProfilJoueur p;
    p.localPlayer = flux.lBool();
    p.modificationPossible = flux.lBool();
    p.nom = flux.lChaine();
    p.playerId = flux.l32s();
    p.maquillage = flux.lBool();
    p.clip = DonneeClipAnim::lire(flux);
    p.look = Look::lire(flux);
    p.armeDroite = DonneeArme::lire(flux);
    p.armeGauche = DonneeArme::lire(flux);
    for (int n = flux.l8(); n > 0; --n) {
        // The slot is read in its own statement because the order in which a call's arguments are
        // evaluated isn't fixed; inside emplace_back the item could be read before its slot.
        const int slot = flux.l8();
        p.equipements.emplace_back(slot, DonneeEquipement::lire(flux));
    }
    p.peutChangerEquipements = flux.lBool();
    if (flux.lBool()) p.familier = DonneeClipAnim::lire(flux);
    p.fond = flux.l16();
    p.metierPrincipal = flux.l16();
    p.metierSecondaire = flux.l16();
    p.dateInscription = flux.l32s();
    p.genre = flux.l8();
    p.tribu = flux.lChaine();
    p.niveau = flux.l16();
    p.nombreFamiliers = flux.l8();
    p.titreEnCours = flux.l16();
    // Titles are added one by one as they are read, so the count alone reserves no memory.
    for (int n = flux.l16(); n > 0; --n) p.titres.push_back(flux.l16());
    return p;
}

void DonneeProfilJoueur::ecrire(ChaineOctet& flux) const {
    flux.eBool(localPlayer).eBool(modificationPossible).eChaine(nom).e32(playerId).eBool(maquillage);
    clip.ecrire(flux);
    look.ecrire(flux);
    ecrireArme(flux, armeDroite);
    ecrireArme(flux, armeGauche);
    flux.e8(compteBorne(equipements.size(), 255, "équipements"));
    for (const auto& [slot, item] : equipements) {
        flux.e8(slot);
        item.ecrire(flux);
    }
    flux.eBool(peutChangerEquipements).eBool(familier.has_value());
    if (familier) familier->ecrire(flux);
    flux.e16(fond).e16(metierPrincipal).e16(metierSecondaire).e32(dateInscription).e8(genre).eChaine(tribu);
    flux.e16(niveau).e8(nombreFamiliers).e16(titreEnCours).e16(compteBorne(titres.size(), 65535, "titres"));
    for (const int t : titres) flux.e16(t);
}

// Each pet's code, name and clip come together, pet after pet.
DonneeEcurie DonneeEcurie::lire(ChaineOctet& flux) {
    DonneeEcurie e;
    const std::int32_t n = flux.l32s();
    // A pet takes 6 bytes at least (code, empty name, clip prefix and kind): a
    // count beyond what is left cannot be true. Pets are added as they are
    // read, so a false count sizes nothing.
    if (n < 0 || static_cast<std::size_t>(n) > flux.restant() / 6) throw ErreurNyx(DEPASSEMENT_TAMPON);
    for (std::int32_t i = 0; i < n; ++i) {
        Familier f;
        f.codeMonstre = flux.l8();
        f.nom = flux.lChaine();
        f.clip = DonneeClipAnim::lire(flux);
        e.familiers.push_back(std::move(f));
    }
    // This refers to a position in the list just read. It isn't checked here, since a value
    // outside the list means that no pet is out.
    e.familierEnCours = flux.l16();
    return e;
}

void DonneeEcurie::ecrire(ChaineOctet& flux) const {
    flux.e32(familiers.size());
    for (const auto& f : familiers) {
        flux.e8(f.codeMonstre).eChaine(f.nom);
        f.clip.ecrire(flux);
    }
    flux.e16(familierEnCours);
}
