/*
 * Drives one instance of the audio player for one sound, fetching the player from MoteurSon at
 * each call. The first lecture() creates the instance, and instance_ == 0 marks a sound not yet
 * started. Until then loop, pan and speed wait in optionals, which that first start hands over;
 * afterwards the same setters go straight to the player.
 */
#include "corvelle/son/Son.h"

#include <algorithm>
#include <stdexcept>

#include "corvelle/son/MoteurSon.h"

Son::Son(std::string nom, const Canal& canal, platform::SoundId son, double volume)
    : nom_(std::move(nom)), canal_(&canal), son_(son), volumeSon_(volume) {}

void Son::lecture(double position) {
    auto* lecteur = MoteurSon::lecteur();
    if (!lecteur) return;
    bool premiere = instance_ == 0;
    if (premiere) {
        instance_ = lecteur->prepare(son_);
        // lock() gives an empty pointer for a Son that no shared_ptr owns, where
        // shared_from_this() would throw.
        MoteurSon::lier(instance_, weak_from_this().lock());
    }
    if (position > 0) lecteur->seek(instance_, position);
    // Set before resume(), so the sound does not start at another volume.
    appliquerVolume();
    if (premiere) {
        if (vitesse_) lecteur->setRate(instance_, *vitesse_);
        if (boucle_) lecteur->setLoop(instance_, *boucle_);
        if (stereo_) lecteur->setPan(instance_, *stereo_);
        vitesse_.reset();
        boucle_.reset();
        stereo_.reset();
    }
    lecteur->resume(instance_);
}

void Son::stop(std::int64_t dureeFondu) {
    auto* lecteur = MoteurSon::lecteur();
    if (!lecteur || instance_ == 0) return;
    if (dureeFondu <= 0) {
        lecteur->stop(instance_);
        return;
    }
    // The callback holds a copy of the id and not `this`, since the Son may be gone when the fade
    // ends.
    platform::InstanceId instance = instance_;
    lecteur->fade(instance, volumeEffectif(), 0, dureeFondu, [lecteur, instance] { lecteur->stop(instance); });
}

void Son::jouerEnBoucle(bool oui) {
    auto* lecteur = MoteurSon::lecteur();
    if (instance_ && lecteur) lecteur->setLoop(instance_, oui);
    else boucle_ = oui;
}

void Son::defVolume(double v) {
    volumeSon_ = v;
    if (instance_) appliquerVolume();
}

void Son::defVolumeSpatial(double v) {
    volumeSpatial_ = v;
    if (instance_) appliquerVolume();
}

void Son::defStereo(double p) {
    p = std::clamp(p, -1.0, 1.0);
    auto* lecteur = MoteurSon::lecteur();
    if (instance_ && lecteur) lecteur->setPan(instance_, p);
    else stereo_ = p;
}

void Son::vitesse(double v) {
    auto* lecteur = MoteurSon::lecteur();
    if (instance_ && lecteur) lecteur->setRate(instance_, v);
    else vitesse_ = v;
}

void Son::fondu(double de, double a, std::int64_t duree) {
    if (instance_ == 0)
        throw std::logic_error("Impossible de définir le fondu d'un son avant le début de sa lecture.");
    if (auto* lecteur = MoteurSon::lecteur()) lecteur->fade(instance_, de, a, duree);
}

void Son::fonduDepart(std::int64_t duree) { fondu(0, volumeEffectif(), duree); }

void Son::fonduFin(std::int64_t duree) {
    if (instance_ == 0) fondu(0, 0, duree);  // throws: not started
    double depart = volumeEffectif();
    // Zeroed only after the starting volume was read: a later appliquerVolume() now yields 0
    // instead of bringing the faded sound back.
    volumeSon_ = 0;
    fondu(depart, 0, duree);
}

double Son::volumeEnCours() const {
    auto* lecteur = MoteurSon::lecteur();
    return instance_ && lecteur ? lecteur->volume(instance_) : 0;
}

bool Son::lectureEnCours() const {
    auto* lecteur = MoteurSon::lecteur();
    return instance_ && lecteur && lecteur->playing(instance_);
}

// With a channel at 0.5, a spatial volume of 0.5 and an own volume of 0.8, the result is 0.2.
double Son::volumeEffectif() const { return canal_->volume * volumeSpatial_ * volumeSon_; }

void Son::appliquerVolume() {
    auto* lecteur = MoteurSon::lecteur();
    if (instance_ && lecteur) lecteur->setVolume(instance_, volumeEffectif());
}
