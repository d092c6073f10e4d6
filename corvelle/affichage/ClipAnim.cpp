/*
 * Builds, plays and copies animated clips: a clip is a single picture, a timeline of tracks whose
 * children are clips too, or a creature holding named animations. A record enters through lire,
 * and a track creates its child the first time a frame needs it. From then on boucle turns elapsed
 * time into a frame number, and boucleInterne passes that number down to the children. Children
 * refer to their parent, main clip and root by raw pointers, so tracks must be dropped through
 * abandonnerEnfants. Look, equipment, creature and rasterisation work goes to helper classes.
 */
#include "corvelle/affichage/ClipAnim.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "corvelle/affichage/CreatureClip.h"
#include "corvelle/affichage/LookClip.h"
#include "corvelle/affichage/ObjetsEquipesClip.h"
#include "corvelle/affichage/SerialisationClip.h"
#include "corvelle/affichage/PositionSequence.h"
#include "corvelle/affichage/PrechargementClip.h"
#include "corvelle/affichage/RasterisationClip.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/donnees/Look.h"
#include "corvelle/reseau/ChaineOctet.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "platform/app/Clock.h"
#include "platform/gfx/scene/RenderTexture.h"

namespace {

// While null, the platform's monotonic clock is used.
ClipAnim::Horloge horloge_ = nullptr;

// A text of 50 bytes gives its first 40 and "..."; one of exactly 40 is left whole.
std::string extrait(std::string_view texte) {
    return std::string(texte.substr(0, 40)) + (texte.size() > 40 ? "..." : "");
}

}  // namespace

// The parts are simply joined, so base must end with a slash. Call this before any clip loads its
// picture, because urlImage reads these values at that moment.
void ClipAnim::defBibliotheque(const std::string& base, const std::string& version) {
    BIBLIOTHEQUE = base;
    BIBLIOTHEQUE_DIVERS = base + "anim/";
    BIBLIOTHEQUE_MORCEAUX = base + "equipement/";
    VERSION_IMAGE = "?v=" + version;
}

// A code used again replaces the earlier clip. References are resolved when their record is read,
// so those already resolved do not change.
void ClipAnim::ajouterCache(const std::string& code, std::shared_ptr<ClipAnim> clip) {
    indexCacheClipAnim[code] = std::move(clip);
}

void ClipAnim::defHorloge(Horloge horloge) { horloge_ = horloge; }

std::int64_t ClipAnim::maintenant() { return horloge_ ? horloge_() : platform::monotonicMs(); }

ClipAnim::ClipAnim(const DonneeClipAnim& donnee) { lire(donnee); }

ClipAnim::ClipAnim(ChaineOctet& flux) {
    // Measured before reading, because reading advances the stream and the warning reports the
    // size of the whole record. A refused record throws before any field is set, which leaves the
    // clip empty.
    const std::size_t taille = flux.restant();
    try {
        lire(DonneeClipAnim::lire(flux));
    } catch (const ErreurNyx& e) {
        spdlog::warn("[clip] Enregistrement de clip refusé ({} octets) : {}", taille, e.what());
    }
}

ClipAnim::ClipAnim(std::string_view texte) {
    try {
        lire(DonneeClipAnim::lireTexte(texte));
    } catch (const ErreurNyx& e) {
        spdlog::warn("[clip] Clip texte refusé \"{}\" : {}", extrait(texte), e.what());
    }
}

ClipAnim::~ClipAnim() = default;

void ClipAnim::serialisation(ChaineOctet& flux) const { SerialisationClip::versDonnee(*this).ecrire(flux); }

std::string ClipAnim::serialisationChaine() const { return SerialisationClip::versDonnee(*this).texte(); }

