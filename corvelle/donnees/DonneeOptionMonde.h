#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ChaineOctet;

// The world options message's body: colours, light rectangles, water and the
// world's extra music.
struct DonneeOptionMonde {
    struct RectangleLumiere {
        std::int32_t x = 0, y = 0, largeur = 0, hauteur = 0;  // top-left corner and size, world units
        std::int32_t couleur = 0;                              // 0xRRGGBB
        int marge = 0;                                         // soft margin, world units
    };
    struct Musique {
        std::string lien;
        double volume = 1;
    };

    float apparitionX = 0, apparitionY = 0;  // spawn point, finite; unused by the client
    std::int32_t couleurFond = 0;
    std::int32_t lumiereMonde = 0x7F7F7F;
    std::vector<RectangleLumiere> rectanglesLumiereMonde;
    std::int32_t couleurCanopee = 0x4B3D0A;
    std::int32_t couleurEau = 0;
    std::array<int, 4> vitessesEau{};  // as sent; the water shader takes them negated
    // Entries as sent: a sound path, optionally "#" and a volume.
    std::vector<std::string> listeMusique;

    // Throws ErreurNyx on a truncated record, a non-finite spawn point, or a
    // rectangle count the message cannot hold.
    static DonneeOptionMonde lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;

    // An entry split on "#": the path, and the volume when the second part is
    // a finite decimal number (else 1).
    static Musique musique(std::string_view entree);
};
