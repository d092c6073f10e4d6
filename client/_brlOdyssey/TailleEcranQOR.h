#pragma once
#include <functional>

// The game's logical screen: the resize rule that turns the window's size into
// the size the scene is drawn at, and the pointer in those units. Static; loop
// thread only.
class TailleEcranQOR {
public:
    static inline int LARGEUR = 640, HAUTEUR = 480;
    static inline double DEMI_LARGEUR = 320, DEMI_HAUTEUR = 240;
    static inline double RATIO_LARGEUR = 1, RATIO_HAUTEUR = 1;
    static inline double SOURIS_X = 0, SOURIS_Y = 0;
    // Whether the canvas is shown at the window's height (stretched) or at its own size.
    static inline bool CANVAS_PLEINE_HAUTEUR = false;

    // Size the window reports when it cannot tell.
    static constexpr int LARGEUR_INCONNUE = 1600, HAUTEUR_INCONNUE = 900;

    // Told after every change of the logical size: the host's renderer (set by
    // the services scope), then the launcher's screens.
    static inline std::function<void(int largeur, int hauteur)> surChangementTaille;
    static inline std::function<void(int largeur, int hauteur)> surChangementTailleEcrans;

    // Applies the resize rule to a window of inner size w x h (0 or less: unknown).
    static void changerTailleFenetre(int w, int h);
    // Applies the rule only when the window's size differs from the logical size.
    static void redimensionnageFenetre(int w, int h);
};
