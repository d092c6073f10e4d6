#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/scene/Texture.h"

class ClipAnim;

// A batch of a clip's pictures being loaded ahead of display: every "@" image
// of its tracks, definitions, created children and animations, skipping URLs
// any clip already queued. fin runs once all have settled (loaded or failed).
class PrechargementClip : public std::enable_shared_from_this<PrechargementClip> {
public:
    // Null (fin already run) when nothing new was to be loaded.
    static std::shared_ptr<PrechargementClip> lancer(const ClipAnim& clip, std::function<void()> fin);
    int enAttente() const { return enAttente_; }
    // Runs with each picture's URL as it loads (not for one that fails).
    void surImage(std::function<void(const std::string& url)> ecouteur) { surImage_ = std::move(ecouteur); }

private:
    void collecter(const ClipAnim& clip, std::vector<std::string>& urls, int profondeur) const;
    void charger(const std::vector<std::string>& urls);
    void regle();

    std::function<void()> fin_;
    std::function<void(const std::string& url)> surImage_;
    int enAttente_ = 0;
};
