/*
 * Shows a picture under an address in the shared store and reports whether it loaded. Every source
 * ends in montrer, which sets the node's address and asks the store for it: pixels are first put
 * in the store under a generated address, and a scene object is first turned into pixels once its
 * textures have settled. The outcome reaches notifier either through the store's listener or, when
 * already known, through a zero-delay timer. Without a store the address is set but no handler
 * runs.
 */
#include "corvelle/interface/brindle/I_Image.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "corvelle/divers/UtilHTML.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/ui/ImageStore.h"

using platform::ui::ImageStore;

namespace {

ImageStore* magasin = nullptr;
// Pictures waiting for their address to settle. The store's listeners cannot
// be removed, so one listener serves every picture through this table.
std::multimap<std::string, I_Image*> enAttente;
std::uint64_t compteurPixels = 0;
// Each store given gets its own listener; only the latest one acts, so a
// store given again, or a new one at a freed one's address, is heard once.
std::uint64_t serieMagasin = 0;

// Walks the whole subtree and lists each texture source still loading once, even when several
// sprites share it.
void collecterChargements(const platform::gfx::Container& objet,
                          std::vector<std::shared_ptr<platform::gfx::TextureSource>>& liste) {
    if (auto* sprite = dynamic_cast<const platform::gfx::Sprite*>(&objet)) {
        const auto& source = sprite->texture().source();
        if (source && source->state() == platform::gfx::TextureSource::State::Loading &&
            std::find(liste.begin(), liste.end(), source) == liste.end())
            liste.push_back(source);
    }
    for (const auto& enfant : objet.children()) collecterChargements(*enfant, liste);
}

// The table is keyed by address, so finding a picture means scanning it all.
void oublier(I_Image* image) {
    std::erase_if(enAttente, [image](const auto& e) { return e.second == image; });
}

}  // namespace

void I_Image::defMagasin(ImageStore* m) {
    if (m != magasin) enAttente.clear();  // waits on another store will never end here
    magasin = m;
    // Older listeners keep their smaller number and fall silent: after a second call, the listener
    // holding 1 no longer matches 2.
    const std::uint64_t serie = ++serieMagasin;
    if (!m) return;
    m->addListener([m, serie](const std::string& adresse) {
        if (magasin != m || serie != serieMagasin) return;
        const auto [debut, fin] = enAttente.equal_range(adresse);
        // Works on a copy because notifier erases from the table and handlers may change it too. A
        // picture destroyed by an earlier handler has left the table, so its pointer is never
        // followed.
        std::vector<I_Image*> images;
        for (auto it = debut; it != fin; ++it) images.push_back(it->second);
        for (I_Image* image : images)
            if (std::any_of(enAttente.begin(), enAttente.end(), [&](const auto& e) { return e.second == image; }))
                image->notifier(adresse);
    });
}

I_Image::I_Image(std::optional<std::string> source, std::optional<std::string> domaine)
    : I_Element("img"), image(elementHTML) {
    ajouterCSS("I_Image");
    defCSS("background-color", "transparent");
    if (source) chargerImage(domaine && !domaine->empty() ? *domaine + *source : *source);
}

I_Image::~I_Image() {
    *vivant_ = false;
    // The table holds raw pointers, so the entry must go before the object does.
    oublier(this);
    if (attente_ && Brindle::boucle) Brindle::boucle->clearTimer(attente_);
    oublierPixels();
}

I_Image& I_Image::chargerImage(const std::string& source) {
    montrer(source.find("://") != std::string::npos ? source : BASE_IMAGE + source);
    return *this;
}

I_Image& I_Image::chargerImage(const platform::gfx::Image& canvas) {
    // A fresh number for each call, such as "brindle-pixels:1" then "brindle-pixels:2", keeps
    // pictures from sharing an entry.
    std::string adresse = "brindle-pixels:" + std::to_string(++compteurPixels);
    if (!magasin || !magasin->putPixels(adresse, canvas.width(), canvas.height(), canvas.rgba())) {
        // An empty or missing picture is a failed load, as a page reports it.
        oublierPixels();
        montrer("");
        return *this;
    }
    // The new address is recorded only after montrer, which still needs the old one to remove the
    // previous pixels from the store.
    montrer(adresse);
    adressePixels_ = std::move(adresse);
    return *this;
}

