/*
 * Builds the profile, title and pet messages, starting with the code and then writing the body in
 * the order the client reads it.
 */
#include "server/protocol/ProfileReplies.h"

#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "server/protocol/Codes.h"

MsgNyx buildProfile(const DonneeProfilJoueur& profile) {
    auto m = MsgNyx::nv(codes::PROFILE);
    profile.ecrire(m);
    return m;
}

MsgNyx buildTitleChanged(std::int32_t mobileId, std::uint16_t title) {
    auto m = MsgNyx::nv(codes::TITLE_CHANGED);
    // The mobile id comes before the title; swapping them would change the layout.
    m.e32(mobileId).e16(title);
    return m;
}

MsgNyx buildStable(const DonneeEcurie& stable) {
    auto m = MsgNyx::nv(codes::STABLE);
    stable.ecrire(m);
    return m;
}

MsgNyx buildPetName(std::uint16_t pet, std::string_view name) {
    auto m = MsgNyx::nv(codes::PET_NAME);
    m.e16(pet).eChaine(name);
    return m;
}

// Passing NO_PET sends 0xFFFF, meaning that no pet is out.
MsgNyx buildCurrentPet(std::uint16_t pet) {
    auto m = MsgNyx::nv(codes::CURRENT_PET);
    m.e16(pet);
    return m;
}
