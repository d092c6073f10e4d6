#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/interfaces/intro/BoucleEcran.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Texture.h"

// The studio logo: pieces fall (or rise) into place over a 1920 x 1080 design
// area fitted into the screen with black bars, the moon spins, and the whole
// fades out after 6 s or on a press. The end callback runs once, when the fade
// begins; the screen then removes itself from the scene. Time is AnimMath's clock.
// Loop thread only; the ticker must outlive the screen.
class AnimLogoNyxforge : public platform::gfx::Container {
public:
    // Returns a texture for a URL at once; it may still be loading.
    using ChargeurTexture = std::function<platform::gfx::Texture(const std::string& url)>;

    struct Morceau {
        std::shared_ptr<platform::gfx::Sprite> sprite;
        float x, y;  // design position
    };

    // Starts loading the pieces from ConfigQOR::RESSOURCE + "logo/". The folder
    // argument is kept for the launcher's call and not used.
    static std::shared_ptr<AnimLogoNyxforge> creer(const std::string& dossier, int largeur, int hauteur,
                                                   std::function<void()> fonctionFin, ChargeurTexture chargeur,
                                                   platform::FrameTicker& ticker);
    // The screen now playing, if any.
    static inline std::weak_ptr<AnimLogoNyxforge> instance;

    AnimLogoNyxforge(std::function<void()> fonctionFin, platform::FrameTicker& ticker);

    // Scales the design area into the screen, centred, with black bars.
    void changerTaille(int largeur, int hauteur);
    // A press on the logo (the pointer's press calls it): the moon spins a full turn and the logo ends.
    void appui();
    void fin();

    bool finEnCours() const { return finEnCours_; }
    bool estCliquable() const { return cliquable_; }
    const std::map<std::string, Morceau>& indexMorceau() const { return indexMorceau_; }
    const std::shared_ptr<platform::gfx::Container>& conteneur() const { return conteneur_; }
    double rotationRoue() const { return rotationRoue_; }
    std::int64_t dateFinAuto() const { return dateFinAuto_; }

    static constexpr float LARGEUR_DESIGN = 1920, HAUTEUR_DESIGN = 1080;
    // The front screens' black: everything outside the design area widened by
    // 100 on each side (drawn over the scene), and that widened area itself (under it).
    static std::shared_ptr<platform::gfx::Graphics> creerMasques();
    static std::shared_ptr<platform::gfx::Graphics> creerFond();
    // The whole screen answers a press (hand pointer) and keeps it from what lies below.
    static void rendreCliquable(platform::gfx::Container& ecran, std::function<void()> appui);
    static void rendreInerte(platform::gfx::Container& ecran);
    // Scale and position that fit the design area into a screen, centred.
    static void ajuster(platform::gfx::Container& ecran, int largeur, int hauteur);

private:
    void chargerImages(const ChargeurTexture& chargeur);
    void imageReglee();
    void surChargement();
    void ajouterMorceau(const std::string& nom, float x, float y);
    void ajouterMorceauAnime(const std::string& nom, float x, float y, bool chute);
    void animerMorceau(const Morceau& morceau, bool chute);
    void demarrerBoucle();
    void boucle();

    std::function<void()> fonctionFin_;
    platform::FrameTicker& ticker_;
    std::shared_ptr<platform::gfx::Container> conteneur_;
    std::map<std::string, platform::gfx::Texture> textures_;
    std::map<std::string, Morceau> indexMorceau_;
    platform::gfx::Sprite* lune_ = nullptr;  // in indexMorceau_
    int imagesEnAttente_ = 0;
    double rotationRoue_ = 0;
    double decalageAnim_ = 0;
    std::int64_t dateFinAuto_ = 0;
    std::int64_t derniereBoucle_ = 0;
    bool finEnCours_ = false;
    bool cliquable_ = true;
    bool chargementFini_ = false;
    BoucleEcran boucleEcran_{ticker_};
};
