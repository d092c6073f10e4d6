#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/ElementLook.h"
#include "platform/gfx/scene/Sprite.h"

class ChaineOctet;
struct Look;
struct ApplicationClip;
class RasterisationClip;
class PrechargementClip;

namespace platform::gfx {
class RenderTexture;
}

// One pre-rendered frame of a clip: its texture and where the clip's origin
// lies in it.
struct ImageRasterisee {
    std::shared_ptr<platform::gfx::RenderTexture> textureRST;
    float accx = 0, accy = 0;
};
using ListeImagesRasterisees = std::vector<ImageRasterisee>;

// The animation object: an image, a timeline of definitions whose children are
// placed frame by frame by keyed sequences, or a creature of named animations
// of which one plays at a time. Built from a clip record (DonneeClipAnim), it
// is a sprite that holds its child clips; children are made the first time a
// sequence shows them. The owner calls boucle(temps) every frame on the top
// clip. Pictures come through SourceTexturesClip. Loop thread only; always
// held by a shared_ptr (children and copies rely on it).
class ClipAnim : public platform::gfx::Sprite {
public:
    using Declencheur = std::function<void()>;
    using DeclencheurEtiquette = std::function<void(const std::string& etiquette)>;

    // Content base URL (ending in "/"), its "anim/" and "equipement/" folders,
    // and "?v=" + the client version.
    static inline std::string BIBLIOTHEQUE, BIBLIOTHEQUE_DIVERS, BIBLIOTHEQUE_MORCEAUX, VERSION_IMAGE;
    static void defBibliotheque(const std::string& base, const std::string& version);
    // Clips sent once and copied by cached-reference records.
    static inline std::map<std::string, std::shared_ptr<ClipAnim>, std::less<>> indexCacheClipAnim;
    static void ajouterCache(const std::string& code, std::shared_ptr<ClipAnim> clip);
    // Pictures already queued by a preloading, kept alive so that clips share them.
    static inline std::unordered_map<std::string, platform::gfx::Texture> indexCachePreChargement;

    // The clock that playback starts from (monotonic ms); tests give their own.
    using Horloge = std::int64_t (*)();
    static void defHorloge(Horloge horloge);  // null: the monotonic clock
    static std::int64_t maintenant();

    // Child clips deeper than this are not made (logged once per top clip).
    static constexpr int PROFONDEUR_MAX = 48;
    static constexpr double DUREE_IMAGE = 1000.0 / 60;

    ClipAnim() = default;
    explicit ClipAnim(const DonneeClipAnim& donnee);
    // Read through the record model; a refused record leaves an empty clip and logs one line.
    explicit ClipAnim(ChaineOctet& flux);
    explicit ClipAnim(std::string_view texte);
    // The clip's record as it stands, in the binary form or the editors' text
    // form; ErreurNyx for a clip whose kind has none.
    void serialisation(ChaineOctet& flux) const;
    std::string serialisationChaine() const;
    ~ClipAnim() override;

    std::uint8_t typeClipCode = DonneeClipAnim::IMAGE;
    std::string typeClip, codeAffichage;
    double ancrageX = 0, ancrageY = 0;
    bool aAncrage = false;
    std::string sourceLocale, sourceRacine;
    std::shared_ptr<const BibliothequeClip> bibliotheque;
    const InfoClipAnim* infoClip = nullptr;
    int index = 0;
    ClipAnim* clipParent = this;
    ClipAnim* clipPrincipal = this;
    ClipAnim* clipRacine = this;
    int codeHierarchique = 0, generateurCodeHierarchique = 0, profondeur = 0;

    bool jouerEnBoucle = true;
    double dureeImage = DUREE_IMAGE;
    int nombreImage = 0;
    bool peutBoucler = false, lectureEnCours = false;
    double vitesseLecture = 1;
    double imageParente = 0, imageDecimale = 0;
    int imageEnCours = -1, imageDepart = 0, imageFinAuto = 0, boucleEnCours = 0;
    std::int64_t derniereBoucle = 0, pauseJusqua = 0;
    Declencheur finAnim;
    DeclencheurEtiquette declencheurEtiquette;  // on the top clip
    std::optional<std::uint32_t> teinteGlobale;

    // Creature mode.
    bool modeCreature = false;
    std::map<std::string, std::shared_ptr<ClipAnim>, std::less<>> indexAnim;
    std::vector<std::shared_ptr<ClipAnim>> listeAnim;
    std::shared_ptr<ClipAnim> animEnCours;
    std::string nomAnimEnCours, nomAnimPostureEnCours;
    int codePriorite = 0, numeroAnimation = 0;
    std::vector<std::string> listePosture;
    bool estUnClone = false;
    std::shared_ptr<ClipAnim> sourceClonage;

    // Pre-rendered frames, shared with copies.
    bool rasterisationActive = false, rasterisationAsyncEnCours = false;
    std::shared_ptr<const ListeImagesRasterisees> rasterisationListeImage;

