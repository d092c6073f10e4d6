#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ClipAnim;
struct DonneeClipAnim;
namespace platform::gfx {
class Container;
}

// Clips shown inside windows: built from their records, played, and stepped
// by the view that holds them (previews come from ApercuClipAnim). Loop thread only.
class ApercuClipQOR {
public:
    // The clip of a record playing the animation (a creature without one of
    // that name plays its first); an empty clip, logged, when the record
    // cannot be built. Never null.
    static std::shared_ptr<ClipAnim> creerClip(const DonneeClipAnim& donnee,
                                               const std::optional<std::string>& animation = std::nullopt);
    // Steps every clip directly under the scene to the clip clock's time; a
    // view's frame function.
    static void boucler(platform::gfx::Container& scene);
};