void ClipAnim::lire(const DonneeClipAnim& donnee) {
    switch (donnee.typeClipCode) {
        case DonneeClipAnim::IMAGE:
            typeClip = "I";
            codeAffichage = donnee.codeAffichage;
            aAncrage = donnee.aAncrage;
            ancrageX = donnee.ancrageX;
            ancrageY = donnee.ancrageY;
            construction();
            break;
        case DonneeClipAnim::TIMELINE: lireTimeline(donnee); break;
        case DonneeClipAnim::CREATURE: lireCreature(donnee); break;
        // Returns at once: cloner has already copied the cached clip's type code, which the
        // assignment after the switch would overwrite with the code of a reference.
        case DonneeClipAnim::REFERENCE: lireReference(donnee.codeCache); return;
        default: return;
    }
    typeClipCode = donnee.typeClipCode;
}

void ClipAnim::lireTimeline(const DonneeClipAnim& donnee) {
    typeClip = "A";
    if (donnee.aSource) sourceLocale = sourceRacine = donnee.sourceLocale;
    bibliotheque = donnee.bibliotheque;
    if (!bibliotheque || bibliotheque->listeInfoClip.empty()) return;
    initialisation(bibliotheque->listeInfoClip.front());
    // The top clip loops only when both its record and its main definition say so.
    jouerEnBoucle = jouerEnBoucle && donnee.jouerEnBoucle;
    // With several frames, initialisation has already started playback; a still clip does not go
    // that way, so its only frame is built here.
    if (nombreImage <= 1) construction();
}

void ClipAnim::lireCreature(const DonneeClipAnim& donnee) {
    typeClip = "C";
    if (donnee.aSource) sourceLocale = sourceRacine = donnee.sourceLocale;
    modeCreature = peutBoucler = true;
    for (const auto& a : donnee.animations) {
        auto anim = std::make_shared<ClipAnim>();
        // Set before lire, which may build picture addresses straight away. An animation without a
        // folder of its own then falls back on the creature's.
        anim->sourceRacine = sourceLocale.empty() ? sourceRacine : sourceLocale;
        anim->profondeur = profondeur + 1;
        anim->lire(a.clip);
        ajouterAnimation(a.nom, std::move(anim));
    }
}

void ClipAnim::lireReference(const std::string& code) {
    const auto p = indexCacheClipAnim.find(code);
    if (p == indexCacheClipAnim.end() || !p->second) {
        spdlog::warn("[clip] Impossible de charger l'animation en cache [{}].", code);
        return;
    }
    // Fills this clip as a copy, so the cached clip stays available for further references.
    p->second->cloner(*this);
}

void ClipAnim::initialisation(const InfoClipAnim& definition) {
    // Only addresses are kept, here and for each track's info, so the library that holds the
    // definition must outlive their use.
    infoClip = &definition;
    jouerEnBoucle = definition.jouerEnBoucle;
    // The old children must go before the track list is refilled, while their parent links can
    // still be followed.
    abandonnerEnfants();
    listeInfoEnfant.reserve(definition.listeEnfant.size());
    for (const auto& info : definition.listeEnfant) listeInfoEnfant.push_back({&info, nullptr, nullptr, false});
    listeEnfantVisible.clear();
    listeEnfantVisible.reserve(listeInfoEnfant.size());
    // Comes last: with several frames it starts playback at once, and that reads the tracks filled
    // in above.
    defNombreImage(definition.nbImage);
}

// The first character of the code decides: '#' registers a slot, '@' loads a picture, and any
// other code only has its tracks shown.
void ClipAnim::construction() {
    if (codeAffichage.starts_with('#')) {
        LookClip::enregistrerEmplacement(*this);
    } else if (codeAffichage.starts_with('@')) {
        chargerImage();
    }
    affichageImage(0);
}

// "@+a.png" gives the BIBLIOTHEQUE_DIVERS folder followed by a.png, while "@a.png" with the local
// source "s/" gives BIBLIOTHEQUE followed by s/a.png. The code must not be empty, since taking its
// text from the second character would throw.
std::string ClipAnim::urlImage(std::string_view code) const {
    if (code.starts_with("@+")) return BIBLIOTHEQUE_DIVERS + std::string(code.substr(2)) + VERSION_IMAGE;
    const std::string& prefixe = sourceLocale.empty() ? sourceRacine : sourceLocale;
    return BIBLIOTHEQUE + prefixe + std::string(code.substr(1)) + VERSION_IMAGE;
}

