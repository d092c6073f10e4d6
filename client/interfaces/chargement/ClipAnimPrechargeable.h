#pragma once
#include <memory>
#include <string>

#include "client/interfaces/chargement/ClipPrechargeable.h"

class ClipAnim;

// A clip of the start data, as the loading screen pre-loads it: its pictures
// (those of its definitions, children and animations) in one batch.
class ClipAnimPrechargeable : public ClipPrechargeable {
public:
    explicit ClipAnimPrechargeable(std::shared_ptr<ClipAnim> clip);

    const std::string& nom() const override { return nom_; }
    // A clip's batch already takes in everything it is built of.
    std::vector<std::shared_ptr<ClipPrechargeable>> sousClips() const override { return {}; }
    std::shared_ptr<ChargeurRessources> prechargement(std::function<void()> fin) override;

private:
    std::shared_ptr<ClipAnim> clip_;
    std::string nom_;
};
