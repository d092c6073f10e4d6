#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Son;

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

    // The looping intro music, from the end of the logo until login fades it out.
    static inline std::shared_ptr<Son> musiqueIntro;
    // Starts "sounds/intro" from the resource server at 0.7 in a loop, unless it is playing.
    static void lancerMusiqueIntro();
};
