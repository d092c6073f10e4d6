#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "corvelle/son/Canal.h"
#include "corvelle/son/Son.h"
#include "platform/audio/AudioPlayer.h"

// Plays music, ambience and effects by name from the content server's sound
// folder, on three channels under a global volume and mute, and limits how
// often one effect may pile up. Static, like the rest of the game's engines;
// the audio player is handed in by the host and must outlive its use here.
// Loop thread only.
class MoteurSon {
public:
    static inline Canal CANAL_MUSIQUE{1, 1};
    static inline Canal CANAL_AMBIANCE{2, 1};
    static inline Canal CANAL_EFFET{3, 1};
    static const std::map<int, Canal*> canaux;

    static inline double VOLUME_GENERAL = 0.7;
    static constexpr double VOLUME_SUPERPOSITION = 0.3;
    static constexpr int NOMBRE_SON_SIMULTANES = 10;
    static inline std::string DOSSIER_MUSIQUE;
    static constexpr double DISTANCE_MAX_VOLUME_DYNAMIQUE = 1000;
    static inline bool initialisationRequise = true;

    struct EntreeCache {
        std::int64_t datePremier;  // ms, start of the current repeat window
        int nombre = 0;            // starts inside it
        platform::SoundId son = 0;
    };
    static inline std::map<std::string, EntreeCache> indexCacheHowl;

    // Hands in the player (nullptr: no sound at all) and resets every setting
    // and cache to its starting value.
    static void initialiser(platform::AudioPlayer* lecteur);
    static platform::AudioPlayer* lecteur() { return lecteur_; }

    static std::shared_ptr<Son> jouerEffet(const std::string& nom, double volume = 1, std::int64_t frequence = 200,
                                           bool lectureAuto = true);
    static std::shared_ptr<Son> jouerMusique(const std::string& nom, double volume = 1, bool lectureAuto = true);
    static std::shared_ptr<Son> jouerMusiqueAmbiance(const std::string& nom, double volume, bool lectureAuto = true);
    // Returns nothing when the repeat window is full.
    static std::shared_ptr<Son> jouerSon(const std::string& nom, const Canal& canal, double volume = 1,
                                         std::int64_t frequence = 200, bool lectureAuto = true);
    static void preparerCache(const std::string& nom, const std::string& dossier = "");

    static void defVolumeGlobal(double v);
    static double volume() { return VOLUME_GENERAL; }
    static void defVolumeCanal(int canal, double v);
    static double volumeCanal(int canal);
    static void sourdine(bool oui = true);
    static bool estEnSourdine();
    static void couperTousLesSons();
    static double attenuerSonDistant(double volume, double distance, double distanceMax);
    static Canal* canalParChaine(const std::string& nom);

    // Links a started instance to its Son, for channel volume changes.
    static void lier(platform::InstanceId instance, std::shared_ptr<Son> son);

private:
    static inline platform::AudioPlayer* lecteur_ = nullptr;
    static inline bool sourdine_ = false;
    static inline std::map<platform::InstanceId, std::shared_ptr<Son>> sonsLies_;
};