void ClipAnim::chargerImage() {
    setTexture(SourceTexturesClip::source().charger(urlImage(codeAffichage)));
    if (aAncrage) placerAncrage(ancrageX, ancrageY);
}

// Above 1 on either axis the anchor is a pivot in pixels, else a fraction of the picture.
void ClipAnim::placerAncrage(double x, double y) {
    // So (16, 32) is a pivot in pixels and (0.5, 1) an anchor: a value of exactly 1 still counts
    // as a fraction.
    if (x > 1 || y > 1)
        setPivot(float(x), float(y));
    else
        setAnchor(float(x), float(y));
}

// Unlike urlImage, gives only the local folder and the code without its first character, with no
// library address or version.
std::string ClipAnim::recupLienImageSimple() const {
    return sourceLocale + (codeAffichage.empty() ? std::string() : codeAffichage.substr(1));
}

// Drops the track clips, and every slot among them that the main clip lists
// or that attached objects remember, so no raw pointer outlives its clip.
void ClipAnim::abandonnerEnfants() {
    for (auto& piste : listeInfoEnfant)
        if (piste.clip) removeChild(*piste.clip);
    // Climbs from a slot through its parents and stops at a clip that is its own parent, the top
    // of a tree. True when this clip is met on the way; the clip is not below itself.
    const auto dessous = [this](const ClipAnim* e) {
        for (const ClipAnim* c = e; c != c->clipParent; c = c->clipParent)
            if (c->clipParent == this) return true;
        return false;
    };
    ClipAnim& principal = *clipPrincipal;
    std::erase_if(principal.listeEmplacement, dessous);
    for (auto& [nom, emplacements] : principal.indexEmplacement) std::erase_if(emplacements, dessous);
    for (auto& o : clipRacine->listeObjetEquipe) o.cacheParent.clear();
    // The track clips are released only now: the climb above follows their parent pointers, so
    // they must still exist while the lists are filtered.
    listeInfoEnfant.clear();
    listeEnfantVisible.clear();
}

// ---- playback

void ClipAnim::boucle(std::int64_t temps) {
    if (!peutBoucler) return;
    // An end or label trigger may drop the last owner of this clip.
    const auto garde = weak_from_this().lock();
    // A time earlier than the last step counts as no time passed, so playback does not run
    // backwards here.
    double ecoule = std::max(0.0, double(temps - derniereBoucle) * vitesseLecture);
    // During a pause no frame passes, yet derniereBoucle still moves on below, so playback resumes
    // where it stopped instead of jumping over the paused time.
    if (pauseJusqua > temps) {
        ecoule = 0;
    } else if (pauseJusqua != 0) {
        pauseJusqua = 0;
        setVisible(true);
    }
    // With frames of 40 ms, 100 ms elapsed at speed 2 count as 200 ms and add 5 frames. The
    // fraction is kept for later steps.
    imageParente += ecoule / dureeImage;
    derniereBoucle = temps;
    if (modeCreature) {
        // The animation keeps its own clock and speed, so it receives the time and not a frame
        // number.
        if (animEnCours) animEnCours->boucle(temps);
    } else {
        boucleInterne(imageParente);
    }
    ObjetsEquipesClip::majObjets(*this, temps);
}

