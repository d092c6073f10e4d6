#pragma once
#include <map>
#include <memory>
#include <vector>

#include "corvelle/affichage/RasterisationClip.h"
#include "corvelle/donnees/ElementLook.h"

class ClipAnim;
struct CachePicto;
struct DonneesInitialisation;

// The clips the start data and the cache block send once: effects by code,
// monsters by code, clothing elements by identifier, and the clip cache of
// cached references. The launcher carries these names. Loop thread only.
class RegistresClipsQOR {
public:
    struct InfoFX {
        std::shared_ptr<ClipAnim> clip;
        bool orientable = false, etirable = false;
        int decalageEtirement = 0, largeur = 0;
    };
    static inline std::map<int, InfoFX> indexFX;
    static inline std::map<int, std::shared_ptr<ClipAnim>> indexMonstre;
    static inline std::map<int, ElementLook> indexVetement;

    // A copy of the effect under that code. Before its first copy the effect
    // starts pre-rendering (over display frames) unless it is done or under way,
    // so that bursts draw as sprites. An unknown code logs "FX inconnu : " and
    // the code, and gives an empty clip.
    static std::shared_ptr<ClipAnim> recupFX(int code);

    // Files the start data's effects, monsters and clothing (an entry sent again
    // replaces the earlier one) and caches the clips that carry a cache code.
    // Returns the clips whose pictures the loading screen fetches.
    static std::vector<std::shared_ptr<ClipAnim>> enregistrer(const DonneesInitialisation& donnees);
    // Caches each clip of the block; a refused entry logs its code and why.
    static void enregistrerCache(const CachePicto& cache);

    // What pre-rendering draws with; without a renderer effects play unrendered.
    static void defApplication(const ApplicationClip& application) { application_ = application; }
    // Drops every clip and cached picture (they hold GPU textures): before the renderer goes.
    static void vider();

private:
    static inline ApplicationClip application_;
};
