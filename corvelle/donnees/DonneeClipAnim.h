#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "corvelle/donnees/InfoClipAnim.h"

class ChaineOctet;

// A timeline's library of clip definitions, shared by the timeline, its
// children and its copies. The first definition is the main one.
struct BibliothequeClip {
    std::vector<InfoClipAnim> listeInfoClip;
    std::map<std::string, std::size_t, std::less<>> parNom;  // a later definition of a name wins

    const InfoClipAnim* trouver(std::string_view nom) const;
    void ajouter(InfoClipAnim definition);
};

struct AnimationCreature;

// The clip record, as the server sends it and the editors write it: an image,
// a timeline of clip definitions, a creature of named animations, or a
// reference to a clip of the cache. It holds data only; the display classes
// build clips from it, the server and the content tool write it.
struct DonneeClipAnim {
    enum Type : std::uint8_t { IMAGE = 73, TIMELINE = 65, CREATURE = 67, REFERENCE = 35 };

    std::uint8_t typeClipCode = IMAGE;  // any other code: an empty clip
    // Image: "@" + path, or "@+" + path (the miscellaneous base).
    std::string codeAffichage;
    bool aAncrage = false;
    double ancrageX = 0, ancrageY = 0;
    // Timeline and creature: the path prefix of their images.
    bool aSource = false;
    std::string sourceLocale;
    bool jouerEnBoucle = true;                          // timeline
    std::shared_ptr<const BibliothequeClip> bibliotheque;  // timeline
    std::vector<AnimationCreature> animations;          // creature, in the order added
    std::string codeCache;                              // cached reference

    // "I", "A", "C", or empty for a reference or an unknown kind.
    std::string typeClip() const;

    // Nesting deeper than this (creatures inside creatures) is refused.
    static constexpr int PROFONDEUR_MAX = 8;
    // Definitions showing definitions, nested deeper than this, are refused too.
    static constexpr std::size_t PROFONDEUR_MAX_DEFINITIONS = 32;
    // A definition that would make more clips than this, shown whole, is
    // refused too: a few bytes of tracks naming tracks must not fill memory.
    static constexpr std::size_t CLIPS_DEPLIES_MAX = 100000;

    // Reads a clip record (a 16-bit prefix, then the body). Throws ErreurNyx on
    // a truncated record, one nested too deep, or a library whose definitions
    // contain themselves; nothing is kept then.
    static DonneeClipAnim lire(ChaineOctet& flux);
    static DonneeClipAnim lireCorps(ChaineOctet& flux, int profondeur = 0);
    // Writes the prefix 0xFFFF and the body; "Type clip inconnu : " for a kind
    // that has no record form.
    void ecrire(ChaineOctet& flux) const;
    void ecrireCorps(ChaineOctet& flux) const;

    // The editors' one-line text form ("I#...", "A#{...}", "C#...").
    std::string texte() const;
    // Throws ErreurNyx ("Type anim inconnu : " and the letter, bad JSON,
    // non-finite numbers, nesting too deep, cycles).
    static DonneeClipAnim lireTexte(std::string_view texte, int profondeur = 0);

    // Refuses a library where a definition shows itself, directly or through
    // others, where definitions nest deeper than PROFONDEUR_MAX_DEFINITIONS,
    // or where one would make more than CLIPS_DEPLIES_MAX clips.
    static void verifierCycles(const BibliothequeClip& bibliotheque);
};

struct AnimationCreature {
    std::string nom;
    DonneeClipAnim clip;
};