void ClipAnim::boucleInterne(double imageParent) {
    if (!peutBoucler || !lectureEnCours || nombreImage <= 0) return;
    // A child counts from the parent frame where it starts. With a start of 5 and 10 frames,
    // parent frame 27 gives 22: two full loops, then frame 2. Before its start the child stays on
    // frame 0.
    imageDecimale = std::max(0.0, imageParent - imageDepart);
    int boucles = int(imageDecimale / nombreImage);
    bool fin = false;
    // An imageFinAuto of 0 means no set end. The test comes before the loop test so that a looping
    // clip holds this frame instead of wrapping.
    if (imageFinAuto != 0 && imageDecimale >= imageFinAuto) {
        imageDecimale = imageFinAuto;
        boucles = boucleEnCours;
        fin = true;
    } else if (imageDecimale >= nombreImage) {
        if (jouerEnBoucle) {
            imageDecimale = std::fmod(imageDecimale, nombreImage);
        } else {
            // A clip of 10 frames that reaches 10 is held on frame 9, its last, and stops.
            imageDecimale = nombreImage - 1;
            lectureEnCours = false;
        }
    }
    // A change in the loop count signals the end, once even if a long step covers several loops. A
    // clip that does not loop leaves 0 on the step that stops it.
    fin = fin || boucles != boucleEnCours;
    boucleEnCours = boucles;
    // Goes before the children: it settles which of them are visible on this frame, and
    // boucleEnfants steps only those.
    avancerImage(int(imageDecimale));
    if (!rasterisationActive) boucleEnfants();
    // Called last, once the frame and the children are settled, so a callback that starts another
    // playback is not overwritten by the rest of this step.
    if (fin && finAnim) finAnim();
}

void ClipAnim::avancerImage(int nouvelle) {
    // Display steps are often shorter than a clip frame; without a change there is nothing to
    // rebuild.
    if (nouvelle == imageEnCours) return;
    const int ancienne = imageEnCours;
    imageEnCours = nouvelle;
    if (rasterisationActive && rasterisationListeImage) {
        const auto& liste = *rasterisationListeImage;
        if (nouvelle >= 0 && std::size_t(nouvelle) < liste.size()) {
            setTexture(liste[nouvelle].textureRST->texture());
            setPivot(liste[nouvelle].accx, liste[nouvelle].accy);
        }
    } else {
        affichageImage(nouvelle);
    }
    if (nouvelle > ancienne) signalerEtiquettes(ancienne, nouvelle);
}

// Takes the labels after the old frame up to and including the new one: going from 3 to 6 signals
// 4, 5 and 6 in order, so frames skipped by a slow display still count. A move backwards, as when
// a loop restarts, signals none.
void ClipAnim::signalerEtiquettes(int ancienne, int nouvelle) {
    if (!infoClip || infoClip->indexEtiquette.empty() || !clipRacine->declencheurEtiquette) return;
    const auto& index = infoClip->indexEtiquette;
    for (auto p = index.upper_bound(ancienne); p != index.end() && p->first <= nouvelle; ++p)
        clipRacine->declencheurEtiquette(p->second);
}

// By index, each child held while it steps: a label trigger may show, hide
// or drop children (or every track) in the middle of the walk.
void ClipAnim::boucleEnfants() {
    for (std::size_t i = 0; i < listeEnfantVisible.size(); ++i) {
        const std::uint32_t numero = listeEnfantVisible[i];
        // A trigger may have left fewer tracks than when this number was listed.
        if (numero >= listeInfoEnfant.size()) continue;
        const auto enfant = listeInfoEnfant[numero].clip;
        if (!enfant) continue;
        if (enfant->peutBoucler) enfant->boucleInterne(imageDecimale);
        // Stepping the child may have replaced the tracks, so the slot must still hold the same
        // child before its sequence is read.
        if (numero >= listeInfoEnfant.size() || listeInfoEnfant[numero].clip != enfant) continue;
        const InfoSequence* s = listeInfoEnfant[numero].sequenceEnCours;
        // Only an interpolated sequence with a successor needs a new place between frames, and the
        // fractional frame gives it. Other children keep the place set when their sequence began.
        if (s && s->interpolationActive && s->aSuivante) majPosition(*enfant, *s, imageDecimale, false);
    }
}

void ClipAnim::lecture(int image, int imageFin) {
    if (modeCreature) {
        if (animEnCours) animEnCours->lecture(image, imageFin);
        return;
    }
    if (nombreImage <= 0) return;
    lectureEnCours = true;
    imageFinAuto = imageFin;
    imageParente = image;
    boucleEnCours = 0;
    // Restarts the clock, so time that passed before this call does not push the new playback
    // forward.
    derniereBoucle = maintenant();
    boucleInterne(imageParente);
}

