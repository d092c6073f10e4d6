/*
 * Plays named sounds on three channels through a platform player that may be absent. Everything is
 * static: the channel volumes, a cache from sound name to loaded sound, and the Son objects tied
 * to running instances. A play call loads the sound on first use, limits how often the same name
 * overlaps, then creates a Son and normally starts it. initialiser sets the player and resets this
 * state, so it belongs before the first sound.
 */
#include "corvelle/son/MoteurSon.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/app/Clock.h"

namespace {

// A window that has never started lies far enough in the past to be over.
constexpr std::int64_t JAMAIS = std::numeric_limits<std::int64_t>::min() / 2;

}  // namespace

// The map is constant but points to the shared channels, so a volume changed through it is seen by
// everyone who holds the channel.
const std::map<int, Canal*> MoteurSon::canaux = {
    {1, &MoteurSon::CANAL_MUSIQUE}, {2, &MoteurSon::CANAL_AMBIANCE}, {3, &MoteurSon::CANAL_EFFET}};

void MoteurSon::initialiser(platform::AudioPlayer* lecteur) {
    // The old player is emptied before it is replaced, and the cache is cleared below because its
    // ids belong to that player.
    if (lecteur_) lecteur_->unloadAll();
    lecteur_ = lecteur;
    for (auto& [id, canal] : canaux) canal->volume = 1;
    VOLUME_GENERAL = 0.7;
    initialisationRequise = true;
    sourdine_ = false;
    indexCacheHowl.clear();
    sonsLies_.clear();
}

std::shared_ptr<Son> MoteurSon::jouerEffet(const std::string& nom, double volume, std::int64_t frequence,
                                           bool lectureAuto) {
    return jouerSon(nom, CANAL_EFFET, volume, frequence, lectureAuto);
}

std::shared_ptr<Son> MoteurSon::jouerMusique(const std::string& nom, double volume, bool lectureAuto) {
    // A frequency of 0 turns the overlap limit off; ambience uses a window of 200 ms.
    return jouerSon(nom, CANAL_MUSIQUE, volume, 0, lectureAuto);
}

std::shared_ptr<Son> MoteurSon::jouerMusiqueAmbiance(const std::string& nom, double volume, bool lectureAuto) {
    return jouerSon(nom, CANAL_AMBIANCE, volume, 200, lectureAuto);
}

std::shared_ptr<Son> MoteurSon::jouerSon(const std::string& nom, const Canal& canal, double volume,
                                         std::int64_t frequence, bool lectureAuto) {
    std::int64_t maintenant = platform::monotonicMs();
    // The general volume is sent to the player only when the first sound is played after
    // initialiser.
    if (initialisationRequise) {
        initialisationRequise = false;
        if (lecteur_) lecteur_->setGlobalVolume(VOLUME_GENERAL);
    }
    preparerCache(nom);
    EntreeCache& entree = indexCacheHowl.at(nom);
    double facteur = 1;
    if (frequence != 0) {
        // The window runs from its first sound and is not extended by later ones. With 200 ms and
        // a start at 1000, a call at 1100 overlaps at reduced volume, and one at 1200 opens a new
        // window.
        if (maintenant - entree.datePremier < frequence) {
            // The limit is per sound name. Callers must expect a null result when it is reached.
            if (entree.nombre >= NOMBRE_SON_SIMULTANES) return nullptr;
            facteur = VOLUME_SUPERPOSITION;
            ++entree.nombre;
        } else {
            entree.datePremier = maintenant;
            entree.nombre = 1;
        }
    }
    auto son = std::make_shared<Son>(nom, canal, entree.son, volume * facteur);
    if (lectureAuto) son->lecture();
    return son;
}

void MoteurSon::preparerCache(const std::string& nom, const std::string& dossier) {
    // The key is the name alone, so a name already cached keeps its file even if another folder is
    // given.
    if (indexCacheHowl.contains(nom)) return;
    std::string url = (dossier.empty() ? DOSSIER_MUSIQUE : dossier) + nom + ".mp3";
    platform::SoundId son = lecteur_ ? lecteur_->load(url) : 0;  // errors are logged by the player
    // JAMAIS makes the first play open a window. Being half the minimum, it can be subtracted from
    // the current time without overflow.
    indexCacheHowl.emplace(nom, EntreeCache{JAMAIS, 0, son});
}

void MoteurSon::defVolumeGlobal(double v) {
    VOLUME_GENERAL = v;
    if (lecteur_) lecteur_->setGlobalVolume(v);
}

void MoteurSon::defVolumeCanal(int id, double v) {
    auto it = canaux.find(id);
    if (it == canaux.end()) return;
    it->second->volume = v;
    // Bound sounds on this channel are updated at once; an unknown id has already been ignored
    // above.
    for (auto& [instance, son] : sonsLies_)
        if (son->canal().id == id) son->appliquerVolume();
}

double MoteurSon::volumeCanal(int id) {
    auto it = canaux.find(id);
    return it == canaux.end() ? 0 : it->second->volume;
}

void MoteurSon::sourdine(bool oui) {
    sourdine_ = oui;
    if (lecteur_) lecteur_->mute(oui);
}

bool MoteurSon::estEnSourdine() { return sourdine_; }

void MoteurSon::couperTousLesSons() {
    if (lecteur_) lecteur_->unloadAll();
    // The cached ids refer to sounds just unloaded, so the next play has to load its file again.
    indexCacheHowl.clear();
    sonsLies_.clear();
}

double MoteurSon::attenuerSonDistant(double volume, double distance, double distanceMax) {
    double reste = std::max(1 - distance / distanceMax, 0.0);
    return reste * reste * volume;
}

// Upper and lower case are treated alike; an unknown name gives null, which the caller must check.
Canal* MoteurSon::canalParChaine(const std::string& nom) {
    std::string haut = nom;
    std::transform(haut.begin(), haut.end(), haut.begin(), [](unsigned char c) { return std::toupper(c); });
    if (haut == "MUSIQUE") return &CANAL_MUSIQUE;
    if (haut == "AMBIANCE") return &CANAL_AMBIANCE;
    if (haut == "EFFET") return &CANAL_EFFET;
    return nullptr;
}

// A Son is kept while its instance exists, as the player's instance keeps it.
void MoteurSon::lier(platform::InstanceId instance, std::shared_ptr<Son> son) {
    // Ended instances are dropped here, before the new one is added, so the map is only tidied
    // when a sound is bound. Without a player every link goes.
    std::erase_if(sonsLies_, [](const auto& lien) { return !lecteur_ || !lecteur_->exists(lien.first); });
    if (son) sonsLies_[instance] = std::move(son);
}
