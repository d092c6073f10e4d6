/*
 * Gathers frame durations, server timings and named curves in fixed-size rings and redraws them
 * together when something has changed. The static feeds work on the shared instance that afficher
 * creates and do nothing before it exists. The view's frame loop drives the rest: boucle measures
 * the frame, lets nouvelleSeconde close a finished second, then calls dessiner if modifie_ is set.
 * The feeds have no clock of their own, so a server timing is stamped with the time of the last
 * frame.
 */
#include "corvelle/divers/Chips.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Text.h"
#include "platform/ui/Document.h"

namespace {

// The 25 bars of 4 pixels fill the 100-pixel width exactly, and start at 16 to leave room for the
// frame-rate figure above.
constexpr float Y_BARRES = 16, LARGEUR_BARRE = 4, LARGEUR_MAX_IPS = 96;
constexpr std::int64_t SECONDE = 1000, SILENCE_SERVEUR_MS = 1000;
constexpr std::int32_t DUREE_LENTE_MS = 100;

platform::gfx::TextStyle styleIPS(std::uint32_t couleur) {
    platform::gfx::TextStyle s;
    s.fontFamily = {"Verdana", "DejaVu Sans"};
    s.fontSize = 12;
    s.fill = couleur;
    s.dropShadow = true;
    s.dropShadowAngle = 0;
    s.dropShadowDistance = 2;
    s.dropShadowBlur = 1;
    return s;
}

// Overwrites every field, because pousser hands back a reused slot that still holds an old timing.
// With valeur at 0, dessiner draws no bar but the slot keeps its place.
void viderEnVide(Chips::ValeurServeur& v) {
    v.nom = "-";
    v.emplacement.clear();
    v.couleur = 0x000000;
    v.valeur = 0;
}

}  // namespace

Chips::Chips() : vue(std::make_shared<I_ImagePixi>(LARGEUR, HAUTEUR)) {
    // The ring starts full of blanks, so the newest timing sits at the right edge from the first
    // push and older ones move left.
    for (std::size_t i = 0; i < NB_VALEURS_SERVEUR; ++i) viderEnVide(listeValeurServeur.pousser());
    graphique_ = platform::gfx::Graphics::create();
    texteIPS_ = platform::gfx::Text::create("", styleIPS(couleurIPS(ipsEnCours)));
    texteIPS_->setPosition(2, 2);
    defCSS({{"position", "absolute"}, {"left", "10px"}, {"top", "10px"}, {"z-index", "10000"}});
    // A debug overlay: clicks go to the game beneath.
    activerSouris(false);
    appendChild(vue);
    vue->ajouterBoucle([this](const platform::FrameTicker& ticker) { boucle(ticker.frameTimeMs()); });
}

Chips::~Chips() = default;

std::uint32_t Chips::couleurIPS(int ips) {
    // 29 is critical, 30 to 54 is low, 55 and above is normal.
    if (ips < 30) return COULEUR_IPS_CRITIQUE;
    if (ips < 55) return COULEUR_IPS_BASSE;
    return COULEUR_IPS;
}

void Chips::afficher(bool oui, bool serveur) {
    // Hiding a panel that was never shown creates nothing and sends nothing.
    if (!oui && !instance) return;
    if (!instance) instance = std::make_shared<Chips>();
    instance->retirer();
    estAffiche = oui;
    if (oui) {
        instance->reprise_ = true;
        instance->brancherVue();
        if (Brindle::document) Brindle::document->root().appendChild(instance->elementHTML);
    }
    // The panel is already switched at this point, so a missing connection or a failed send leaves
    // it shown or hidden as asked.
    ModuleNyx* module = ModuleNyx::instance;
    if (!serveur || !module || !module->estConnecte()) return;
    try {
        module->envoyer(ProtoMNyx::abonnementStatistiques(oui));
    } catch (const ErreurNyx& e) {
        spdlog::warn("[chips] statistics subscription not sent: {}", e.what());
    }
}

// The view lets its renderer go once it has left the page; showing again
// needs a new one, with the drawing put back into its fresh scene.
void Chips::brancherVue() {
    if (!vue->appPixi) vue->creerAppPixi();
    // The text is added together with the drawing, so one parent test covers both; adding it
    // second puts it on top.
    if (graphique_->parent() != vue->scene.get()) {
        vue->scene->addChild(graphique_);
        vue->scene->addChild(texteIPS_);
    }
    modifie_ = true;
}

void Chips::valeurServeur(const std::string& nom, const std::string& emplacement, std::uint32_t couleur,
                          std::int32_t duree, std::int32_t dureeEmplacement) {
    if (!instance) return;
    Chips& c = *instance;
    // A timing received while hidden moves this stamp but is neither stored nor logged.
    c.derniereValeurServeur = c.derniereBoucle;
    if (!estAffiche) return;
    ValeurServeur& v = c.listeValeurServeur.pousser();
    v.nom = nom;
    v.emplacement = emplacement;
    v.couleur = couleur & 0xFFFFFF;
    v.valeur = duree;
    c.modifie_ = true;
    if (duree <= DUREE_LENTE_MS) return;
    if (emplacement.empty())
        spdlog::info("[{}] {} ms", nom, duree);
    else
        spdlog::info("[{}] {} ms\n\t{} : {} ms", nom, duree, emplacement, dureeEmplacement);
}

