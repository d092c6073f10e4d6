#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChargeurRessources;

// What the loading screen needs of an animation clip to fetch its pictures
// before play. Clips are shared; the screen holds one only while it waits for it.
class ClipPrechargeable {
public:
    virtual ~ClipPrechargeable() = default;

    virtual const std::string& nom() const = 0;
    // The clips this one is built of, to pre-load right after it.
    virtual std::vector<std::shared_ptr<ClipPrechargeable>> sousClips() const = 0;
    // Queues every picture of the clip that no clip has queued yet. fin runs
    // exactly once: when they have all settled (loaded or failed), or at once,
    // possibly inside this call, when there is nothing to load. Returns the
    // loader that reports each picture as it arrives, or null when nothing loads.
    virtual std::shared_ptr<ChargeurRessources> prechargement(std::function<void()> fin) = 0;
};
