#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/scene/Texture.h"

namespace platform {
class HttpClient;
namespace gfx {
class TextureLoader;
}
}  // namespace platform

// One start resource: a shader's source text or a picture. A resource that
// failed to load stays empty (no text, a failed texture).
struct RessourceDemarrage {
    std::string texte;
    platform::gfx::Texture texture;
};

// The start resources, fetched from the resource server all at once: the
// fragment shaders' texts and the effect pictures. fin runs once, on the loop
// thread, when every one has settled, loaded or not. The HTTP client and the
// texture loader must outlive the load (or it is abandoned with this object).
class RessourcesDemarrageQOR {
public:
    using Bibliotheque = std::map<std::string, RessourceDemarrage>;

    static const char* const SHADERS[6];
    static const char* const IMAGES[8];

    RessourcesDemarrageQOR(platform::HttpClient& http, platform::gfx::TextureLoader& textures);

    void charger(std::function<void(Bibliotheque)> fin);

    // Where a key comes from on the resource server ("shaders/eau.frag", "effets/ecume.png", "ombre.png").
    static std::string chemin(const std::string& cle);

private:
    void regle();

    platform::HttpClient& http_;
    platform::gfx::TextureLoader& textures_;
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
    Bibliotheque bibliotheque_;
    std::function<void(Bibliotheque)> fin_;
    int enAttente_ = 0;
};
