/*
 * Plays the logo from loading to fade-out. creer fits the screen and requests the images; each one
 * that settles lowers a count, and the last asks for a frame in which surChargement lays out the
 * pieces and queues their tweens. From then on the tweens and the frame loop share two values: a
 * landing kicks conteneur_ aside and gives the moon a new target angle, while boucle damps the
 * first and eases toward the second. A deadline or a press leads to fin, even while images are
 * still loading.
 */
#include "client/interfaces/intro/AnimLogoNyxforge.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "platform/app/Clock.h"

using platform::gfx::Container;
using platform::gfx::Graphics;
using platform::gfx::Sprite;
using platform::gfx::Texture;

namespace {

// Read in parallel with LETTRES_X, so both need the same length. A letter is also its piece's key
// and file name: 'v' stands at x = 768 and loads v.png.
constexpr std::string_view LETTRES = "varnok";
constexpr float LETTRES_X[] = {768, 850, 932, 1014, 1096, 1178};
constexpr double DEUX_PI = 2 * std::numbers::pi;
// Far enough that the bars cover any window at any fit ratio.
constexpr float LOIN = 1e6f;

std::int64_t maintenant() { return AnimMath::horloge ? AnimMath::horloge() : platform::monotonicMs(); }

double angleAleatoire() {
    static std::mt19937 generateur{std::random_device{}()};
    return std::uniform_real_distribution<double>(-DEUX_PI, DEUX_PI)(generateur);
}

}  // namespace

// The clear window runs from (-100, -100) to (2020, 1180). The top and bottom bars reach LOIN past
// it on both sides and so cover the corners; the side bars only fill the height between them.
std::shared_ptr<Graphics> AnimLogoNyxforge::creerMasques() {
    constexpr float x0 = -100, y0 = -100, x1 = LARGEUR_DESIGN + 100, y1 = HAUTEUR_DESIGN + 100;
    auto masques = Graphics::create();
    masques->beginFill(0x000000);
    masques->drawRect(x0 - LOIN, y0 - LOIN, x1 - x0 + 2 * LOIN, LOIN);
    masques->drawRect(x0 - LOIN, y1, x1 - x0 + 2 * LOIN, LOIN);
    masques->drawRect(x0 - LOIN, y0, LOIN, y1 - y0);
    masques->drawRect(x1, y0, LOIN, y1 - y0);
    return masques;
}

std::shared_ptr<Graphics> AnimLogoNyxforge::creerFond() {
    auto fond = Graphics::create();
    fond->beginFill(0x000000).drawRect(-100, -100, LARGEUR_DESIGN + 200, HAUTEUR_DESIGN + 200);
    return fond;
}

// The smaller ratio wins, so the whole design area stays visible: 1280 x 1024 gives min(0.667,
// 0.948) = 0.667, a 1280 x 720 picture placed at (0, 152).
void AnimLogoNyxforge::ajuster(Container& ecran, int largeur, int hauteur) {
    const double ratio = std::min(largeur / double(LARGEUR_DESIGN), hauteur / double(HAUTEUR_DESIGN));
    ecran.setScale(float(ratio), float(ratio));
    ecran.setPosition(float((largeur - LARGEUR_DESIGN * ratio) / 2), float((hauteur - HAUTEUR_DESIGN * ratio) / 2));
}

std::shared_ptr<AnimLogoNyxforge> AnimLogoNyxforge::creer(const std::string&, int largeur, int hauteur,
                                                          std::function<void()> fonctionFin, ChargeurTexture chargeur,
                                                          platform::FrameTicker& ticker) {
    // A shared_ptr must own the logo before chargerImages runs, because that calls
    // shared_from_this, which would throw in the constructor. instance is weak and does not keep
    // the logo alive.
    auto logo = std::make_shared<AnimLogoNyxforge>(std::move(fonctionFin), ticker);
    instance = logo;
    logo->changerTaille(largeur, hauteur);
    logo->chargerImages(chargeur);
    return logo;
}

