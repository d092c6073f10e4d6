#pragma once
#include <cstdint>
#include <vector>

class ChaineOctet;

// The world message's body: the clear colour and the collision segments. It
// starts a new world.
struct DonneeMonde {
    struct Segment {
        std::int32_t identifiant = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ends, world units
    };

    std::int32_t couleurFond = 0;  // 0xRRGGBB
    std::vector<Segment> segments;

    static DonneeMonde lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
