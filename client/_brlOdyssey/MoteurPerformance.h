#pragma once
#include <cstdint>
#include <optional>

// Counts displayed frames, measures the rate over 1, 10 and 30 seconds, and from the
// 10-second rate switches the world's costly effects off and back on, with a gap
// between the thresholds so they do not flicker.
class MoteurPerformance {
public:
    // The world's costly effects, as the monitor sees them; absent while there is no world.
    class EffetsMonde {
    public:
        virtual ~EffetsMonde() = default;
        virtual bool eauPresente() const = 0;  // the water layer holds at least one element
        virtual bool shaderEauActif() const = 0;
        virtual void activerShaderEau(bool actif) = 0;
        virtual bool shaderLumiereActif() const = 0;         // the first light shader
        virtual void activerShadersLumiere(bool actif) = 0;  // both light shaders and the shadow layer
    };

    void defMonde(EffetsMonde* monde) { monde_ = monde; }
    // One call per displayed frame, with the time in milliseconds.
    void boucle(std::int64_t temps);

    void changerOptionShaderEau(bool oui);
    void changerOptionShaderLumiere(bool oui);
    void verifierActivationShaders();
    void verifierActivationShaderEau();
    void verifierActivationShadersLumiere();
    bool recupActivationOptionShaderEau() const { return optionShaderEauActif; }
    bool recupActivationOptionShaderLumiere() const { return optionShaderLumiereActif; }

    bool optionShaderEauActif = true;
    bool optionShaderLumiereActif = true;
    bool optimisationAuto = true;
    double ips1s = 60, ips10s = 60, ips30s = 60;
    static inline bool sous30IPS = false;

private:
    void regle10s();

    EffetsMonde* monde_ = nullptr;
    std::optional<std::int64_t> compteurImage;  // empty until the first frame
    std::int64_t prochaine1s = 0, prochaine10s = 0, prochaine30s = 0;
    std::int64_t debut1s = 0, debut10s = 0, debut30s = 0;
};
