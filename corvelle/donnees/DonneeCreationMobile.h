#pragma once
#include "corvelle/donnees/DonneeCaracteristiqueMobile.h"
#include "corvelle/donnees/DonneeMobile.h"

class ChaineOctet;

// A new mobile's body: the record, the kind's fields and the speed. The
// local-player flag before it belongs to the message.
struct DonneeCreationMobile {
    DonneeMobile mobile;
    DonneeCaracteristiqueMobile caracteristique;

    static DonneeCreationMobile lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
