#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "tools/content/rig/Drawing.h"

// Builds clip records from key poses: each track is a list of keys, and a
// sequence runs from one key to the next, eased, the last key holding to the
// end of the timeline.
namespace rig {

struct Key {
    int frame = 0;
    double x = 0, y = 0, rotation = 0;  // pixels, radians
    double scaleX = 1, scaleY = 1, alpha = 1;
    std::uint32_t tint = 0xFFFFFF;
};

using Labels = std::vector<std::pair<int, std::string>>;

// A track showing a picture: "@" and its path under `source`, anchored at its
// pivot. Throws std::logic_error when the path is not under the source, the
// pivot would read as a fraction, or the keys are out of order or past `end`.
InfoEnfantClipAnim imageTrack(const Drawing& picture, std::string_view source, const std::vector<Key>& keys, int end);
// The same from the miscellaneous base ("@+" and the path under "anim/").
InfoEnfantClipAnim miscImageTrack(const Drawing& picture, const std::vector<Key>& keys, int end);
// A slot for look pieces: "#" and its name.
InfoEnfantClipAnim slotTrack(std::string_view slot, const std::vector<Key>& keys, int end);

// A timeline of one definition named `name`; a source prefix when not empty.
DonneeClipAnim timeline(std::string name, int frames, bool loop, std::vector<InfoEnfantClipAnim> tracks,
                        const Labels& labels = {}, std::string source = {});
DonneeClipAnim creature(std::string source, std::vector<AnimationCreature> animations);

// Where a picture under the miscellaneous base is found by path.
inline constexpr std::string_view MISC_BASE = "anim/";

}  // namespace rig
