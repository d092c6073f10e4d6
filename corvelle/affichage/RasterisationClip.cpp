/*
 * Draws a clip's frames in order into textures, then hands the list to the clip. A synchronous run
 * loops over the frames; an asynchronous one advances from a ticker callback, and both draw
 * through rendreImage and end in terminer. The list gains exactly one entry per frame, drawn or
 * repeated, so an index in it is a frame number. The run must be held by a shared_ptr, as terminer
 * calls shared_from_this.
 */
#include "corvelle/affichage/RasterisationClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/RenderTexture.h"

namespace {

// Border in pixels on each side; the + 4 in the texture size is twice this value, so the two
// change together.
constexpr float MARGE = 2;

// Keeps [debut, fin) within the side cap, around the origin where the clip's
// own drawing lies; true when something was cut.
bool borner(float& debut, float& fin) {
    // The cap leaves 2048 - 4 = 2044 px. A range of -2000 to 2000 becomes -1022 to 1022; one of
    // 5000 to 9000, which misses that window, keeps its start and becomes 5000 to 7044.
    const float max = float(RasterisationClip::COTE_MAX) - 2 * MARGE;
    if (fin - debut <= max) return false;
    const float d = std::max(debut, -max / 2), f = std::min(fin, max / 2);
    if (f > d) {
        debut = d;
        fin = f;
    } else {
        fin = debut + max;
    }
    return true;
}

// Hidden children are skipped with all they contain. Only the Loading state counts, so a picture
// that failed does not hold up the run.
bool enChargement(const platform::gfx::Container& noeud) {
    if (const auto* sprite = dynamic_cast<const platform::gfx::Sprite*>(&noeud))
        if (const auto& source = sprite->texture().source();
            source && source->state() == platform::gfx::TextureSource::State::Loading)
            return true;
    return std::any_of(noeud.children().begin(), noeud.children().end(),
                       [](const auto& enfant) { return enfant->visible() && enChargement(*enfant); });
}

}  // namespace

std::shared_ptr<RasterisationClip> RasterisationClip::lancer(ClipAnim& clip, const ApplicationClip& application,
                                                             bool async) {
    if (!application.rendu) throw std::logic_error("clip pre-rendering needs a renderer");
    auto run = std::make_shared<RasterisationClip>(clip, *application.rendu);
    if (!async) {
        for (int i = 0; i < clip.nombreImage; ++i) {
            clip.stop(i);
            run->rendreImage(i);
        }
        run->terminer();
        return nullptr;
    }
    if (!application.ticker) throw std::logic_error("asynchronous clip pre-rendering needs a frame ticker");
    run->ticker_ = application.ticker;
    clip.rasterisationAsyncEnCours = true;
    // The callback holds the run weakly: once its owner lets go, the run is destroyed and its
    // destructor removes the callback.
    std::weak_ptr<RasterisationClip> faible = run;
    run->ecoute_ = application.ticker->add([faible](const platform::FrameTicker&) {
        if (auto r = faible.lock()) r->etapeAsynchrone();
    });
    return run;
}

RasterisationClip::RasterisationClip(ClipAnim& clip, platform::gfx::Renderer& rendu)
    : clip_(clip), rendu_(rendu), images_(std::make_shared<ListeImagesRasterisees>()) {
    // A negative count would turn into a huge size, hence the floor at 0.
    images_->reserve(std::size_t(std::max(0, clip.nombreImage)));
}

RasterisationClip::~RasterisationClip() {
    if (ecoute_) ticker_->remove(ecoute_);
}

void RasterisationClip::etapeAsynchrone() {
    auto garde = shared_from_this();
    if (index_ >= clip_.nombreImage) return terminer();
    // While pictures load, the same frame comes back at each tick; it is shown only the first
    // time.
    if (index_ != indexAffiche_) {
        clip_.stop(index_);
        indexAffiche_ = index_;
    }
    if (imagesEnAttente()) return;
    rendreImage(index_++);
    if (index_ >= clip_.nombreImage) terminer();
}

bool RasterisationClip::imagesEnAttente() const { return enChargement(clip_); }

// Draws the frame shown now: measured, moved so that its bounds start at the
// margin, drawn detached from its parent, then put back as it was.
void RasterisationClip::rendreImage(int image) {
    auto bornes = clip_.getLocalBounds();
    float x0 = bornes.x, x1 = bornes.x + bornes.width, y0 = bornes.y, y1 = bornes.y + bornes.height;
    // The single | is needed: with || a cut in width would skip the clamping of the height.
    const bool coupe = borner(x0, x1) | borner(y0, y1);
    const int largeur = int(std::ceil(x1 - x0)) + 4, hauteur = int(std::ceil(y1 - y0)) + 4;
    // Counts 4 bytes per pixel. A full-size frame of 2048 x 2048 takes 16 MiB, so two fit in the
    // 32 MiB cap and a third repeats the second.
    if (!reserver(std::size_t(largeur) * std::size_t(hauteur) * 4) && !images_->empty()) {
        images_->push_back(images_->back());
        return;
    }
    if (coupe && !plafondSignale_) {
        spdlog::warn("[clip] Image {} de \"{}\" coupée à {} px de côté", image, clip_.codeAffichage, COTE_MAX);
        plafondSignale_ = true;
    }
    // Detaching drops the parent's reference, which could be the last one, so the clip is held
    // here.
    auto garde = std::static_pointer_cast<ClipAnim>(clip_.shared_from_this());
    auto* parent = clip_.parent();
    std::size_t rang = 0;
    // The rank is read before detaching, so the clip goes back at the same depth among its
    // siblings.
    if (parent) rang = std::size_t(std::find(parent->children().begin(), parent->children().end(), garde) - parent->children().begin());
    clip_.removeFromParent();
    const auto position = clip_.position();
    // With x0 = -30 the clip moves to 32, which puts its left edge at 2. The same offset is stored
    // with the texture.
    clip_.setPosition(MARGE - x0, MARGE - y0);
    auto texture = platform::gfx::RenderTexture::create(largeur, hauteur);
    rendu_.render(clip_, *texture);
    clip_.setPosition(position.x, position.y);
    if (parent) parent->addChildAt(garde, rang);
    images_->push_back({std::move(texture), MARGE - x0, MARGE - y0});
}

bool RasterisationClip::reserver(std::size_t octets) {
    if (memoire_ + octets <= MEMOIRE_MAX) {
        // A refused size is not added, so a smaller frame may still fit later.
        memoire_ += octets;
        return true;
    }
    if (!plafondSignale_)
        spdlog::warn("[clip] Images de \"{}\" au-delà de {} Mo : la dernière se répète", clip_.codeAffichage,
                     MEMOIRE_MAX >> 20);
    plafondSignale_ = true;
    return false;
}

void RasterisationClip::terminer() {
    // The reset at the end may drop the last other reference to this run, so it holds itself until
    // it returns.
    auto garde = shared_from_this();
    if (ecoute_) ticker_->remove(ecoute_);
    // Zero tells the destructor that there is no callback left to remove.
    ecoute_ = 0;
    clip_.rasterisationAsyncEnCours = false;
    clip_.devenirRasterise(images_);
    clip_.rasterisationEnCours_.reset();
}
