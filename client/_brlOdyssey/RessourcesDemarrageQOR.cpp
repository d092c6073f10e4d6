/*
 * Requests the shader texts and effect pictures together and hands over the finished library once.
 * Each completion, success or failure, goes through regle, which counts down and calls fin at
 * zero. The callbacks hold a weak reference to vivant_, so those arriving after the object's
 * destruction do nothing.
 */
#include "client/_brlOdyssey/RessourcesDemarrageQOR.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/net/HttpClient.h"

const char* const RessourcesDemarrageQOR::SHADERS[6] = {"lumiere.frag",     "test.frag",          "eau.frag",
                                                        "camouflage.frag", "transparence.frag", "flammes.frag"};
const char* const RessourcesDemarrageQOR::IMAGES[8] = {"ecume",         "distorsion",    "distorsion2",
                                                       "masque-camouflage", "particule-camouflage",
                                                       "trainee_ligne", "trainee_bout", "ombre"};

RessourcesDemarrageQOR::RessourcesDemarrageQOR(platform::HttpClient& http, platform::gfx::TextureLoader& textures)
    : http_(http), textures_(textures) {}

std::string RessourcesDemarrageQOR::chemin(const std::string& cle) {
    if (cle.ends_with(".frag")) return "shaders/" + cle;
    if (cle == "ombre") return "ombre.png";
    // The page-relative effect pictures are served by the resource server too.
    return "effets/" + cle + ".png";
}

void RessourcesDemarrageQOR::charger(std::function<void(Bibliotheque)> fin) {
    fin_ = std::move(fin);
    // Must equal the sizes of SHADERS and IMAGES, and is set before any request so that an early
    // completion cannot bring the count to zero too soon.
    enAttente_ = 6 + 8;
    for (const char* cle : SHADERS) {
        // Creates the entry at once, so a shader that fails is still in the library, with empty
        // text.
        bibliotheque_[cle];
        http_.get(ConfigQOR::RESSOURCE + chemin(cle), [this, cle, vivant = std::weak_ptr(vivant_)](auto reponse) {
            // Has to come before any use of this, which may be gone by then.
            if (vivant.expired()) return;
            if (reponse.ok()) {
                bibliotheque_[cle].texte = reponse.text();
            } else {
                spdlog::warn("[jeu] start resource {} not loaded: {}", cle,
                             reponse.error.empty() ? "HTTP " + std::to_string(reponse.status) : reponse.error);
            }
            regle();
        });
    }
    for (const char* cle : IMAGES) {
        auto texture = textures_.load(ConfigQOR::RESSOURCE + chemin(cle));
        bibliotheque_[cle].texture = texture;
        // The loader logs its own failures; a failed picture stays an empty texture.
        texture.source()->onSettled([this, vivant = std::weak_ptr(vivant_)](bool) {
            if (!vivant.expired()) regle();
        });
    }
}

void RessourcesDemarrageQOR::regle() {
    if (--enAttente_ > 0 || !fin_) return;
    // fin is moved to a local and the library is passed by value, so the callback may start
    // another load or destroy this object.
    auto fin = std::move(fin_);
    fin_ = nullptr;
    fin(bibliotheque_);
}
