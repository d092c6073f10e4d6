#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/interfaces/intro/BoucleEcran.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Texture.h"

class Son;

// The illustrated intro: the background and five characters land one after the
// other with a squash and a white flash, then the game logo drops and hovers,
// over the 1920 x 1080 design area fitted with black bars. It waits for a press,
// then fades out, runs its end callback and removes itself from the scene.
// Time is AnimMath's clock. Loop thread only; the ticker must outlive the screen.
class IntroQOR : public platform::gfx::Container {
public:
    using ChargeurTexture = std::function<platform::gfx::Texture(const std::string& url)>;

    // Fits itself to the logical size, prepares its sounds and starts loading its pictures.
    static std::shared_ptr<IntroQOR> creer(std::function<void()> fonctionFin, ChargeurTexture chargeur,
                                           platform::FrameTicker& ticker);
    static inline std::weak_ptr<IntroQOR> instance;

    IntroQOR(std::function<void()> fonctionFin, platform::FrameTicker& ticker);

    void changerTaille(int largeur, int hauteur);
    // A press anywhere on the intro (the pointer's press calls it) ends it.
    void appui();

    bool finEnCours() const { return finEnCours_; }
    bool estCliquable() const { return cliquable_; }
    const std::shared_ptr<platform::gfx::Container>& conteneur() const { return conteneur_; }
    const std::shared_ptr<platform::gfx::Container>& conteneurPerso() const { return conteneurPerso_; }
    const std::shared_ptr<platform::gfx::Sprite>& logo() const { return logo_; }
    // The five characters by name: "guerrier", "botaniste", "journaliste", "cuisto", "libellule".
    std::shared_ptr<platform::gfx::Sprite> personnage(const std::string& nom) const;
    const std::shared_ptr<Son>& musiqueSabre() const { return musiqueSabre_; }
    // Brightness of a sprite's landing flash: its colour-matrix filter's, 1 when none.
    static float luminosite(const platform::gfx::Sprite& sprite);

private:
    struct Personnage {
        std::shared_ptr<platform::gfx::Sprite> sprite;
        platform::gfx::Point depart, atterrissage, finGlisse;
        float decalage;      // ms before its landing starts
        bool fondu;          // fades in over 200 ms rather than appearing
        float echelleDepart; // horizontal squash at the start (vertical is 2 - it); 1 for none
        float echelleAtterrissage, secousse;
    };

    void chargerImages(const ChargeurTexture& chargeur);
    void imageReglee();
    void surChargement();
    void placerPersonnages();
    void animerPersonnage(const std::string& nom);
    void atterrir(const std::string& nom);
    void animerLogo();
    void flash(const std::shared_ptr<platform::gfx::Sprite>& sprite);
    void demarrerBoucle();
    void boucle();
    std::weak_ptr<IntroQOR> moi();

    std::function<void()> fonctionFin_;
    platform::FrameTicker& ticker_;
    std::shared_ptr<platform::gfx::Container> conteneur_, conteneurPerso_;
    std::shared_ptr<platform::gfx::Sprite> fond_, herbe_, logo_;
    std::map<std::string, Personnage> personnages_;
    std::shared_ptr<Son> musiqueSabre_;
    int imagesEnAttente_ = 0;
    std::int64_t derniereBoucle_ = 0;
    std::int64_t debutFlottement_ = -1;  // -1 until the logo hovers
    bool finEnCours_ = false;
    bool cliquable_ = true;
    bool chargementFini_ = false;
    BoucleEcran boucleEcran_{ticker_};
};
