#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeAplatMobile.h"
#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/InfoCommuneElement.h"
#include "corvelle/donnees/Look.h"

class ChaineOctet;

// The mobile record: a player, monster, character, object or decor creature as
// the server sends it, in the creation messages and the sector data.
struct DonneeMobile {
    enum Type : std::uint8_t { JOUEUR = 1, TEMOIGNAGE = 10, MARMITE = 11, INTERVIEW = 12 };

    // The light of the mobile, as its light operation takes it.
    struct Lumiere {
        std::int32_t couleur = 0xFFFFFF;
        int rayon = 100;
        double alpha = 1;  // hundredths on the wire
        int effet = 0;     // 0 steady, 1 flicker, 2 pulse
        int forme = 0;     // picks the light picture
        double ratio = 1.5;  // tenths on the wire
    };
    // A clip placed on the creature (or the mobile) at an offset.
    struct ClipInterne {
        DonneeClipAnim clip;
        int decalageX = 0, decalageY = 0;
        int rotation = 0;  // angle byte
    };
    // The kind's own fields at the end of the record: testimony (10) and
    // interview (12) only. They travel only where the class is picked by kind.
    struct Supplement {
        int codeTemoignage = 0;
        std::int32_t delaiClignotement = 0, delaiClignotementRapide = 0;  // testimony; ms from now
        int rayonInterview = 0;                                           // interview; world units
    };

    int typeMobile = 0;
    std::int32_t identifiantMobile = 0;
    bool estStatique = false;
    bool peutSubirCollisions = false;
    bool apparitionAlpha = false, disparitionAlpha = false;
    bool estVersLaDroite = true;
    std::string nom;  // the part before the first "#" is shown
    int codeTitre = 0;
    int hauteurClipNom = 0;  // 0: 120
    int largeurOmbre = 0;    // 0: no shadow
    int coucheMonde = 0;
    float x = 0, y = 0;  // finite
    bool masque = false;
    InfoCommuneElement infoCommune;
    std::optional<Lumiere> lumiere;
    std::optional<DonneeClipAnim> clip;  // the creature
    std::optional<Look> look;
    std::vector<std::string> listePosture;
    std::optional<DonneeArme> armeGauche, armeDroite;  // a weapon of kind 0 travels as none
    std::vector<ClipInterne> listeMobileInterne;
    bool estUnAllie = false, estUnEnnemi = false;
    bool estEnCombat = false;
    int rayonInterne = 0;
    int porteeAttaque = 0;
    int codeBibliothequeSon = 0;  // 0: none
    bool visibleUniquementEditeur = false;
    bool joueurVisibleDerriere = false;
    std::vector<DonneeAplatMobile> listeAplatMobile;
    std::vector<int> listeInteraction;
    Supplement supplement;

    // The record without the kind's fields, as the sector data carries it.
    // Throws ErreurNyx on a truncated record or a non-finite position.
    static DonneeMobile lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
    // The kind's fields, after the record; nothing for kinds without any.
    void lireSupplement(ChaineOctet& flux);
    void ecrireSupplement(ChaineOctet& flux) const;
};
