/*
 * Answers the profile, make-up, title and pet messages, and serves the chat commands that open a
 * profile or the stable. Requests about the sender's own state go through withProfile(), which
 * loads it and hands a callback a working copy to check, alter and save. The callbacks save before
 * they answer, so when the database fails the client is not told of a change that was not kept.
 * Every handler here needs a logged-in player, which is why all are registered with Needs::Login.
 */
#include "server/handlers/ProfileHandlers.h"

#include <functional>

#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/reseau/MsgNyx.h"
#include "server/accounts/StartingProfile.h"
#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/game/Profiles.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/handlers/ChatText.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/ChatReplies.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/ProfileReplies.h"
#include "server/protocol/ProfileRequests.h"

namespace {

constexpr std::size_t MAX_PET_NAME_LENGTH = 20;

auto profileLog() { return server_log::get("profile"); }

// Carries only the code, not the clip itself; the client resolves it from the clips it was sent at
// login.
DonneeClipAnim cachedClip(std::string_view code) {
    DonneeClipAnim clip;
    clip.typeClipCode = DonneeClipAnim::REFERENCE;
    clip.codeCache = std::string(code);
    return clip;
}

DonneeClipAnim petClip(const Pet& pet) {
    return cachedClip(starting_profile::petClip(pet.monster));
}

// The pet that is out is a position in the list of pets; NO_PET stands for none.
std::uint16_t wirePet(const ProfileState& s) { return s.petOut ? static_cast<std::uint16_t>(*s.petOut) : NO_PET; }

// `own` is true when players look at themselves, and alone decides whether the window allows
// changes. Clip, outfit and weapon come from the starting profile and not from the stored state.
DonneeProfilJoueur profileRecord(const Player& player, const ProfileState& s, bool own) {
    DonneeProfilJoueur p;
    p.localPlayer = own;
    p.modificationPossible = own;
    p.nom = player.fullName();
    p.playerId = player.id;
    p.maquillage = s.makeUp;
    p.clip = cachedClip(starting_profile::CHARACTER_CLIP);
    p.look = starting_profile::outfit();
    p.armeDroite = starting_profile::rightHand();
    // Relies on petOut being a valid position in pets, which onPetCall() checks before it stores
    // one.
    if (s.petOut) p.familier = petClip(s.pets[*s.petOut]);
    p.fond = s.background;
    p.metierPrincipal = s.mainJob;
    p.metierSecondaire = s.secondJob;
    p.dateInscription = static_cast<std::int32_t>(s.registered);
    p.genre = s.gender;
    p.tribu = s.tribe;
    p.niveau = s.level;
    // Capped at 255: a player with 300 pets is shown as having 255.
    p.nombreFamiliers = static_cast<int>(std::min<std::size_t>(s.pets.size(), 255));
    p.titreEnCours = s.title;
    p.titres = s.titles;
    return p;
}

DonneeEcurie stableRecord(const ProfileState& s) {
    DonneeEcurie e;
    // Keeps the order of the stored pets, since the current pet below is given as a position in
    // this list.
    for (const Pet& pet : s.pets) e.familiers.push_back({pet.monster, pet.name, petClip(pet)});
    e.familierEnCours = wirePet(s);
    return e;
}

// Runs a change of the sender's profile. A database failure is the server's,
// not the client's: it is logged and the connection stays.
void withProfile(ClientSession& session, ServerContext& context, std::string_view what,
                 const std::function<void(const Player&, ProfileState&)>& change) {
    const Player& player = *session.player();
    try {
        // Loaded anew for each request and dropped at the end, so a callback that alters the state
        // must save it itself.
        ProfileState state = context.profiles.load(player);
        change(player, state);
    } catch (const StoreError& e) {
        profileLog()->error("{} of {} failed: {}", what, player.fullName(), e.what());
    }
}

void onProfileRequest(ClientSession& session, MsgNyx& body, ServerContext& context) {
    // Control characters go first, so that blanks hidden behind one are trimmed as well. A name
    // left empty asks for the sender's own profile.
    showProfile(session, context, trimmed(withoutControlCharacters(readProfileRequest(body))));
}

void onMakeUp(ClientSession& session, MsgNyx& body, ServerContext& context) {
    bool on = readMakeUp(body);
    withProfile(session, context, "make-up", [&](const Player& player, ProfileState& s) {
        s.makeUp = on;
        context.profiles.save(player, s);
        session.send(buildProfile(profileRecord(player, s, true)));
    });
}

void onTitleChoice(ClientSession& session, MsgNyx& body, ServerContext& context) {
    std::uint16_t title = readTitleChoice(body);
    withProfile(session, context, "title change", [&](const Player& player, ProfileState& s) {
        // Title 0 is accepted without the ownership test; other titles must belong to the player.
        if (title != 0 && !s.ownsTitle(title)) {
            profileLog()->warn("{} asked for title {}, which they do not own", player.fullName(), title);
            return;
        }
        s.title = title;
        context.profiles.save(player, s);
        session.send(buildTitleChanged(player.code, title));
    });
}

void onPetCall(ClientSession& session, MsgNyx& body, ServerContext& context) {
    std::uint16_t pet = readPetCall(body);
    withProfile(session, context, "pet call", [&](const Player& player, ProfileState& s) {
        // Must come before the number is stored, because profileRecord() later uses it as an index
        // without checking.
        if (!s.hasPet(pet)) {
            profileLog()->warn("{} called pet {}, which they do not have", player.fullName(), pet);
            return;
        }
        s.petOut = pet;
        context.profiles.save(player, s);
        session.send(buildCurrentPet(pet));
    });
}

void onPetRecall(ClientSession& session, MsgNyx&, ServerContext& context) {
    withProfile(session, context, "pet recall", [&](const Player& player, ProfileState& s) {
        // Saves only when a pet was out, but the answer goes out either way, so repeating the
        // request does no harm.
        if (s.petOut) {
            s.petOut.reset();
            context.profiles.save(player, s);
        }
        session.send(buildCurrentPet(NO_PET));
    });
}

void onPetRename(ClientSession& session, MsgNyx& body, ServerContext& context) {
    PetRename request = readPetRename(body);
    withProfile(session, context, "pet rename", [&](const Player& player, ProfileState& s) {
        if (!s.hasPet(request.pet)) {
            profileLog()->warn("{} renamed pet {}, which they do not have", player.fullName(), request.pet);
            return;
        }
        // A reference into the loaded state, so giving it a new name changes what save() writes.
        Pet& pet = s.pets[request.pet];
        // Blanks around the name go; a control character inside refuses it.
        std::string name = trimmed(request.name);
        // Trimmed again after the cut, which can leave a blank at the end: 19 letters, a space and
        // more letters are cut to 20 characters, then trimmed to the 19 letters. A control
        // character empties the name, which the next test refuses.
        name = hasControlCharacter(name) ? std::string() : trimmed(cutToCharacters(name, MAX_PET_NAME_LENGTH));
        if (name.empty()) {
            // The stable shows the name it keeps, which undoes the player's edit.
            profileLog()->warn("{} gave pet {} a name that is empty or holds control characters", player.fullName(),
                               request.pet);
        } else if (name != pet.name) {
            pet.name = name;
            context.profiles.save(player, s);
        }
        // Sent in every case that gets here: the new name after a change, the kept one after a
        // refusal.
        session.send(buildPetName(request.pet, pet.name));
    });
}

}  // namespace

