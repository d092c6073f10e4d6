#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "client/interfaces/chargement/ClipPrechargeable.h"
#include "client/interfaces/chargement/ModuleChargementQOR.h"

// Pre-loads the pictures of queued clips, one clip at a time, showing each
// arriving picture's file name as the secondary text. Finished once the list
// is empty and the last clip's pictures are in.
class ModuleChargementImageClipAnimQOR : public ModuleChargementQOR {
public:
    static constexpr const char* TEXTE_DEPART = "Getting images...";

    // Queues the clip, then each of its sub-clips.
    void ajouterAnim(const std::shared_ptr<ClipPrechargeable>& clip);

    void depart() override;
    void boucle(std::int64_t temps) override;

    // The last "/"-separated part of a resource name without its "?" query;
    // a name without "/" is shown whole.
    static std::string nomAffiche(std::string_view nom);

    const std::deque<std::shared_ptr<ClipPrechargeable>>& listeAnim() const { return listeAnim_; }
    const std::shared_ptr<ClipPrechargeable>& animEnCours() const { return animEnCours_; }

private:
    void prechargerSuivant();

    std::deque<std::shared_ptr<ClipPrechargeable>> listeAnim_;
    std::shared_ptr<ClipPrechargeable> animEnCours_;
};