void ClipAnim::stop(std::optional<int> image) {
    if (modeCreature) {
        if (animEnCours) animEnCours->stop(image);
        return;
    }
    // lecture shows the requested frame but also turns playback on, so the flag must be cleared
    // after it. Without a frame, the clip freezes where it is.
    if (image) lecture(*image);
    lectureEnCours = false;
}

void ClipAnim::defNombreImage(int n) {
    nombreImage = n;
    // A clip of one frame or none does not start playing here, and boucle returns early unless
    // something else set peutBoucler.
    if (n <= 1) return;
    peutBoucler = true;
    lecture(0);
}

// A creature has no frames of its own: the duration times the animation it shows.
void ClipAnim::defDureeAnimationEnCours(double duree) {
    if (modeCreature) {
        if (animEnCours) animEnCours->defDureeAnimationEnCours(duree);
        return;
    }
    // Twenty frames of 50 ms last 1000 ms, so a duration of 500 gives speed 2. A duration of 0
    // restores the normal speed and avoids the division.
    vitesseLecture = duree == 0 || nombreImage == 0 ? 1 : nombreImage * dureeImage / duree;
}

void ClipAnim::pausePendant(double duree, bool invisible) {
    // For a creature the pause is set on the animation it shows; that animation's own boucle ends
    // it and makes it visible again.
    ClipAnim& cible = modeCreature && animEnCours ? *animEnCours : *this;
    cible.pauseJusqua = maintenant() + std::int64_t(duree);
    if (invisible) cible.setVisible(false);
}

void ClipAnim::teinter(std::uint32_t couleur) {
    // Remembered because children are created late: creationEnfant and cloner apply it to clips
    // that do not exist yet.
    teinteGlobale = couleur;
    setTint(couleur);
    if (rasterisationActive) return;
    for (auto& piste : listeInfoEnfant)
        if (piste.clip) piste.clip->teinter(couleur);
    for (auto& anim : listeAnim) anim->teinter(couleur);
}

// ---- frames and children

void ClipAnim::affichageImage(int image) {
    for (auto& piste : listeInfoEnfant) {
        // Sequences are compared by address, so only tracks whose sequence starts, ends or changes
        // on this frame are touched.
        const InfoSequence* s = piste.info->sequenceA(image);
        if (s != piste.sequenceEnCours) changerSequence(piste, s, image);
    }
}

void ClipAnim::changerSequence(Piste& piste, const InfoSequence* sequence, int image) {
    piste.sequenceEnCours = sequence;
    if (!sequence) {
        // The track number is the distance from the start of the list, so piste must refer to an
        // element of that list and not to a copy.
        if (piste.estAffiche) retirerEnfant(std::uint32_t(&piste - listeInfoEnfant.data()));
        return;
    }
    // A child is created on first use and kept while hidden, so a later sequence shows the same
    // clip again. Past the depth limit creation leaves it null, hence the second test.
    if (!piste.clip) creationEnfant(piste);
    if (!piste.clip) return;
    if (!piste.estAffiche) insererEnfant(piste);
    majPosition(*piste.clip, *sequence, image, true);
}

