/*
 * Runs the illustrated intro from loading to the closing press. Once the last picture settles, the
 * next frame's surChargement builds the scene and starts several timers side by side: the fade-in
 * that releases the characters, the music and the logo's drop. Landings only set a displaced
 * position or a squashed scale; boucle pulls these back to rest on each frame, so no tween has to
 * undo them. Callbacks that may fire late hold the intro weakly, and finEnCours_ keeps them from
 * starting sounds or the scene after a press.
 */
#include "client/interfaces/intro/IntroQOR.h"

#include <cmath>
#include <utility>
#include <vector>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/TailleEcranQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/Clock.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"

using platform::gfx::ColorMatrixFilter;
using platform::gfx::Container;
using platform::gfx::Point;
using platform::gfx::Sprite;
using platform::gfx::Texture;

namespace {

std::int64_t maintenant() { return AnimMath::horloge ? AnimMath::horloge() : platform::monotonicMs(); }

// Moves a value the given share of the way to its target, scaled by the frame factor.
float rapprocher(float valeur, float cible, double part, double dureeImage) {
    // With part = 0.2, a value of 20 heading for 0 becomes 16 at a frame factor of 1 and 12 at 2.
    // It reaches the target at 5 and would overshoot beyond that.
    return float(valeur + (cible - valeur) * part * dureeImage);
}

// Picture keys, in the order they are drawn inside the character group.
const char* const ORDRE_PERSONNAGES[] = {"cuisto", "journaliste", "libellule", "botaniste", "guerrier"};

}  // namespace

std::shared_ptr<IntroQOR> IntroQOR::creer(std::function<void()> fonctionFin, ChargeurTexture chargeur,
                                          platform::FrameTicker& ticker) {
    auto intro = std::make_shared<IntroQOR>(std::move(fonctionFin), ticker);
    instance = intro;
    intro->changerTaille(TailleEcranQOR::LARGEUR, TailleEcranQOR::HAUTEUR);
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    MoteurSon::preparerCache("epee");
    MoteurSon::preparerCache("swoosh");
    intro->chargerImages(chargeur);
    return intro;
}

IntroQOR::IntroQOR(std::function<void()> fonctionFin, platform::FrameTicker& ticker)
    : fonctionFin_(std::move(fonctionFin)),
      ticker_(ticker),
      conteneur_(Container::create()),
      conteneurPerso_(Container::create()),
      fond_(Sprite::create()),
      herbe_(Sprite::create()),
      logo_(Sprite::create()) {
    addChild(AnimLogoNyxforge::creerFond());
    addChild(conteneur_);
    addChild(AnimLogoNyxforge::creerMasques());
    AnimLogoNyxforge::rendreCliquable(*this, [this] { appui(); });
    // Landing: 200 ms fade (or appearing at once) after a delay; then a 2.5 s glide.
    personnages_["guerrier"] = {Sprite::create(), {1335, 930}, {1335, 930}, {1310, 945}, 0, false, 1.2f, 1.2f, 20};
    // Read as: moves from (870, 970) to (880, 975) while fading in, then glides to (850, 995); no
    // delay; starts at scale 1.2 x 0.8, lands at 1.1 x 0.9 and pushes the group down by 8.
    personnages_["botaniste"] = {Sprite::create(), {870, 970}, {880, 975}, {850, 995}, 0, true, 1.2f, 1.1f, 8};
    personnages_["journaliste"] = {Sprite::create(), {1613, 745}, {1653, 695}, {1653, 735}, 100, true, 1, 1.1f, 6};
    personnages_["cuisto"] = {Sprite::create(), {585, 981}, {565, 976}, {535, 966}, 200, true, 1, 1.1f, 4};
    // Not faded, so it pops up in place after 500 ms. A landing scale of 1 and a shake of 0 mean
    // that atterrir leaves both alone.
    personnages_["libellule"] = {Sprite::create(), {640, 705}, {640, 705}, {600, 700}, 500, false, 1.2f, 1, 0};
}

void IntroQOR::changerTaille(int largeur, int hauteur) { AnimLogoNyxforge::ajuster(*this, largeur, hauteur); }