// Shared by the profile message and the chat command. Only players who are online can be found;
// for others the sender gets a notice.
void showProfile(ClientSession& session, ServerContext& context, std::string_view name) {
    ClientSession* target = name.empty() ? &session : context.roster.findPlayer(name);
    if (!target) {
        session.send(buildNotice("$commande.joueurIntrouvable", {std::string(name)}));
        return;
    }
    const Player& player = *target->player();
    try {
        // Compares sessions and not names, so players who type their own name still get the
        // profile they can change.
        bool own = target == &session;
        session.send(buildProfile(profileRecord(player, context.profiles.load(player), own)));
    } catch (const StoreError& e) {
        profileLog()->error("profile of {} failed: {}", player.fullName(), e.what());
    }
}

// Uses withProfile() for its loading and error handling only; nothing is altered or saved.
void showStable(ClientSession& session, ServerContext& context) {
    withProfile(session, context, "stable",
                [&](const Player&, ProfileState& s) { session.send(buildStable(stableRecord(s))); });
}

// The lambdas hold the context by reference, so it must outlive the dispatcher's use of them.
void registerProfileHandlers(Dispatcher& dispatcher, ServerContext& context) {
    dispatcher.add(codes::PROFILE_REQUEST, Needs::Login,
                   [&](ClientSession& s, MsgNyx& b) { onProfileRequest(s, b, context); });
    dispatcher.add(codes::MAKE_UP, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onMakeUp(s, b, context); });
    dispatcher.add(codes::TITLE_CHOICE, Needs::Login,
                   [&](ClientSession& s, MsgNyx& b) { onTitleChoice(s, b, context); });
    dispatcher.add(codes::PET_CALL, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onPetCall(s, b, context); });
    dispatcher.add(codes::PET_RECALL, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onPetRecall(s, b, context); });
    dispatcher.add(codes::PET_RENAME, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onPetRename(s, b, context); });
}
