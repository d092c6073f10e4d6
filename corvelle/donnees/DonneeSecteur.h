#pragma once
#include <vector>

#include "corvelle/donnees/DonneeAplat.h"
#include "corvelle/donnees/DonneeMobile.h"

class ChaineOctet;

// The sector data message's body: static flats and mobiles of an area. Its
// mobiles carry neither their kind's fields nor a speed.
struct DonneeSecteur {
    std::vector<DonneeAplat> aplats;
    std::vector<DonneeMobile> mobiles;

    static DonneeSecteur lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
