#include "corvelle/affichage/PrechargementClip.h"

#include <algorithm>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/SourceTexturesClip.h"

std::shared_ptr<PrechargementClip> PrechargementClip::lancer(const ClipAnim& clip, std::function<void()> fin) {
    auto lot = std::make_shared<PrechargementClip>();
    std::vector<std::string> urls;
    lot->collecter(clip, urls, 0);
    std::sort(urls.begin(), urls.end());
    urls.erase(std::unique(urls.begin(), urls.end()), urls.end());
    std::erase_if(urls, [](const std::string& url) { return ClipAnim::indexCachePreChargement.contains(url); });
    if (urls.empty()) {
        if (fin) fin();
        return nullptr;
    }
    lot->fin_ = std::move(fin);
    lot->charger(urls);
    return lot;
}

// Every "@" code the clip may show: its own, those of all the definitions of
// its library (shared by its children) and those of its animations.
void PrechargementClip::collecter(const ClipAnim& clip, std::vector<std::string>& urls, int profondeur) const {
    if (profondeur > ClipAnim::PROFONDEUR_MAX) return;
    if (clip.codeAffichage.starts_with('@')) urls.push_back(clip.urlImage(clip.codeAffichage));
    if (clip.bibliotheque)
        for (const auto& definition : clip.bibliotheque->listeInfoClip)
            for (const auto& piste : definition.listeEnfant)
                if (piste.nom.starts_with('@')) urls.push_back(clip.urlImage(piste.nom));
    for (const auto& anim : clip.listeAnim) collecter(*anim, urls, profondeur + 1);
}

void PrechargementClip::charger(const std::vector<std::string>& urls) {
    auto& source = SourceTexturesClip::source();
    enAttente_ = int(urls.size());
    // Each pending picture keeps the batch alive, so fin runs even if the caller lets it go.
    auto lot = shared_from_this();
    for (const auto& url : urls) {
        auto texture = source.charger(url);
        ClipAnim::indexCachePreChargement.emplace(url, texture);
        if (!texture.source()) {
            regle();
            continue;
        }
        texture.source()->onSettled([lot, url](bool charge) {
            if (charge && lot->surImage_) lot->surImage_(url);
            lot->regle();
        });
    }
}

void PrechargementClip::regle() {
    if (--enAttente_ == 0 && fin_) fin_();
}
