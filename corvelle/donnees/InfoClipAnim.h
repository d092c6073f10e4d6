#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "corvelle/donnees/InfoEnfantClipAnim.h"

class ChaineOctet;

// A clip definition of a timeline's library: its frames, labels and child
// tracks. Definitions are shared, read-only, by every clip made from them.
struct InfoClipAnim {
    bool clipPrincipal = false;
    std::string nom;
    int nbImage = 0;
    bool jouerEnBoucle = true;
    std::vector<std::pair<int, std::string>> etiquettes;  // in record order
    std::map<int, std::string> indexEtiquette;            // frame -> label (a later one wins)
    std::vector<InfoEnfantClipAnim> listeEnfant;

    int nbEqtiquette() const { return static_cast<int>(etiquettes.size()); }
    void ajouterEtiquette(int image, std::string texte);

    static InfoClipAnim lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