// Uses find rather than [], which would insert an empty character; an unknown name gives null.
std::shared_ptr<Sprite> IntroQOR::personnage(const std::string& nom) const {
    const auto it = personnages_.find(nom);
    return it == personnages_.end() ? nullptr : it->second.sprite;
}

float IntroQOR::luminosite(const Sprite& sprite) {
    for (const auto& filtre : sprite.filters())
        if (auto* matrice = dynamic_cast<const ColorMatrixFilter*>(filtre.get())) return matrice->matrix()[0];
    return 1;
}

// For callbacks, so that a pending one does not keep the intro alive. Needs an owning shared_ptr,
// hence not usable in the constructor.
std::weak_ptr<IntroQOR> IntroQOR::moi() { return std::static_pointer_cast<IntroQOR>(shared_from_this()); }

// Fills the sprites made by the constructor; the order here does not affect drawing, which
// placerPersonnages decides. The key "cuisto" goes with the file cuistot.png.
void IntroQOR::chargerImages(const ChargeurTexture& chargeur) {
    const std::string dossier = "interface/intro/";
    const std::vector<std::pair<Sprite*, std::string>> images = {
        {fond_.get(), AccesJeuQOR::recupImageDistance(dossier + "fond.jpg")},
        {herbe_.get(), AccesJeuQOR::recupImageDistance(dossier + "herbe.png")},
        {logo_.get(), ConfigQOR::RESSOURCE + "game_logo.png"},
        {personnages_["guerrier"].sprite.get(), AccesJeuQOR::recupImageDistance(dossier + "guerrier.png")},
        {personnages_["botaniste"].sprite.get(), AccesJeuQOR::recupImageDistance(dossier + "botaniste.png")},
        {personnages_["journaliste"].sprite.get(), AccesJeuQOR::recupImageDistance(dossier + "journaliste.png")},
        {personnages_["cuisto"].sprite.get(), AccesJeuQOR::recupImageDistance(dossier + "cuistot.png")},
        {personnages_["libellule"].sprite.get(), AccesJeuQOR::recupImageDistance(dossier + "libellule.png")},
    };
    // Must be complete before the loop, since a missing texture settles at once inside it.
    imagesEnAttente_ = int(images.size());
    const auto soi = moi();
    for (const auto& [sprite, url] : images) {
        Texture texture = chargeur ? chargeur(url) : Texture{};
        sprite->setTexture(texture);
        if (!texture.source()) {
            imageReglee();
            continue;
        }
        texture.source()->onSettled([soi](bool) {
            if (auto m = soi.lock()) m->imageReglee();
        });
    }
}

// A failed picture counts as settled and leaves its sprite empty. The scene is
// built on the next frame, so an intro whose pictures were cached is attached by then.
void IntroQOR::imageReglee() {
    if (--imagesEnAttente_ > 0) return;
    ticker_.requestFrame([soi = moi()](std::int64_t) {
        if (auto m = soi.lock()) m->surChargement();
    });
}

void IntroQOR::surChargement() {
    // The intro must have a parent by this frame, or no scene is built. A press during loading
    // also stops here.
    if (chargementFini_ || finEnCours_ || !parent()) return;
    chargementFini_ = true;
    musiqueSabre_ = MoteurSon::jouerEffet("sounds/intro", 0.7);
    placerPersonnages();
    conteneur_->setAlpha(0);
    const auto soi = moi();
    // An empty step with no duration makes a plain 2000 ms timer. It stays silent after a press,
    // because appui has started the music itself.
    AnimMath::animObjet(shared_from_this(), [](double) {}, 0, 1, 0, 2000)
        ->defFonctionFin([soi] {
            if (auto m = soi.lock(); m && !m->finEnCours_) AccesJeuQOR::lancerMusiqueIntro();
        })
        ->boucleAuto();
    // The characters begin when this fade ends, at 1500 ms. Their own delays set the order, not
    // the map's: guerrier lands at 1500, botaniste 1700, journaliste 1800, cuisto 1900, libellule
    // 2000.
    AnimMath::animObjet(conteneur_, [c = conteneur_.get()](double p) { c->setAlpha(float(p)); }, 0, 1, 1500)
        ->defMouvement(Mouvement::easeOutExpo)
        ->defFonctionFin([soi] {
            if (auto m = soi.lock())
                for (const auto& [nom, perso] : m->personnages_) m->animerPersonnage(nom);
        })
        ->boucleAuto();
    // Counted from the same start as the other timers, so the logo drops 1600 ms after the last
    // character has landed.
    AnimMath::animObjet(shared_from_this(), [](double) {}, 0, 1, 0, 3600)
        ->defFonctionFin([soi] {
            if (auto m = soi.lock()) m->animerLogo();
        })
        ->boucleAuto();
    derniereBoucle_ = maintenant();
    demarrerBoucle();
}

