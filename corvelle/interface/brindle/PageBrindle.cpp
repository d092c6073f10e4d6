#include "corvelle/interface/brindle/PageBrindle.h"

#include <spdlog/spdlog.h>

#include "corvelle/interface/brindle/Brindle.h"
#include "platform/ui/controls/ControlStyleSheet.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/image/Image.h"
#include "platform/net/HttpClient.h"

namespace {

platform::ui::DocumentOptions optionsDocument(const PageBrindle::Options& o, float largeurAscenseur) {
    return {.viewportWidth = o.largeur, .viewportHeight = o.hauteur, .rootFontSize = 20.f,
            .scrollbarWidth = largeurAscenseur};
}

// Game picture paths start with the content folder ("brlqor/..."): they go
// under the host that serves it.
std::string racineHote(const std::string& baseContenu) {
    std::string base = baseContenu;
    if (!base.empty() && base.back() == '/') base.pop_back();
    const auto schema = base.find("://");
    const auto barre = base.rfind('/');
    if (barre == std::string::npos || (schema != std::string::npos && barre < schema + 3)) return baseContenu;
    return base.substr(0, barre + 1);
}

// The picture's pixels, each row right to left.
std::vector<std::uint8_t> miroir(const platform::gfx::Image& image) {
    const int l = image.width(), h = image.height();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(l) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = l - 1; x >= 0; --x) {
            const std::uint32_t p = image.pixel(x, y);
            rgba.insert(rgba.end(), {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
        }
    return rgba;
}

}  // namespace

PageBrindle::PageBrindle(platform::EventLoop& boucle, platform::HttpClient& http, const Options& options)
    : boucle_(boucle),
      feuille_(Brindle::chargerFeuille(options.feuille, options.baseRessources, options.baseContenu)),
      document_(mesure_, optionsDocument(options, feuille_.ascenseurs.width)),
      textures_(boucle, http),
      peintre_(document_, images_, [this](const std::string& adresse) { return textures_.load(adresse); }),
      evenements_(document_),
      polices_(http, platform::text::FontLibrary::shared()),
      pressePapiers_(options.pressePapiers ? options.pressePapiers : &pressePapiersLocal_),
      baseImage_(racineHote(options.baseContenu)) {
    evenements_.setScrollBarStyle(feuille_.ascenseurs);
    // img nodes take their natural size from the pictures that arrive.
    document_.setImageStore(&images_);
    // Failures are logged by the loader; texts keep their fallback font.
    for (const auto& f : feuille_.feuille.fontFaces()) {
        if (f.source.find("://") == std::string::npos) {
            spdlog::debug("[brindle] font {} has no server to come from: {}", f.family, f.source);
            continue;
        }
        polices_.load({f.family, f.source, f.weight, f.italic});
    }
    preparerMiroirs(http, Brindle::resoudreAdresses(options.feuille, options.baseRessources, options.baseContenu));
    // The controls' defaults first, as a browser's own sheet comes before the page's.
    document_.addStyleSheet(platform::ui::controlStyleSheet());
    document_.addStyleSheet(std::move(feuille_.feuille));
    couche_->setStyle("position", "absolute");
    couche_->setStyle("left", "0");
    couche_->setStyle("top", "0");
    couche_->setStyle("width", "100%");
    couche_->setStyle("height", "100%");
    Brindle::activerSouris(*couche_, false);
    document_.root().appendChild(couche_);
}

ServiceSet::Overlay PageBrindle::services() {
    return {.document = &document_,
            .layer = couche_.get(),
            .events = &evenements_,
            .controls = {&mesure_, pressePapiers_, &images_, &controles_},
            .showTexture = [this](const std::string& adresse,
                                  platform::gfx::Texture texture) { peintre_.showTexture(adresse, std::move(texture)); },
            .imageBase = baseImage_};
}

// The page engine draws no mirrored backgrounds: the picture is fetched, turned
// and put under the marked address, replacing whatever the painter fetched there.
void PageBrindle::preparerMiroirs(platform::HttpClient& http, const std::string& feuille) {
    for (std::size_t fin = feuille.find(kMiroir); fin != std::string::npos; fin = feuille.find(kMiroir, fin + 1)) {
        const std::size_t debut = feuille.rfind('"', fin);
        if (debut == std::string::npos) continue;
        const std::string source = feuille.substr(debut + 1, fin - debut - 1);
        if (source.find("://") == std::string::npos) continue;  // no server configured
        const std::string adresse = source + std::string(kMiroir);
        // A clear pixel meanwhile, so that the painter never fetches the marked address.
        images_.putPixels(adresse, 1, 1, {0, 0, 0, 0});
        std::weak_ptr<bool> vivante = vivante_;
        http.get(source, [this, vivante, adresse](platform::HttpResponse reponse) {
            if (vivante.expired()) return;
            if (!reponse.ok())
                return images_.failed(adresse, !reponse.error.empty() ? reponse.error
                                                                      : "status " + std::to_string(reponse.status));
            // The decoder belongs to this page: it calls back only while the page lives.
            textures_.decoder().decode(std::move(reponse.body), [this, adresse](platform::gfx::PictureDecoder::Result r) {
                if (!r.image) return images_.failed(adresse, r.error);
                images_.putPixels(adresse, r.image->width(), r.image->height(), miroir(*r.image));
            });
        });
    }
}

PageBrindle::~PageBrindle() { document_.setImageStore(nullptr); }

void PageBrindle::miseAJour() {
    document_.update();
    controles_.tick(double(boucle_.nowMs()));
    document_.update();
    evenements_.refresh();
    peintre_.update();
}
