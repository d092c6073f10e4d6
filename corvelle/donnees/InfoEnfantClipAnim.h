#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "corvelle/donnees/InfoSequence.h"

class ChaineOctet;

// A child track of a clip definition: what it shows (a definition name, "@" or
// "@+" and an image path, or "#" and a slot name), its optional anchor and its
// keyed sequences. Which sequence covers a frame is kept as disjoint ranges, so
// a sequence costs the same memory however many frames it spans; where
// sequences overlap, the one read later holds the frames it covers.
struct InfoEnfantClipAnim {
    std::string nom;
    bool aAncrage = false;
    int ancrageX = 0, ancrageY = 0;
    std::vector<InfoSequence> listeSequence;
    int index = 0;        // position in its definition: the drawing order
    int imageDepart = 0;  // first frame of its first sequence

    // The sequence covering a frame, or none.
    const InfoSequence* sequenceA(int image) const;
    // Appends a sequence read or built, linking the previous one when it interpolates.
    void ajouterSequence(InfoSequence sequence);

    static InfoEnfantClipAnim lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;

private:
    struct Plage {
        int fin;  // the range is [its key, fin)
        std::uint32_t sequence;
    };
    std::map<int, Plage> plages_;  // disjoint
    void couvrir(int debut, int fin, std::uint32_t sequence);
};
