/*
 * Converts the full mobile record between wire and memory. lire and ecrire walk the same fields in
 * the same order and hand nested records to their own types; optional parts follow a presence
 * flag, lists a one-byte count. The fields particular to a kind stay out of both: lireSupplement
 * and ecrireSupplement handle them and rely on typeMobile being set already.
 */
#include "corvelle/donnees/DonneeMobile.h"

#include "corvelle/donnees/Flottant.h"
#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

DonneeMobile::Lumiere lireLumiere(ChaineOctet& flux) {
    DonneeMobile::Lumiere l;
    l.couleur = flux.l32s();
    l.rayon = flux.l16();
    // Bytes scaled down: 50 gives an alpha of 0.5, and below, 15 gives a ratio of 1.5.
    l.alpha = flux.l8() / 100.0;
    l.effet = flux.l8();
    l.forme = flux.l8();
    l.ratio = flux.l8() / 10.0;
    return l;
}

// There are two ways to none: a false flag, or a true flag followed by a weapon record of kind 0.
// Both give nullopt.
std::optional<DonneeArme> lireArme(ChaineOctet& flux) {
    if (!flux.lBool()) return std::nullopt;
    return DonneeArme::lire(flux);
}

// Kind 0 is no weapon: it travels as an absent one.
void ecrireArme(ChaineOctet& flux, const std::optional<DonneeArme>& arme) {
    // One test drives both the flag and the body, so a true flag has a full weapon record behind
    // it.
    const bool presente = arme && arme->type != 0;
    flux.eBool(presente);
    if (presente) arme->ecrire(flux);
}

}  // namespace

// The stream carries no field names or lengths, so one read added, dropped or moved shifts
// everything after it.
DonneeMobile DonneeMobile::lire(ChaineOctet& flux) {
    DonneeMobile m;
    m.typeMobile = flux.l8();
    m.identifiantMobile = flux.l32s();
    m.estStatique = flux.lBool();
    m.peutSubirCollisions = flux.lBool();
    m.apparitionAlpha = flux.lBool();
    m.disparitionAlpha = flux.lBool();
    m.estVersLaDroite = flux.lBool();
    m.nom = flux.lChaine();
    m.codeTitre = flux.l16();
    m.hauteurClipNom = flux.l16();
    m.largeurOmbre = flux.l16();
    m.coucheMonde = flux.l8();
    m.x = lireFlottantFini(flux, "mobile", "x");
    m.y = lireFlottantFini(flux, "mobile", "y");
    m.masque = flux.lBool();
    m.infoCommune = InfoCommuneElement::lire(flux);
    // A false flag leaves the optional empty, which is not the same as a light holding its default
    // values, and ecrire sends it as absent again.
    if (flux.lBool()) m.lumiere = lireLumiere(flux);
    if (flux.lBool()) m.clip = DonneeClipAnim::lire(flux);
    if (flux.lBool()) m.look = Look::lire(flux);
    for (int n = flux.l8(); n > 0; --n) m.listePosture.push_back(flux.lChaine());
    // Left hand first. Both records have the same shape, so swapping these two lines would
    // exchange the weapons without any error.
    m.armeGauche = lireArme(flux);
    m.armeDroite = lireArme(flux);
    for (int n = flux.l8(); n > 0; --n) {
        ClipInterne c;
        c.clip = DonneeClipAnim::lire(flux);
        c.decalageX = flux.l16s();
        c.decalageY = flux.l16s();
        // Kept as the raw byte, unlike the rotation of DonneeAplatMobile, which is converted to
        // radians.
        c.rotation = flux.l8();
        m.listeMobileInterne.push_back(std::move(c));
    }
    m.estUnAllie = flux.lBool();
    m.estUnEnnemi = flux.lBool();
    m.estEnCombat = flux.lBool();
    m.rayonInterne = flux.l16();
    m.porteeAttaque = flux.l8();
    m.codeBibliothequeSon = flux.l16();
    m.visibleUniquementEditeur = flux.lBool();
    m.joueurVisibleDerriere = flux.lBool();
    for (int n = flux.l8(); n > 0; --n) m.listeAplatMobile.push_back(DonneeAplatMobile::lire(flux));
    for (int n = flux.l8(); n > 0; --n) m.listeInteraction.push_back(flux.l8());
    return m;
}

