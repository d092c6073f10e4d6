#pragma once
#include <string>

class ChaineOctet;

// A ground quad that follows its mobile: a selection ring, a marker. The body
// of the add-quad message after the mobile identifier, and part of the mobile
// record.
struct DonneeAplatMobile {
    std::string image;  // content-server image path
    int identifiant = 0;                  // within the mobile
    int decalageX = 0, decalageY = 0;     // carried, not used for placing
    bool apparitionAlpha = false, disparitionAlpha = false;
    // Both in [0, 1]: a fraction of the texture; otherwise a pivot in pixels.
    double ancrageX = 0.5, ancrageY = 0.5;  // hundredths on the wire
    double echelleX = 1, echelleY = 1;      // hundredths on the wire, unsigned
    double rotation = 0;                    // radians about the vertical, thousandths on the wire

    static DonneeAplatMobile lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
