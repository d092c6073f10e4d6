/*
 * Supplies the fixed values of a new profile and turns clothing and weapon identifiers into the
 * pieces a character shows, by searching the rig's tables.
 */
#include "server/accounts/StartingProfile.h"

#include <algorithm>

#include "tools/content/rig/Wardrobe.h"

namespace starting_profile {

std::string_view petClip(int monster) {
    for (const PetKind& kind : PET_KINDS)
        if (kind.monster == monster) return kind.clip;
    return {};
}

ProfileState make(std::int64_t registered) {
    ProfileState s;
    s.titles = {1, 2, 3};
    s.title = 1;
    s.makeUp = false;
    s.background = 1;
    s.mainJob = 1;
    s.secondJob = 0;
    s.gender = 0;  // not told; the window hides the line
    s.tribe = "";
    s.level = 1;
    s.registered = registered;
    s.pets = {{SNAIL.monster, "Noisette"}, {FROG.monster, "Caillou"}};
    // A position in pets, not a monster code: 0 is the snail listed first above.
    s.petOut = 0;
    return s;
}

// A look files pieces by slot, each under the code of the element it comes from.
Look outfit() { return lookOf(OUTFIT); }

// Walks the clothing table rather than the request, so pieces come in the table's order and an
// identifier given twice adds its pieces once.
Look lookOf(std::span<const int> clothing) {
    Look look;
    for (const auto& [id, element] : rig::clothing()) {
        if (std::find(clothing.begin(), clothing.end(), id) == clothing.end()) continue;
        for (const MorceauLook& piece : element.listeMorceaux) {
            auto slot = std::find_if(look.emplacements.begin(), look.emplacements.end(),
                                     [&](const Look::Emplacement& e) { return e.first == piece.nom; });
            // insert() returns the new slot, so the push below works for both a found and an added
            // one.
            if (slot == look.emplacements.end()) slot = look.emplacements.insert(look.emplacements.end(), {piece.nom, {}});
            slot->second.push_back(piece);
        }
    }
    return look;
}

std::optional<DonneeArme> rightHand() {
    for (const DonneeArme& weapon : rig::weapons())
        if (weapon.identifiant == RIGHT_HAND_WEAPON) return weapon;
    return std::nullopt;
}

}  // namespace starting_profile
