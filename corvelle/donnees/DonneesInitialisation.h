#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/ElementLook.h"

class ChaineOctet;

// The start data (0x8000): the animation index, the effects and monsters with
// their clips, the sound index and the clothing elements. It travels as a
// 32-bit length and a zlib stream, from the server or the data file.
struct DonneesInitialisation {
    struct Effet {
        int identifiant = 0;
        std::string codeCache;  // non-empty: the clip goes into the cache too
        DonneeClipAnim clip;
        bool orientable = false, etirable = false;
        int decalageEtirement = 0, largeurEtirement = 0;  // when etirable
    };
    struct Monstre {
        int identifiant = 0;
        std::string codeCache;
        DonneeClipAnim clip;
    };

    std::map<int, std::string> indexAnimation;
    std::vector<Effet> effets;
    std::vector<Monstre> monstres;
    std::map<int, std::string> indexSon;
    std::vector<std::pair<int, ElementLook>> vetements;

    // The message body (length and zlib stream). Throws ErreurNyx on anything
    // truncated, corrupt or refused; nothing is kept then.
    static DonneesInitialisation lire(ChaineOctet& message);
    void ecrire(ChaineOctet& message) const;
    // The inflated block alone.
    static DonneesInitialisation lireBloc(ChaineOctet& bloc);
    void ecrireBloc(ChaineOctet& bloc) const;
};

// The clip cache block (0x8078): cache codes with clip records of their own
// length, so one bad record loses only itself.
struct CachePicto {
    struct Entree {
        std::string code;
        std::optional<DonneeClipAnim> clip;  // none when its record was refused
        std::string erreur;                  // why, then
    };
    std::vector<Entree> entrees;  // entries with an empty code are skipped

    // Throws ErreurNyx when the block itself is truncated or corrupt.
    static CachePicto lire(ChaineOctet& message);
    // Writes each clip's record under its code.
    static void ecrire(ChaineOctet& message, const std::vector<std::pair<std::string, DonneeClipAnim>>& clips);
};
