/*
 * Draws one joke into a small scene view and animates it with timers on the loop given to
 * demarrer. pulser rescales the text from the time elapsed, and redessiner rebuilds it from
 * source_ when it has a shuffled part. The timers capture this, so arreter, also called by the
 * destructor, must cancel them before the object goes.
 */
#include "client/interfaces/login/TexteSplashQOR.h"

#include <cmath>
#include <numbers>

#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "platform/gfx/scene/Text.h"

namespace {

constexpr std::string_view DEBUT = "&k", FIN = "&r";

char auHasard(char c, std::mt19937& alea) {
    auto tirer = [&alea](char premier, int n) {
        // The distribution includes both bounds, hence n - 1: 26 draws 0 to 25, so 'A' to 'Z'.
        return char(premier + std::uniform_int_distribution<int>(0, n - 1)(alea));
    };
    if (c >= 'A' && c <= 'Z') return tirer('A', 26);
    if (c >= 'a' && c <= 'z') return tirer('a', 26);
    if (c >= '0' && c <= '9') return tirer('0', 10);
    // Spaces, punctuation and the bytes of non-ASCII UTF-8 characters pass unchanged, which keeps
    // the text valid.
    return c;
}

platform::gfx::TextStyle styleSplash() {
    platform::gfx::TextStyle style;
    style.fontFamily = {"Verdana", "DejaVu Sans"};
    style.fontSize = 22;  // 1.1em of the page's 20 px
    style.fontWeight = 700;
    style.fill = 0xFFFF00;
    style.dropShadow = true;
    style.dropShadowColor = 0x000000;
    style.dropShadowAngle = std::numbers::pi_v<float> / 4;  // 2 px right, 2 px down
    style.dropShadowDistance = 2 * std::numbers::sqrt2_v<float>;
    style.dropShadowBlur = 0;
    style.align = platform::text::Align::Center;
    return style;
}

}  // namespace

const std::vector<std::string>& TexteSplashQOR::textes() {
    static const std::vector<std::string> liste = {
        "Made with 1% cheese!",
        "LAB RATS EVERYWHERE!!!",
        "Now 42% more squeaky!",
        "Powered by &ksecret&r sunflower seeds!",
        "Tail sold separately.",
        "Warning: may contain tiny swords!",
        "Burrow deeper!",
    };
    return liste;
}

// "by &ksecret&r sun" gives "by ", six random lowercase letters, then " sun": the markers are
// skipped and the length of the word is kept.
std::string TexteSplashQOR::brouiller(std::string_view texte, std::mt19937& alea) {
    std::string resultat;
    resultat.reserve(texte.size());
    bool brouille = false;
    for (std::size_t i = 0; i < texte.size();) {
        if (texte.substr(i, DEBUT.size()) == DEBUT) {
            brouille = true;
            i += DEBUT.size();
        } else if (texte.substr(i, FIN.size()) == FIN) {
            brouille = false;
            i += FIN.size();
        } else {
            resultat += brouille ? auHasard(texte[i], alea) : texte[i];
            ++i;
        }
    }
    return resultat;
}

// Swings between 0.92 and 1.08, with a full cycle of about 1885 ms (600 x pi): 0 ms gives 1, and
// about 471 ms gives 1.08.
double TexteSplashQOR::echelle(std::int64_t ecoule) { return 1 + 0.08 * std::sin(double(ecoule) / 300); }

TexteSplashQOR::TexteSplashQOR(std::string texte)
    : source_(std::move(texte)), element_(std::make_shared<I_ImagePixi>(LARGEUR, HAUTEUR)) {
    if (source_.empty())
        source_ = textes()[std::uniform_int_distribution<std::size_t>(0, textes().size() - 1)(alea_)];
    texte_ = platform::gfx::Text::create(brouiller(source_, alea_), styleSplash());
    // Anchored at its middle and placed at the middle of the view (240, 100), the text turns and
    // swells around its own centre.
    texte_->setAnchor(0.5f, 0.5f);
    texte_->setPosition(LARGEUR / 2.f, HAUTEUR / 2.f);
    texte_->setRotation(-20 * std::numbers::pi_v<float> / 180);
    element_->defCSS({{"position", "relative"}, {"top", "-25%"}, {"left", "25%"}, {"flex-shrink", "0"}});
    placerDansVue();
}

TexteSplashQOR::~TexteSplashQOR() { arreter(); }

// The view drops its scene once it has left the page: a new one takes the text back.
void TexteSplashQOR::placerDansVue() {
    if (!element_->appPixi) element_->creerAppPixi();
    // The text is owned here, so it outlives a dropped scene; comparing the parent avoids adding
    // it twice to the same one.
    if (texte_->parent() != element_->scene.get()) element_->scene->addChild(texte_);
}

void TexteSplashQOR::demarrer(platform::EventLoop& boucle) {
    // Without this, a second start would overwrite the timer ids, and the earlier timers could no
    // longer be cleared.
    arreter();
    placerDansVue();
    boucle_ = &boucle;
    debut_ = boucle.nowMs();
    pulsation_ = boucle.setInterval(PERIODE_PULSATION_MS, [this] { pulser(); });
    // A text without a marker would be redrawn identically every 50 ms, so it gets no second
    // timer.
    if (source_.find(DEBUT) != std::string::npos)
        brouillage_ = boucle.setInterval(PERIODE_BROUILLAGE_MS, [this] { redessiner(); });
}

void TexteSplashQOR::arreter() {
    // A null loop means already stopped, so repeated calls do nothing.
    if (!boucle_) return;
    // The page's loop may be gone already (the page is let go at exit): its timers went with it.
    if (boucle_ == Brindle::boucle) {
        boucle_->clearTimer(pulsation_);
        if (brouillage_) boucle_->clearTimer(brouillage_);
    }
    pulsation_ = brouillage_ = 0;
    boucle_ = nullptr;
}

void TexteSplashQOR::pulser() {
    const auto e = float(echelle(boucle_->nowMs() - debut_));
    texte_->setScale(e, e);
}

// Starts from source_, since the displayed text has lost its markers.
void TexteSplashQOR::redessiner() { texte_->setText(brouiller(source_, alea_)); }
