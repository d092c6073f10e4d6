/*
 * Applies each player option to the sound engine, the performance monitor, the screen or the
 * shared options struct, then writes it to the local cache when stocker is true. At launch the
 * stored values go through the same setters with stocker false, so nothing is written back.
 * defServices has to run before initialiser for the shader and optimisation options to reach the
 * monitor. Full screen alone has a return path, where the window's notification is told apart from
 * the client's own request by changementPleinEcranManuel.
 */
#include "client/_brlOdyssey/OptionsQOR.h"

#include "client/_brlOdyssey/CacheLocalQOR.h"
#include "client/_brlOdyssey/MoteurPerformance.h"
#include "corvelle/son/MoteurSon.h"

using CLES = CacheLocalQOR::CLES;

void OptionsQOR::defServices(MoteurPerformance* performance, Ecran* ecran) {
    performance_ = performance;
    ecran_ = ecran;
}

void OptionsQOR::initialiser() {
    changementPleinEcranManuel = false;
    appliquerVolumeStocke(CLES::VOLUME_GLOBAL, changerVolumeGlobal);
    appliquerVolumeStocke(CLES::VOLUME_MUSIQUE, changerVolumeMusique);
    appliquerVolumeStocke(CLES::VOLUME_FX, changerVolumeFX);
    activerShaderEau(CacheLocalQOR::recupBooleen(CLES::EFFETS_EAU, true), false);
    activerShaderLumieres(CacheLocalQOR::recupBooleen(CLES::EFFETS_LUMIERE, true), false);
    // Comes after the two shader options, so the check it triggers runs with both already applied.
    activerOptimAuto(CacheLocalQOR::recupBooleen(CLES::OPTIM_AUTO, false), false);
    afficherPseudoJoueurPrincipal(CacheLocalQOR::recupBooleen(CLES::AFFICHER_PSEUDO_PRINCIPAL, false), false);
}

// NaN and values outside 0..1 fail both comparisons and leave the engine's value.
void OptionsQOR::appliquerVolumeStocke(const char* cle, void (*changer)(double, bool)) {
    double volume = CacheLocalQOR::recupNombre(cle);
    if (volume >= 0 && volume <= 1) changer(volume, false);
}

void OptionsQOR::changerVolumeGlobal(double volume, bool stocker) {
    MoteurSon::defVolumeGlobal(volume);
    if (stocker) CacheLocalQOR::enregistrer(CLES::VOLUME_GLOBAL, volume);
}

void OptionsQOR::changerVolumeMusique(double volume, bool stocker) {
    MoteurSon::defVolumeCanal(MoteurSon::CANAL_MUSIQUE.id, volume);
    if (stocker) CacheLocalQOR::enregistrer(CLES::VOLUME_MUSIQUE, volume);
}

void OptionsQOR::changerVolumeFX(double volume, bool stocker) {
    // One setting drives two channels, effects and ambience, under a single stored value.
    MoteurSon::defVolumeCanal(MoteurSon::CANAL_EFFET.id, volume);
    MoteurSon::defVolumeCanal(MoteurSon::CANAL_AMBIANCE.id, volume);
    if (stocker) CacheLocalQOR::enregistrer(CLES::VOLUME_FX, volume);
}

void OptionsQOR::activerShaderEau(bool oui, bool stocker) {
    // Without a monitor the option has no immediate effect here but is still stored.
    if (performance_) performance_->changerOptionShaderEau(oui);
    if (stocker) CacheLocalQOR::enregistrer(CLES::EFFETS_EAU, oui);
}

void OptionsQOR::activerShaderLumieres(bool oui, bool stocker) {
    if (performance_) performance_->changerOptionShaderLumiere(oui);
    if (stocker) CacheLocalQOR::enregistrer(CLES::EFFETS_LUMIERE, oui);
}

void OptionsQOR::activerOptimAuto(bool oui, bool stocker) {
    if (performance_) {
        performance_->optimisationAuto = oui;
        performance_->verifierActivationShaders();
    }
    if (stocker) CacheLocalQOR::enregistrer(CLES::OPTIM_AUTO, oui);
}

// Only a manual call asks the screen for anything; with manuel false the method just records the
// state.
void OptionsQOR::activerPleinEcran(bool oui, bool manuel, bool stocker) {
    bool refuse = false;
    if (manuel && ecran_) {
        // Raised before the request, so a notification that arrives during the call is already
        // recognised as the client's own.
        changementPleinEcranManuel = true;
        if (oui) refuse = !ecran_->demanderPleinEcran(true);
        else if (ecran_->estPleinEcran()) ecran_->demanderPleinEcran(false);
    }
    if (stocker) CacheLocalQOR::enregistrer(CLES::PLEIN_ECRAN, oui);
    if (refuse) {
        // A refused entry clears the flag, then stores false over the value just written. The
        // nested call passes manuel false, so it asks nothing and cannot recurse again.
        changementPleinEcranManuel = false;
        activerPleinEcran(false, false, true);
    }
}

void OptionsQOR::afficherPseudoJoueurPrincipal(bool oui, bool stocker) {
    options.affichagePseudoJoueurPrincipal = oui;
    if (stocker) CacheLocalQOR::enregistrer(CLES::AFFICHER_PSEUDO_PRINCIPAL, oui);
}

void OptionsQOR::changementPleinEcran(bool estPleinEcran) {
    // A change the client did not ask for is stored as the new choice; the flag is then lowered,
    // so it covers one notification only.
    if (!changementPleinEcranManuel) activerPleinEcran(estPleinEcran, false, true);
    changementPleinEcranManuel = false;
}
