#pragma once

class ChaineOctet;

// The special-effect message's body: a burst of effect carriers around a point.
struct DonneeEffetSpecial {
    static constexpr int RAFALE = 1;  // the one code that shows something

    int code = 0;
    int x = 0, y = 0;  // world units
    int rayon = 0;

    static DonneeEffetSpecial lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