// Stacks background, characters and grass in one group, which the landings shake as a whole. The
// logo is added beside that group, in front of it, and so does not shake with it.
void IntroQOR::placerPersonnages() {
    fond_->setPosition(-100, -100);
    conteneurPerso_->addChild(fond_);
    // Matched by index with ORDRE_PERSONNAGES, so reordering one means reordering the other. The
    // pivot is the point placed at the character's position and the one its squash works around.
    const platform::gfx::Point pivots[] = {{331, 365}, {277, 389}, {0, 0}, {338, 402}, {538, 562}};
    for (std::size_t i = 0; i < std::size(ORDRE_PERSONNAGES); ++i) {
        const Personnage& perso = personnages_[ORDRE_PERSONNAGES[i]];
        perso.sprite->setPivot(pivots[i].x, pivots[i].y);
        perso.sprite->setPosition(perso.depart.x, perso.depart.y);
        // A fading character waits transparent and its tween raises the alpha; the others wait
        // hidden until atterrir shows them.
        if (perso.fondu) perso.sprite->setAlpha(0);
        else perso.sprite->setVisible(false);
        conteneurPerso_->addChild(perso.sprite);
    }
    personnages_["libellule"].sprite->setAnchor(0.5f, 1);
    herbe_->setPosition(-100, -100);
    conteneurPerso_->addChild(herbe_);
    conteneur_->addChild(conteneurPerso_);
    logo_->setAnchor(0.55f, 1);
    // Anchored by its bottom edge, the logo ends at y = -20, but the masks only begin above -100.
    // It must therefore be hidden too, or a strip would show.
    logo_->setPosition(960, -20);
    logo_->setVisible(false);
    conteneur_->addChild(logo_);
}

void IntroQOR::animerPersonnage(const std::string& nom) {
    const Personnage& perso = personnages_.at(nom);
    // The two scales add up to 2: 1.2 wide goes with 0.8 high. boucle starts easing this back at
    // once, even before the landing.
    if (perso.echelleDepart != 1) perso.sprite->setScale(perso.echelleDepart, 2 - perso.echelleDepart);
    auto atterrissage = [soi = moi(), nom] {
        if (auto m = soi.lock()) m->atterrir(nom);
    };
    if (!perso.fondu) {
        AnimMath::animObjet(perso.sprite, [](double) {}, 0, 1, 0, perso.decalage)
            ->defFonctionFin(std::move(atterrissage))
            ->boucleAuto();
        return;
    }
    Sprite* s = perso.sprite.get();
    const Point a = perso.depart, b = perso.atterrissage;
    auto arrivee = [s, a, b](double p) {
        s->setAlpha(float(p));
        s->setPosition(float(a.x + (b.x - a.x) * p), float(a.y + (b.y - a.y) * p));
    };
    AnimMath::animObjet(perso.sprite, std::move(arrivee), 0, 1, 200, perso.decalage)
        ->defMouvement(Mouvement::easeInExpo)
        ->defFonctionFin(std::move(atterrissage))
        ->boucleAuto();
}

void IntroQOR::atterrir(const std::string& nom) {
    const Personnage& perso = personnages_.at(nom);
    Sprite* s = perso.sprite.get();
    s->setVisible(true);
    if (perso.echelleAtterrissage != 1) s->setScale(perso.echelleAtterrissage, 2 - perso.echelleAtterrissage);
    // Sets only the height; boucle brings it back to 0, from 20 to 16 after one frame at factor 1.
    if (perso.secousse != 0) conteneurPerso_->setPosition(conteneurPerso_->position().x, perso.secousse);
    if (nom == "guerrier" && !finEnCours_) MoteurSon::jouerEffet("epee", 0.5);
    flash(perso.sprite);
    // The glide starts from the landing point. A character that does not fade has not moved before
    // this, so its depart and atterrissage must be equal or it would jump here.
    const Point a = perso.atterrissage, b = perso.finGlisse;
    auto glisse = [s, a, b](double p) {
        s->setPosition(float(a.x + (b.x - a.x) * p), float(a.y + (b.y - a.y) * p));
    };
    AnimMath::animObjet(perso.sprite, std::move(glisse), 0, 1, 2500)->defMouvement(Mouvement::easeOutExpo)->boucleAuto();
}

