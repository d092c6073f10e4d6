#pragma once
#include <functional>
#include <optional>

// Where the world shows a world point on the screen, for code outside the game
// that must aim at it (the host's scripted clicks). The world registers its
// projection while it exists and removes it when it goes; before that there is
// none. Loop thread only.
class ProjecteurMonde {
public:
    // Logical screen units, as the renderer draws.
    struct PointEcran {
        double x = 0, y = 0;
    };
    // Nothing when the world point is not on the screen.
    using Fonction = std::function<std::optional<PointEcran>(double x, double y)>;

    static void enregistrer(Fonction fonction) { fonction_ = std::move(fonction); }
    static void retirer() { fonction_ = nullptr; }
    // Empty while there is no world.
    static const Fonction& actuel() { return fonction_; }

private:
    static inline Fonction fonction_;
};
