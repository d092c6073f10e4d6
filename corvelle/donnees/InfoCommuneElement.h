#pragma once
#include <cstdint>
#include <optional>
#include <string>

class ChaineOctet;

// What flats and mobiles share: light kind, wind, mirror, rotation, an
// optional tint and an optional looped sound.
struct InfoCommuneElement {
    enum Lumiere : std::uint8_t { ORDINAIRE = 0, LUMIERE_LOCALE = 1, LUMIERE_GLOBALE = 2 };
    enum Vent : std::uint8_t { IMMOBILE = 0, BUISSON = 1, CANOPEE = 2 };

    int lumiere = ORDINAIRE;
    int typeVent = IMMOBILE;
    bool symetrie = false;  // mirrored horizontally
    int rotation = 0;       // angle byte, x pi/120 rad
    std::optional<std::int32_t> teinture;  // 0xRRGGBB
    double alpha = 1;                      // 0..1, travels only with a tint
    std::optional<std::string> sonBoucle;  // sound path looped while shown
    double volumeSon = 1;                  // 0..1, travels only with a looped sound

    static InfoCommuneElement lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