void ClipAnim::creationEnfant(Piste& piste) {
    // A definition that contains itself, directly or through others, would nest without end; the
    // limit stops it, with one warning per root clip.
    if (profondeur >= PROFONDEUR_MAX) {
        if (!clipRacine->profondeurSignalee_)
            spdlog::warn("[clip] Clip trop profond : enfant \"{}\" ignoré au-delà de {} niveaux", piste.info->nom,
                         PROFONDEUR_MAX);
        clipRacine->profondeurSignalee_ = true;
        return;
    }
    auto enfant = std::make_shared<ClipAnim>();
    ClipAnim& e = *enfant;
    e.codeHierarchique = ++clipRacine->generateurCodeHierarchique;
    // These links must be set before initialisation and construction, which use them to clean
    // lists, register slots and create further children.
    e.clipParent = this;
    e.clipPrincipal = clipPrincipal;
    e.clipRacine = clipRacine;
    e.profondeur = profondeur + 1;
    e.index = piste.info->index;
    e.codeAffichage = piste.info->nom;
    e.bibliotheque = bibliotheque;
    e.sourceLocale = sourceLocale;
    e.sourceRacine = sourceRacine;
    e.imageDepart = piste.info->imageDepart;
    e.dureeImage = dureeImage;
    e.aAncrage = piste.info->aAncrage;
    e.ancrageX = piste.info->ancrageX;
    e.ancrageY = piste.info->ancrageY;
    piste.clip = enfant;
    // A name found in the library makes the child a nested timeline; otherwise construction
    // handles the code as a slot or a picture.
    if (const InfoClipAnim* definition = bibliotheque ? bibliotheque->trouver(e.codeAffichage) : nullptr) {
        e.typeClip = "A";
        e.typeClipCode = DonneeClipAnim::TIMELINE;
        e.initialisation(*definition);
    }
    e.construction();
    // Applied last, so that the children just built for the first frame are tinted too.
    if (teinteGlobale) e.teinter(*teinteGlobale);
}

// Track 0 goes at the bottom; any other after every child whose track is not above it.
void ClipAnim::insererEnfant(Piste& piste) {
    const auto& enfants = children();
    // With tracks 1, 3 and 5 shown, track 4 goes to position 2. Children that are not clips are
    // passed over in the comparison.
    std::size_t position = 0;
    if (piste.info->index != 0)
        for (std::size_t i = 0; i < enfants.size(); ++i) {
            const auto* clip = dynamic_cast<const ClipAnim*>(enfants[i].get());
            if (clip && clip->index <= piste.info->index) position = i + 1;
        }
    addChildAt(piste.clip, position);
    piste.estAffiche = true;
    listeEnfantVisible.push_back(std::uint32_t(&piste - listeInfoEnfant.data()));
}

void ClipAnim::retirerEnfant(std::uint32_t numero) {
    Piste& piste = listeInfoEnfant[numero];
    piste.estAffiche = false;
    piste.clip->removeFromParent();
    std::erase(listeEnfantVisible, numero);
}

// ---- copies

std::shared_ptr<ClipAnim> ClipAnim::cloner() {
    auto copie = std::make_shared<ClipAnim>();
    cloner(*copie);
    return copie;
}

ClipAnim& ClipAnim::cloner(ClipAnim& base) {
    base.typeClipCode = typeClipCode;
    base.typeClip = typeClip;
    base.sourceLocale = sourceLocale;
    base.sourceRacine = sourceRacine;
    // Tested before the type: a rasterised clip has dropped its tracks, so the copy shares its
    // pictures instead of being rebuilt.
    if (rasterisationActive) {
        // Must precede devenirRasterise, which starts playback at once and reads this flag.
        base.jouerEnBoucle = jouerEnBoucle;
        base.devenirRasterise(rasterisationListeImage);
    } else if (typeClip == "I") {
        base.codeAffichage = codeAffichage;
        base.aAncrage = aAncrage;
        base.ancrageX = ancrageX;
        base.ancrageY = ancrageY;
        base.construction();
    } else if (typeClip == "A") {
        copierTimeline(base);
    } else if (typeClip == "C") {
        copierCreature(base);
    }
    if (teinteGlobale) base.teinter(*teinteGlobale);
    return base;
}

void ClipAnim::copierTimeline(ClipAnim& base) const {
    // Definitions are read-only: the copy shares the library.
    base.bibliotheque = bibliotheque;
    if (!infoClip) return;
    base.initialisation(*infoClip);
    // Must follow initialisation, which resets the flag from the definition and would lose a value
    // lowered by the record.
    base.jouerEnBoucle = jouerEnBoucle;
    if (base.nombreImage <= 1) base.construction();
}

