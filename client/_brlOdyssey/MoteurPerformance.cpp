/*
 * Measures the frame rate from one call per displayed frame and uses it, with the player's
 * options, to decide which costly effects the world runs. Each window keeps its own deadline and
 * the frame count at its start. The 10-second rate feeds the checks, which do nothing until a
 * world is set.
 */
#include "MoteurPerformance.h"

void MoteurPerformance::boucle(std::int64_t temps) {
    if (!compteurImage) {
        compteurImage = 0;
        prochaine1s = temps + 1000;
        prochaine10s = temps + 10000;
        prochaine30s = temps + 30000;
        debut1s = debut10s = debut30s = 0;
    }
    // The count is never reset; each rate is the difference from its window's start. With 400
    // frames since debut10s, ips10s becomes 40.
    const std::int64_t n = ++*compteurImage;
    if (temps > prochaine1s) {
        prochaine1s = temps + 1000;
        ips1s = static_cast<double>(n - debut1s);
        debut1s = n;
        // Water is polled each second because eauPresente can change without a call to this class.
        verifierActivationShaderEau();
    }
    if (temps > prochaine10s) {
        prochaine10s = temps + 10000;
        ips10s = static_cast<double>(n - debut10s) / 10;
        debut10s = n;
        regle10s();
    }
    if (temps > prochaine30s) {
        prochaine30s = temps + 30000;
        ips30s = static_cast<double>(n - debut30s) / 30;
        debut30s = n;
    }
}

void MoteurPerformance::regle10s() {
    if (ips10s >= 45 || ips10s < 35) verifierActivationShaderEau();
    // sous30IPS remembers the last crossing, so lights are rechecked here only on a change of
    // side: 28 turns them off under automatic optimisation, 35 leaves them off, 41 allows them
    // again.
    if (ips10s >= 40 && sous30IPS) {
        sous30IPS = false;
        verifierActivationShadersLumiere();
    } else if (ips10s < 30 && !sous30IPS) {
        sous30IPS = true;
        verifierActivationShadersLumiere();
    }
}

void MoteurPerformance::changerOptionShaderEau(bool oui) {
    optionShaderEauActif = oui;
    verifierActivationShaders();
}

void MoteurPerformance::changerOptionShaderLumiere(bool oui) {
    optionShaderLumiereActif = oui;
    verifierActivationShaders();
}

void MoteurPerformance::verifierActivationShaders() {
    verifierActivationShaderEau();
    verifierActivationShadersLumiere();
}

void MoteurPerformance::verifierActivationShaderEau() {
    if (!monde_) return;
    const bool actif = optionShaderEauActif && monde_->eauPresente() && !(optimisationAuto && ips10s < 35);
    // The world is called only when the wanted state differs from its current one, so repeated
    // checks cost no switch.
    if (actif != monde_->shaderEauActif()) monde_->activerShaderEau(actif);
}

void MoteurPerformance::verifierActivationShadersLumiere() {
    if (!monde_) return;
    const bool actif = optionShaderLumiereActif && !(optimisationAuto && ips10s < 30);
    if (actif != monde_->shaderLumiereActif()) monde_->activerShadersLumiere(actif);
}