AnimLogoNyxforge::AnimLogoNyxforge(std::function<void()> fonctionFin, platform::FrameTicker& ticker)
    : fonctionFin_(std::move(fonctionFin)), ticker_(ticker), conteneur_(Container::create()) {
    // Added from back to front: the masks come last so that they hide pieces still outside the
    // widened design area.
    addChild(creerFond());
    addChild(conteneur_);
    addChild(creerMasques());
    rendreCliquable(*this, [this] { appui(); });
}

void AnimLogoNyxforge::rendreCliquable(Container& ecran, std::function<void()> appui) {
    ecran.setInteractive(true);
    ecran.setCursor("pointer");
    ecran.setHitArea(platform::gfx::Rectangle{-LOIN, -LOIN, 2 * LOIN, 2 * LOIN});
    ecran.on(platform::gfx::PointerEventType::Down, [appui = std::move(appui)](platform::gfx::PointerEvent& e) {
        e.stopPropagation();
        appui();
    });
}

void AnimLogoNyxforge::rendreInerte(Container& ecran) {
    ecran.setInteractive(false);
    ecran.setCursor("");
}

void AnimLogoNyxforge::changerTaille(int largeur, int hauteur) { ajuster(*this, largeur, hauteur); }

void AnimLogoNyxforge::chargerImages(const ChargeurTexture& chargeur) {
    std::vector<std::pair<std::string, std::string>> fichiers = {
        {"background", "background.png"}, {"logo", "head.png"}, {"moon", "moon.png"}, {"studios", "studios.png"}};
    for (char lettre : LETTRES) fichiers.emplace_back(std::string(1, lettre), std::string(1, lettre) + ".png");
    // Set in full (4 + 6 = 10) before the loop: a missing texture calls imageReglee at once, and a
    // count built up along the way could reach zero too early.
    imagesEnAttente_ = int(fichiers.size());
    const std::weak_ptr<AnimLogoNyxforge> moi = std::static_pointer_cast<AnimLogoNyxforge>(shared_from_this());
    for (const auto& [nom, fichier] : fichiers) {
        Texture texture = chargeur ? chargeur(ConfigQOR::RESSOURCE + "logo/" + fichier) : Texture{};
        textures_[nom] = texture;
        if (!texture.source()) {
            imageReglee();
            continue;
        }
        texture.source()->onSettled([moi](bool) {
            if (auto m = moi.lock()) m->imageReglee();
        });
    }
}

// A failed image counts as settled: its piece simply shows nothing. Pieces are
// placed on the next frame, so a screen whose images were already cached is attached by then.
void AnimLogoNyxforge::imageReglee() {
    if (--imagesEnAttente_ > 0) return;
    const std::weak_ptr<AnimLogoNyxforge> moi = std::static_pointer_cast<AnimLogoNyxforge>(shared_from_this());
    ticker_.requestFrame([moi](std::int64_t) {
        if (auto m = moi.lock()) m->surChargement();
    });
}

// Delays in ms: moon 0, letters 450 to 950 in steps of 100, studios 1800. A move lasts 500, so the
// last piece lands at 2300. The 6000 deadline counts from here, so slow loading does not shorten
// the show. Nothing is placed once the fade has begun.
void AnimLogoNyxforge::surChargement() {
    if (chargementFini_ || finEnCours_) return;
    chargementFini_ = true;
    ajouterMorceau("background", 958, 539);
    ajouterMorceau("logo", 958, 539);
    decalageAnim_ = 0;
    ajouterMorceauAnime("moon", 958, 310, true);
    lune_ = indexMorceau_["moon"].sprite.get();
    decalageAnim_ += 350;
    for (std::size_t i = 0; i < LETTRES.size(); ++i)
        ajouterMorceauAnime(std::string(1, LETTRES[i]), LETTRES_X[i], 852, true);
    decalageAnim_ += 750;
    ajouterMorceauAnime("studios", 958, 940, false);
    dateFinAuto_ = maintenant() + 6000;
    derniereBoucle_ = maintenant();
    demarrerBoucle();
}