void IntroQOR::animerLogo() {
    logo_->setVisible(true);
    const auto soi = moi();
    // Ends at 460, the height boucle hovers around; change both together.
    AnimMath::animObjet(logo_, [l = logo_.get()](double y) { l->setPosition(l->position().x, float(y)); }, -20, 460,
                        400)
        ->defMouvement(Mouvement::easeInExpo)
        ->defFonctionFin([soi] {
            auto m = soi.lock();
            if (!m) return;
            m->flash(m->logo_);
            // From now on boucle sets the logo's height. The sine starts at 0, so the hover begins
            // at exactly 460 without a jump.
            m->debutFlottement_ = maintenant();
            for (const auto& [nom, perso] : m->personnages_) perso.sprite->setScale(1.05f, 0.95f);
            m->logo_->setScale(1.2f, 0.8f);
            m->conteneurPerso_->setPosition(m->conteneurPerso_->position().x, 20);
        })
        ->boucleAuto();
}

// A white flash fading back to normal colours, then the filter goes.
void IntroQOR::flash(const std::shared_ptr<Sprite>& sprite) {
    auto filtre = ColorMatrixFilter::create();
    sprite->setFilters({filtre});
    Sprite* s = sprite.get();
    // Brightness runs from 5 at p = 0 through 3 at p = 0.5 to 1, normal colours.
    AnimMath::animObjet(sprite, [filtre](double p) { filtre->brightness(float(5 - 4 * p)); }, 0, 1, 1000)
        ->defMouvement(Mouvement::easeOutExpo)
        ->defFonctionFin([s, filtre] {
            // Removes only its own filter: a newer flash on the same sprite has replaced it and
            // must keep running.
            if (!s->filters().empty() && s->filters().front() == filtre) s->setFilters({});
        })
        ->boucleAuto(true);
}

void IntroQOR::demarrerBoucle() { boucleEcran_.demarrer(*this, [this] { boucle(); }); }

void IntroQOR::boucle() {
    const std::int64_t t = maintenant();
    const double duree = AccesJeuQOR::dureeImage(t - derniereBoucle_);
    derniereBoucle_ = t;
    const Point p = conteneurPerso_->position();
    conteneurPerso_->setPosition(rapprocher(p.x, 0, 0.2, duree), rapprocher(p.y, 0, 0.2, duree));
    auto ressort = [duree](Sprite& s) {
        s.setScale(rapprocher(s.scale().x, 1, 0.2, duree), rapprocher(s.scale().y, 1, 0.2, duree));
    };
    ressort(*logo_);
    for (const auto& [nom, perso] : personnages_) ressort(*perso.sprite);
    // Swings between 450 and 470, one full wave taking 2 pi x 1500, about 9.4 s.
    if (debutFlottement_ >= 0)
        logo_->setPosition(logo_->position().x, float(460 + 10 * std::sin((t - debutFlottement_) / 1500.0)));
}

// The flags change before anything else, so a second press does nothing and pending timers see
// that the intro is ending. musiqueSabre_ is still null if the press comes before the scene is
// built.
void IntroQOR::appui() {
    if (!cliquable_) return;
    cliquable_ = false;
    finEnCours_ = true;
    AnimLogoNyxforge::rendreInerte(*this);
    const auto soi = moi();
    AnimMath::animObjet(shared_from_this(), [this](double v) { setAlpha(float(v)); }, 1, 0, 1000)
        ->defMouvement(Mouvement::easeOutExpo)
        ->defFonctionFin([soi] {
            if (auto m = soi.lock()) m->removeFromParent();
        })
        ->boucleAuto();
    if (musiqueSabre_) musiqueSabre_->stop(1000);
    AccesJeuQOR::lancerMusiqueIntro();
    if (auto fonction = std::exchange(fonctionFin_, nullptr)) fonction();
}
