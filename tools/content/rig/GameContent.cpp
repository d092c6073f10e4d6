/*
 * Gathers the pictures and clips of the mouse, critters, effects and wardrobe into the lists
 * handed out.
 */
#include "tools/content/rig/GameContent.h"

#include <algorithm>

namespace rig {

std::vector<Drawing> drawings() {
    std::vector<Drawing> out;
    for (auto group : {mouseDrawings, critterDrawings, effectDrawings, wardrobeDrawings})
        for (auto& d : group())
            if (std::none_of(out.begin(), out.end(), [&](const Drawing& o) { return o.path == d.path; }))
                out.push_back(std::move(d));
    return out;
}

// Effects and monsters are appended but the clothing is replaced, so a second call on the same
// data would double the first two.
void fillStartData(DonneesInitialisation& data) {
    for (auto& e : effects())
        data.effets.push_back({e.id, e.cacheCode, std::move(e.clip), e.orientable, e.stretchable, e.stretchOffset, e.stretchWidth});
    for (auto& m : monsters()) data.monstres.push_back({m.id, m.cacheCode, std::move(m.clip)});
    data.vetements = clothing();
}

std::vector<std::pair<std::string, DonneeClipAnim>> cachedClips() {
    std::vector<std::pair<std::string, DonneeClipAnim>> out;
    out.emplace_back(MOUSE_CACHE_CODE, mouseCreature());
    for (auto& p : pets()) out.emplace_back(p.cacheCode, std::move(p.clip));
    return out;
}

}  // namespace rig