void AnimLogoNyxforge::ajouterMorceau(const std::string& nom, float x, float y) {
    auto sprite = Sprite::create(textures_[nom]);
    sprite->setAnchor(0.5f, 0.5f);
    sprite->setPosition(x, y);
    conteneur_->addChild(sprite);
    indexMorceau_[nom] = {sprite, x, y};
}

void AnimLogoNyxforge::ajouterMorceauAnime(const std::string& nom, float x, float y, bool chute) {
    ajouterMorceau(nom, x, y);
    animerMorceau(indexMorceau_[nom], chute);
    decalageAnim_ += 100;
}

// The piece starts 1000 units above or below its place and p carries it there: a letter goes from
// -148 to 852 and is at 352 when p = 0.5. It stays hidden until the first step.
void AnimLogoNyxforge::animerMorceau(const Morceau& morceau, bool chute) {
    Sprite* sprite = morceau.sprite.get();
    const float x = morceau.x, cible = morceau.y, depart = chute ? cible - 1000 : cible + 1000;
    sprite->setVisible(false);
    sprite->setPosition(x, depart);
    // The piece lives inside this screen, so the raw pointers die with the tween's target.
    auto arrivee = [this, sprite, x, cible, depart, chute, secoue = false](double p) mutable {
        sprite->setVisible(true);
        sprite->setAlpha(float(p));
        sprite->setPosition(x, float(depart + (cible - depart) * p));
        // One kick per piece, at the first step past 90 % of the way; the mutable lambda keeps
        // secoue between steps.
        if (secoue || p <= 0.9) return;
        secoue = true;
        rotationRoue_ = angleAleatoire();
        conteneur_->setPosition(conteneur_->position().x, chute ? 30.f : -30.f);
    };
    AnimMath::animObjet(morceau.sprite, std::move(arrivee), 0, 1, 500, decalageAnim_)
        ->defMouvement(Mouvement::easeInExpo)
        ->boucleAuto();
}

void AnimLogoNyxforge::demarrerBoucle() { boucleEcran_.demarrer(*this, [this] { boucle(); }); }

void AnimLogoNyxforge::boucle() {
    const std::int64_t t = maintenant();
    if (!finEnCours_ && t > dateFinAuto_) fin();
    // Capped like the main loop's frame factor, so a stall cannot flip the decays' sign.
    const double delta = AccesJeuQOR::dureeImage(t - derniereBoucle_);
    derniereBoucle_ = t;
    // Closes 5 % of the gap per unit of delta. The target itself advances by 0.01, so the moon
    // keeps turning after the last landing.
    if (lune_) lune_->setRotation(float(lune_->rotation() + (rotationRoue_ - lune_->rotation()) * 0.05 * delta));
    rotationRoue_ += 0.01 * delta;
    // With delta = 1, a kick of 30 shrinks to 28.5 on the next frame and to about half in 14.
    const float amorti = float(1 - 0.05 * delta);
    conteneur_->setRotation(conteneur_->rotation() * amorti);
    conteneur_->setPosition(conteneur_->position().x * amorti, conteneur_->position().y * amorti);
}

void AnimLogoNyxforge::appui() {
    if (!cliquable_) return;
    rotationRoue_ = DEUX_PI;
    fin();
}

void AnimLogoNyxforge::fin() {
    if (finEnCours_) return;
    // Raised before the callback runs, so that a call back into fin, or the deadline test in
    // boucle, does not start a second fade.
    finEnCours_ = true;
    cliquable_ = false;
    rendreInerte(*this);
    const std::weak_ptr<AnimLogoNyxforge> moi = std::static_pointer_cast<AnimLogoNyxforge>(shared_from_this());
    AnimMath::animObjet(shared_from_this(), [this](double v) { setAlpha(float(v)); }, 1, 0, 2000)
        ->defMouvement(Mouvement::easeOutExpo)
        ->defFonctionFin([moi] {
            if (auto m = moi.lock()) m->removeFromParent();
        })
        ->boucleAuto();
    if (auto fonction = std::exchange(fonctionFin_, nullptr)) fonction();
}