void DonneeMobile::ecrire(ChaineOctet& flux) const {
    flux.e8(typeMobile).e32(identifiantMobile).eBool(estStatique).eBool(peutSubirCollisions);
    flux.eBool(apparitionAlpha).eBool(disparitionAlpha).eBool(estVersLaDroite).eChaine(nom);
    flux.e16(codeTitre).e16(hauteurClipNom).e16(largeurOmbre).e8(coucheMonde);
    ecrireFlottantFini(flux, x, "mobile", "x");
    ecrireFlottantFini(flux, y, "mobile", "y");
    flux.eBool(masque);
    infoCommune.ecrire(flux);
    flux.eBool(lumiere.has_value());
    if (lumiere) {
        // Undoes the divisions of lireLumiere: an alpha of 0.5 goes out as 50, and a ratio of 1.5
        // as 15.
        flux.e32(lumiere->couleur).e16(lumiere->rayon).e8(versEntier(lumiere->alpha, 100));
        flux.e8(lumiere->effet).e8(lumiere->forme).e8(versEntier(lumiere->ratio, 10));
    }
    flux.eBool(clip.has_value());
    if (clip) clip->ecrire(flux);
    flux.eBool(look.has_value());
    if (look) look->ecrire(flux);
    // The count has one byte, hence the bound of 255, here and for the lists below.
    flux.e8(compteBorne(listePosture.size(), 255, "postures"));
    for (const auto& p : listePosture) flux.eChaine(p);
    ecrireArme(flux, armeGauche);
    ecrireArme(flux, armeDroite);
    flux.e8(compteBorne(listeMobileInterne.size(), 255, "clips internes"));
    for (const auto& c : listeMobileInterne) {
        c.clip.ecrire(flux);
        flux.e16(c.decalageX).e16(c.decalageY).e8(c.rotation);
    }
    flux.eBool(estUnAllie).eBool(estUnEnnemi).eBool(estEnCombat);
    flux.e16(rayonInterne).e8(porteeAttaque).e16(codeBibliothequeSon);
    flux.eBool(visibleUniquementEditeur).eBool(joueurVisibleDerriere);
    flux.e8(compteBorne(listeAplatMobile.size(), 255, "aplats du mobile"));
    for (const auto& a : listeAplatMobile) a.ecrire(flux);
    flux.e8(compteBorne(listeInteraction.size(), 255, "interactions"));
    for (const int code : listeInteraction) flux.e8(code);
}

// Call it after lire, on the same object and stream. Kinds other than these two read nothing and
// leave supplement as it was.
void DonneeMobile::lireSupplement(ChaineOctet& flux) {
    if (typeMobile == TEMOIGNAGE) {
        supplement.codeTemoignage = flux.l8();
        supplement.delaiClignotement = flux.l32s();
        supplement.delaiClignotementRapide = flux.l32s();
    } else if (typeMobile == INTERVIEW) {
        supplement.codeTemoignage = flux.l8();
        supplement.rayonInterview = flux.l16();
    }
}

// The branches must match those of lireSupplement: testimony sends 1 + 4 + 4 = 9 bytes, interview
// 1 + 2 = 3, other kinds none.
void DonneeMobile::ecrireSupplement(ChaineOctet& flux) const {
    if (typeMobile == TEMOIGNAGE)
        flux.e8(supplement.codeTemoignage).e32(supplement.delaiClignotement).e32(supplement.delaiClignotementRapide);
    else if (typeMobile == INTERVIEW)
        flux.e8(supplement.codeTemoignage).e16(supplement.rayonInterview);
}