    // Slots and looks: on a main clip its slot clips; on a slot whether look
    // pieces fill it; on a top clip the extra elements and their pieces by slot.
    std::vector<ClipAnim*> listeEmplacement;
    std::map<std::string, std::vector<ClipAnim*>, std::less<>> indexEmplacement;
    bool emplacementLookEnCours = false;
    std::shared_ptr<const Look> look;
    std::vector<ElementLook> listeElementLookEnPlus;
    std::map<std::string, std::vector<MorceauLook>, std::less<>> indexEquipementParEmplacement;

    // Objects attached to named slots, with the slot found per (animation, frame).
    struct ObjetEquipe {
        std::string emplacement;
        std::shared_ptr<platform::gfx::Container> objet;
        std::unordered_map<std::int64_t, ClipAnim*> cacheParent;
    };
    std::vector<ObjetEquipe> listeObjetEquipe;

    // A child track's display state in this clip.
    struct Piste {
        const InfoEnfantClipAnim* info = nullptr;
        std::shared_ptr<ClipAnim> clip;
        const InfoSequence* sequenceEnCours = nullptr;
        bool estAffiche = false;
    };
    std::vector<Piste> listeInfoEnfant;
    std::vector<std::uint32_t> listeEnfantVisible;  // indices into listeInfoEnfant

    // Copies: into a new clip, or into base. A creature copy starts with no
    // animations and clones each from its source the first time it plays it.
    std::shared_ptr<ClipAnim> cloner();
    ClipAnim& cloner(ClipAnim& base);
    ClipAnim& recupSourceClonage();

    // Playback. temps: the owner's monotonic ms.
    void boucle(std::int64_t temps);
    void boucleInterne(double imageParent);
    void lecture(int image = 0, int imageFin = 0);
    void stop(std::optional<int> image = std::nullopt);
    void defNombreImage(int n);
    void defVitesseLecture(double vitesse) { vitesseLecture = vitesse; }
    void defDureeAnimationEnCours(double duree);
    void pausePendant(double duree, bool invisible = false);
    void declencheurFinAnim(Declencheur fonction) { finAnim = std::move(fonction); }
    void teinter(std::uint32_t couleur);
    std::string recupLienImageSimple() const;
    void affichageImage(int image);

    // Creature.
    void ajouterAnimation(const std::string& nom, std::shared_ptr<ClipAnim> anim);
    ClipAnim& jouerAnimation(std::string_view nom, int priorite = 0, bool forcer = false, int imageDepart = 0,
                             int imageFin = 0);
    void animationSuivante(const std::string& nom, int priorite = 0, int imageDepart = 0, int imageFin = 0);
    void changerPrioriteAnimEnCours(int priorite) { codePriorite = priorite; }
    void appliquerChangementPosture();

    // Attached objects.
    void equiperObjet(const std::string& emplacement, std::shared_ptr<platform::gfx::Container> objet);
    void supprimerObjet(const platform::gfx::Container& objet);
    void viderEmplacementObjet(std::string_view emplacement);

    // Looks.
    void defLook(std::shared_ptr<const Look> look);
    void ajouterElementLook(const ElementLook& element);
    void retirerElementLook(const ElementLook& element);

    // Pre-rendering into frame textures, at once or over display frames.
    void rasterisation(const ApplicationClip& application, bool async = false);
    // Queues the clip's pictures; fin runs when they have all settled (at once
    // when there is nothing to load). The preload, or null when nothing was queued.
    std::shared_ptr<PrechargementClip> prechargement(std::function<void()> fin);

    // The URL of an "@" or "@+" display code as this clip resolves it.
    std::string urlImage(std::string_view code) const;

private:
    void lire(const DonneeClipAnim& donnee);
    void lireTimeline(const DonneeClipAnim& donnee);
    void lireCreature(const DonneeClipAnim& donnee);
    void lireReference(const std::string& code);
    void initialisation(const InfoClipAnim& definition);
    void construction();
    void chargerImage();
    void placerAncrage(double x, double y);
    void avancerImage(int nouvelle);
    void signalerEtiquettes(int ancienne, int nouvelle);
    void boucleEnfants();
    void changerSequence(Piste& piste, const InfoSequence* sequence, int image);
    void creationEnfant(Piste& piste);
    void insererEnfant(Piste& piste);
    void retirerEnfant(std::uint32_t numero);
    void abandonnerEnfants();
    void copierTimeline(ClipAnim& base) const;
    void copierCreature(ClipAnim& base);
    void definirRacine(ClipAnim& racine);

    friend class RasterisationClip;
    void devenirRasterise(std::shared_ptr<const ListeImagesRasterisees> images);
    std::shared_ptr<RasterisationClip> rasterisationEnCours_;
    bool profondeurSignalee_ = false;
};