void Chips::valeurServeur(const StatistiqueServeur& s) {
    valeurServeur(s.nom, s.libelle, static_cast<std::uint32_t>(s.valeur1), s.valeur2, s.valeur3);
}

void Chips::valeurCourbe(const std::string& nom, std::uint32_t couleur, std::int32_t valeur) {
    if (!instance) return;
    auto& index = instance->indexCourbe;
    auto it = index.find(nom);
    // The colour counts only on the first call for a name. Unlike server timings, points are also
    // kept while the panel is hidden.
    if (it == index.end()) it = index.emplace(nom, Courbe{couleur & 0xFFFFFF, {}}).first;
    it->second.valeurs.pousser(float(valeur));
    instance->modifie_ = true;
}

void Chips::boucle(std::int64_t temps) {
    if (reprise_) {
        reprise_ = false;
        derniereBoucle = temps;
        prochaineSeconde = temps + SECONDE;
        nombreImage = 0;
    } else {
        listeValeurIPS.pousser(float(temps - derniereBoucle));
        derniereBoucle = temps;
        modifie_ = true;
    }
    ++nombreImage;
    // The frame that reaches the deadline belongs to the second it closes, hence the count before
    // this test.
    if (temps >= prochaineSeconde) nouvelleSeconde(temps);
    if (modifie_ && estAffiche) dessiner();
}

void Chips::nouvelleSeconde(std::int64_t temps) {
    ipsEnCours = nombreImage;
    nombreImage = 0;
    // Kept on the second's cadence; after a stall the count starts afresh.
    prochaineSeconde += SECONDE;
    // With a deadline of 5000, a frame at 5010 sets 6000, not 6010, so lateness does not add up; a
    // frame at 7200 finds 6000 already past and sets 8200.
    if (prochaineSeconde <= temps) prochaineSeconde = temps + SECONDE;
    // A silent server gets one blank per second, so its old bars slide off to the left and are
    // gone after 25 blanks.
    if (temps - derniereValeurServeur > SILENCE_SERVEUR_MS) viderEnVide(listeValeurServeur.pousser());
    modifie_ = true;
}

void Chips::dessiner() {
    modifie_ = false;
    platform::gfx::Graphics& g = *graphique_;
    g.clear();
    g.lineStyle(0);
    for (std::size_t i = 0; i < listeValeurServeur.size(); ++i) {
        const ValeurServeur& v = listeValeurServeur[i];
        if (v.valeur <= 0) continue;
        // One pixel per millisecond, downwards from 16: a bar of 384 ms reaches the bottom of the
        // 400-pixel view.
        g.beginFill(v.couleur, ALPHA_BARRE).drawRect(LARGEUR_BARRE * float(i), Y_BARRES, LARGEUR_BARRE, float(v.valeur));
    }
    g.endFill();
    for (const auto& [nom, courbe] : indexCourbe) dessinerCourbe(courbe.valeurs, courbe.couleur);
    const std::uint32_t couleur = couleurIPS(ipsEnCours);
    dessinerCourbe(listeValeurIPS, couleur);

    char nombre[16];
    // to_chars writes no terminator, so the length comes from its end pointer; 16 characters hold
    // any 32-bit int.
    const auto fin = std::to_chars(nombre, nombre + sizeof nombre, ipsEnCours).ptr;
    texteIPS_->setText(std::string_view(nombre, std::size_t(fin - nombre)));
    if (texteIPS_->style().fill != couleur) texteIPS_->setStyle(styleIPS(couleur));
    const float largeur = texteIPS_->localSize().x;
    // Only the width is squeezed: a text 120 pixels wide gets 0.8.
    const float echelle = largeur > LARGEUR_MAX_IPS ? LARGEUR_MAX_IPS / largeur : 1.f;
    texteIPS_->setScale(echelle, 1);
}

// Each segment is its own short path, so a curve costs one shape per point
// rather than re-building the whole path at every point.
void Chips::dessinerCourbe(const Serie<float, NB_VALEURS_COURBE>& valeurs, std::uint32_t couleur) {
    platform::gfx::Graphics& g = *graphique_;
    g.lineStyle(1, couleur);
    // Starts at 1 because a segment needs the value before it, so a series of none or one draws
    // nothing. Values serve as y unscaled: a 16 ms frame lies 16 pixels below the top.
    for (std::size_t i = 1; i < valeurs.size(); ++i)
        g.moveTo(float(i - 1), valeurs[i - 1]).lineTo(float(i), valeurs[i]);
    g.lineStyle(0);
}
