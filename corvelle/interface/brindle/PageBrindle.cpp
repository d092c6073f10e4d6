#include "corvelle/interface/brindle/PageBrindle.h"

#include <spdlog/spdlog.h>

#include "corvelle/interface/brindle/Brindle.h"
#include "platform/app/EventLoop.h"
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

}  // namespace

PageBrindle::PageBrindle(platform::EventLoop& boucle, platform::HttpClient& http, const Options& options)
    : feuille_(Brindle::chargerFeuille(options.feuille, options.baseRessources, options.baseContenu)),
      document_(mesure_, optionsDocument(options, feuille_.ascenseurs.width)),
      textures_(http),
      peintre_(document_, images_, [this](const std::string& adresse) { return textures_.load(adresse); }),
      evenements_(document_),
      polices_(http, platform::text::FontLibrary::shared()) {
    evenements_.setScrollBarStyle(feuille_.ascenseurs);
    // Failures are logged by the loader; texts keep their fallback font.
    for (const auto& f : feuille_.feuille.fontFaces()) {
        if (f.source.find("://") == std::string::npos) {
            spdlog::debug("[brindle] font {} has no server to come from: {}", f.family, f.source);
            continue;
        }
        polices_.load({f.family, f.source, f.weight, f.italic});
    }
    document_.addStyleSheet(std::move(feuille_.feuille));
    couche_->setStyle("position", "absolute");
    couche_->setStyle("left", "0");
    couche_->setStyle("top", "0");
    couche_->setStyle("width", "100%");
    couche_->setStyle("height", "100%");
    Brindle::activerSouris(*couche_, false);
    document_.root().appendChild(couche_);
    Brindle::coucheInterface = couche_.get();
    Brindle::document = &document_;
    Brindle::boucle = &boucle;
    Brindle::baseImage = racineHote(options.baseContenu);
}

PageBrindle::~PageBrindle() {
    if (Brindle::document == &document_) {
        Brindle::coucheInterface = nullptr;
        Brindle::document = nullptr;
        Brindle::boucle = nullptr;
    }
}

void PageBrindle::miseAJour() {
    document_.update();
    evenements_.refresh();
    peintre_.update();
}
