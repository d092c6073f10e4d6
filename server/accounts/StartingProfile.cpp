#include "server/accounts/StartingProfile.h"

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
    s.petOut = 0;
    return s;
}

}  // namespace starting_profile
