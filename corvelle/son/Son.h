#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "corvelle/son/Canal.h"
#include "platform/audio/AudioPlayer.h"

// One sound played by name through MoteurSon. Settings made before lecture()
// (loop, pan, speed) wait for the start; volumes apply at once when playing.
// Effective volume = channel volume x volumeSpatial x volumeSon; the player
// applies the global volume on top. Without a player everything is a no-op.
class Son : public std::enable_shared_from_this<Son> {
public:
    Son(std::string nom, const Canal& canal, platform::SoundId son, double volume);

    // Starts (first time: a new instance of the loaded sound) or resumes;
    // `position` in seconds, used when > 0.
    void lecture(double position = 0);
    // Nothing if never started; with a duration (ms), fades out then stops.
    void stop(std::int64_t dureeFondu = 0);
    void jouerEnBoucle(bool oui = true);
    void defVolume(double v);
    void defVolumeSpatial(double v);
    void defStereo(double p);  // clamped to -1..1
    void vitesse(double v);
    // Fades need a started sound: before lecture() they throw std::logic_error.
    void fondu(double de, double a, std::int64_t duree = 1000);
    void fonduDepart(std::int64_t duree = 1000);
    void fonduFin(std::int64_t duree = 1000);

    double volume() const { return volumeSon_; }
    double volumeEnCours() const;
    bool lectureEnCours() const;
    const std::string& nom() const { return nom_; }
    const Canal& canal() const { return *canal_; }
    double volumeEffectif() const;
    // Re-applies the effective volume (after a channel volume change).
    void appliquerVolume();

private:
    std::string nom_;
    const Canal* canal_;
    platform::SoundId son_;
    platform::InstanceId instance_ = 0;
    double volumeSon_ = 1;
    double volumeSpatial_ = 1;
    std::optional<bool> boucle_;
    std::optional<double> stereo_;
    std::optional<double> vitesse_;
};
