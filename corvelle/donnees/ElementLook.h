#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ChaineOctet;

// One equipment piece shown in a slot: an image of the equipment library
// (code + "/" + slot name + ".png"), placed by its own pivot.
struct MorceauLook {
    std::string nom;  // slot name
    int code = 0;     // equipment number
    int x = 0, y = 0;
    int ordre = 0;    // carried with look elements; not used for drawing
};

// Pieces added over a creature's look: a worn weapon's appearance, a piece of
// clothing. Every piece takes the element's identifier as its code.
struct ElementLook {
    int identifiant = 0;
    int ordre = 0;
    std::vector<MorceauLook> listeMorceaux;

    static ElementLook lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
