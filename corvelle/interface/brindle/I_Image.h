#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/interface/brindle/I_Element.h"
#include "platform/gfx/image/Image.h"

namespace platform::gfx {
class Container;
class TextureSource;
}  // namespace platform::gfx
namespace platform::ui {
class ImageStore;
}

// A picture: from an address, from pixels drawn by code, or a still picture of
// a scene object once its textures have loaded. The load and error handlers
// run from the loop, never inside chargerImage, so they can be set after it.
class I_Image : public I_Element {
public:
    using FonctionChargement = std::function<void()>;

    // Relative picture paths are appended to this base (it ends in "/").
    static inline std::string& BASE_IMAGE = Brindle::baseImage;
    // The page's picture store, set by the host; none: pictures are only named.
    static void defMagasin(platform::ui::ImageStore* magasin);

    explicit I_Image(std::optional<std::string> source = std::nullopt, std::optional<std::string> domaine = std::nullopt);
    ~I_Image() override;

    // The picture element itself.
    const std::shared_ptr<platform::ui::Node>& image;
    std::shared_ptr<platform::gfx::Container> clipEnChargement;
    std::vector<std::shared_ptr<platform::gfx::TextureSource>> listeSpriteEnChargement;

    // An address with "://" is used as is; any other path follows BASE_IMAGE.
    I_Image& chargerImage(const std::string& source);
    I_Image& chargerImage(const platform::gfx::Image& canvas);
    I_Image& chargerImage(const std::shared_ptr<platform::gfx::Container>& objet);
    I_Image& finChargement(FonctionChargement fonction);
    I_Image& erreurChargement(FonctionChargement fonction);

    // The address shown ("" while a scene object's textures load).
    const std::string& adresse() const { return adresse_; }

private:
    void montrer(std::string adresse);
    void notifier(const std::string& adresse);
    void notifierPlusTard();
    void texturePrete(const platform::gfx::TextureSource* source);
    void oublierPixels();

    std::string adresse_, adressePixels_;
    FonctionChargement fin_, erreur_;
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
    std::uint64_t attente_ = 0;
};