I_Image& I_Image::chargerImage(const std::shared_ptr<platform::gfx::Container>& objet) {
    if (!objet) return *this;
    clipEnChargement = objet;
    listeSpriteEnChargement.clear();
    collecterChargements(*objet, listeSpriteEnChargement);
    if (listeSpriteEnChargement.empty()) {
        // Nothing to wait for: null matches no source, the list is empty and the export happens at
        // once.
        texturePrete(nullptr);
        return *this;
    }
    const std::weak_ptr<bool> vivant = vivant_;
    // Iterates over a copy, since texturePrete shrinks the member list.
    for (const auto& source : std::vector(listeSpriteEnChargement)) {
        const platform::gfx::TextureSource* brut = source.get();
        source->onSettled([this, vivant, brut, attendu = objet.get()](bool) {
            // Drops the callback if the picture is gone or now waits for another object. The
            // result flag is ignored, so a failed texture also ends its wait.
            if (vivant.expired() || clipEnChargement.get() != attendu) return;
            texturePrete(brut);
        });
    }
    return *this;
}

void I_Image::texturePrete(const platform::gfx::TextureSource* source) {
    std::erase_if(listeSpriteEnChargement, [source](const auto& s) { return s.get() == source; });
    if (!listeSpriteEnChargement.empty() || !clipEnChargement) return;
    // Taken out first, so the picture no longer counts as waiting when the export starts.
    auto objet = std::move(clipEnChargement);
    clipEnChargement.reset();
    chargerImage(UtilHTML::exporterDisplayObjectVersCanvas(*objet));
}

I_Image& I_Image::finChargement(FonctionChargement fonction) {
    fin_ = std::move(fonction);
    return *this;
}

I_Image& I_Image::erreurChargement(FonctionChargement fonction) {
    erreur_ = std::move(fonction);
    return *this;
}

void I_Image::montrer(std::string adresse) {
    // A picture waits for one address at most, so the former wait is dropped.
    oublier(this);
    if (adresse != adressePixels_) oublierPixels();
    adresse_ = std::move(adresse);
    if (adresse_.empty())
        elementHTML->removeAttribute("src");
    else
        elementHTML->setAttribute("src", adresse_);
    if (!magasin) return;
    const ImageStore::Entry* entree = magasin->request(adresse_);
    // An outcome already known is still delivered later, which leaves the caller time to set its
    // handlers after chargerImage.
    if (!entree || entree->state != ImageStore::State::Loading)
        notifierPlusTard();
    else
        enAttente.emplace(adresse_, this);
}

void I_Image::notifierPlusTard() {
    if (attente_ && Brindle::boucle) Brindle::boucle->clearTimer(attente_);
    const std::weak_ptr<bool> vivant = vivant_;
    attente_ = Brindle::attendre(0, [this, vivant, adresse = adresse_] {
        if (vivant.expired()) return;
        attente_ = 0;
        // If another address was shown in the meantime, this report is stale and is dropped.
        if (adresse == adresse_) notifier(adresse);
    });
}

void I_Image::notifier(const std::string& adresse) {
    oublier(this);
    // An empty address or an entry the store lacks counts as an error.
    const ImageStore::Entry* entree = magasin && !adresse.empty() ? magasin->find(adresse) : nullptr;
    const bool charge = entree && entree->state == ImageStore::State::Loaded;
    if (charge && fin_) fin_();
    if (!charge && erreur_) erreur_();
}

void I_Image::oublierPixels() {
    if (adressePixels_.empty()) return;
    if (magasin) magasin->remove(adressePixels_);
    adressePixels_.clear();
}