void ClipAnim::copierCreature(ClipAnim& base) {
    ClipAnim& source = recupSourceClonage();
    base.estUnClone = true;
    // Keeps the source alive as long as the copy. The source must itself be held by a shared
    // pointer, or shared_from_this throws. Copies of copies point to the first source, so no chain
    // builds up.
    base.sourceClonage = std::static_pointer_cast<ClipAnim>(source.shared_from_this());
    base.modeCreature = base.peutBoucler = true;
}

ClipAnim& ClipAnim::recupSourceClonage() {
    ClipAnim* source = this;
    while (source->estUnClone && source->sourceClonage) source = source->sourceClonage.get();
    return *source;
}

void ClipAnim::definirRacine(ClipAnim& racine) {
    // The root carries the child numbering, the label trigger and the equipped objects. Only the
    // root changes here; clipPrincipal is left as it was.
    clipRacine = &racine;
    for (auto& piste : listeInfoEnfant)
        if (piste.clip) piste.clip->definirRacine(racine);
}

void ClipAnim::devenirRasterise(std::shared_ptr<const ListeImagesRasterisees> images) {
    removeChildren();
    abandonnerEnfants();
    rasterisationActive = true;
    rasterisationListeImage = std::move(images);
    // Matches no frame, so avancerImage does not take frame 0 for the one already shown.
    imageEnCours = -1;
    nombreImage = 0;
    const int n = rasterisationListeImage ? int(rasterisationListeImage->size()) : 0;
    defNombreImage(n);
    // defNombreImage starts playback only above one frame, so a single picture has to be shown
    // here.
    if (n == 1) avancerImage(0);
}

// ---- forwarded to the units of each concern

void ClipAnim::ajouterAnimation(const std::string& nom, std::shared_ptr<ClipAnim> anim) {
    if (!anim) return;
    // The animation was read as a clip of its own, so it and its existing children must first take
    // the creature as root.
    anim->definirRacine(*this);
    CreatureClip::ajouterAnimation(*this, nom, std::move(anim));
}

ClipAnim& ClipAnim::jouerAnimation(std::string_view nom, int priorite, bool forcer, int debut, int fin) {
    return CreatureClip::jouerAnimation(*this, nom, priorite, forcer, debut, fin);
}

void ClipAnim::animationSuivante(const std::string& nom, int priorite, int debut, int fin) {
    CreatureClip::animationSuivante(*this, nom, priorite, debut, fin);
}

void ClipAnim::appliquerChangementPosture() { CreatureClip::appliquerChangementPosture(*this); }

void ClipAnim::equiperObjet(const std::string& emplacement, std::shared_ptr<platform::gfx::Container> objet) {
    ObjetsEquipesClip::equiper(*this, emplacement, std::move(objet));
}

void ClipAnim::supprimerObjet(const platform::gfx::Container& objet) { ObjetsEquipesClip::supprimer(*this, objet); }

void ClipAnim::viderEmplacementObjet(std::string_view emplacement) { ObjetsEquipesClip::vider(*this, emplacement); }

void ClipAnim::defLook(std::shared_ptr<const Look> nouveau) { LookClip::defLook(*this, std::move(nouveau)); }

void ClipAnim::ajouterElementLook(const ElementLook& element) { LookClip::ajouterElement(*this, element); }

void ClipAnim::retirerElementLook(const ElementLook& element) { LookClip::retirerElement(*this, element); }

void ClipAnim::rasterisation(const ApplicationClip& application, bool async) {
    // Image clips are left alone, and a clip already rasterised or being rasterised does not start
    // a second run.
    if (typeClip == "I" || rasterisationActive || rasterisationAsyncEnCours || rasterisationEnCours_) return;
    rasterisationEnCours_ = RasterisationClip::lancer(*this, application, async);
}

std::shared_ptr<PrechargementClip> ClipAnim::prechargement(std::function<void()> fin) {
    return PrechargementClip::lancer(*this, std::move(fin));
}
