#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Son;
class I_Element;
class MsgNyx;

// The launcher's screen geometry: the logical size the renderer draws at, its
// ratios to the window, the resize rule and the frame factor. The rest of the
// launcher (connection, screens, registries) builds on these statics.
class BRLOdyssey {
public:
    static inline int LARGEUR = 640, HAUTEUR = 480;
    static inline double DEMI_LARGEUR = 320, DEMI_HAUTEUR = 240;
    static inline double RATIO_LARGEUR = 1, RATIO_HAUTEUR = 1;
    static inline double SOURIS_X = 0, SOURIS_Y = 0;
    // Whether the canvas is shown at the window's height (stretched) or at its own size.
    static inline bool CANVAS_PLEINE_HAUTEUR = false;

    // Size the window reports when it cannot tell.
    static constexpr int LARGEUR_INCONNUE = 1600, HAUTEUR_INCONNUE = 900;

    // Told after every change of the logical size (renderer, world, intro, skill bar).
    static inline std::function<void(int largeur, int hauteur)> surChangementTaille;

    // Applies the resize rule to a window of inner size w x h (0 or less: unknown).
    static void changerTailleFenetre(int w, int h);
    // Applies the rule only when the window's size differs from the logical size.
    static void redimensionnageFenetre(int w, int h);

    // Frame length in sixtieths of a second, capped at 5 so a stall does not jump.
    static double dureeImage(std::int64_t tempsEcoule);

    // Content server URL of a relative path, versioned so a new client bypasses caches.
    static std::string recupImageDistance(const std::string& chemin);

    // Sets the element's stacking order to the layer number and appends it to
    // the interface layer over the scene (Brindle::coucheInterface).
    static void ajouterInterface(const std::shared_ptr<I_Element>& element, int couche = 0);
    // Appends the element to the page body, above the interface layer. Both keep
    // only the node: the caller keeps the element alive (screens are single instances).
    static void ajouterAuCorps(const std::shared_ptr<I_Element>& element);
    // Sends through the game's connection; dropped (logged) when there is none or it is closed.
    static void envoyer(const MsgNyx& msg);

    // The looping intro music, from the end of the logo until login fades it out.
    static inline std::shared_ptr<Son> musiqueIntro;
    // Starts "sounds/intro" from the resource server at 0.7 in a loop, unless it is playing.
    static void lancerMusiqueIntro();
};
