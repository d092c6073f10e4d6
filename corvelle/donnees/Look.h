#pragma once
#include <string>
#include <utility>
#include <vector>

#include "corvelle/donnees/ElementLook.h"

class ChaineOctet;

// A creature's look: for each slot name, the pieces it shows, stacked in
// record order on the first piece's pivot.
struct Look {
    using Emplacement = std::pair<std::string, std::vector<MorceauLook>>;
    std::vector<Emplacement> emplacements;  // in record order

    // The pieces for a slot name; null when the look has none for it.
    const std::vector<MorceauLook>* morceaux(const std::string& emplacement) const;

    static Look lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
