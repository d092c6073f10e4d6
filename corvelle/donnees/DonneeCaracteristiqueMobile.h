#pragma once

class ChaineOctet;

// The characteristics record: after the mobile record in the creation
// messages, after the identifier in the characteristics message.
struct DonneeCaracteristiqueMobile {
    int vitesseDeplacement = 0;  // world units per second

    static DonneeCaracteristiqueMobile lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
