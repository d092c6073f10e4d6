/*
 * Runs the commands typed in the chat. A line is split into words, the first is looked up in
 * COMMANDS, and the player's rights and the number of arguments are checked before the table's
 * function is called; a check that fails answers with a notice and ends there. The functions rely
 * on those checks and do not repeat them, so a new command states its needs in its table row.
 */
#include "server/handlers/Commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <string>
#include <vector>

#include "server/app/AsciiText.h"
#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/handlers/ProfileHandlers.h"
#include "server/protocol/ChatReplies.h"
#include "server/protocol/SessionReplies.h"

namespace {

enum class Access { Everyone, Moderator, Admin };

// Holds references to the session and context, so it must not be kept after the command returns.
struct CommandCall {
    ClientSession& session;
    ServerContext& context;
    std::vector<std::string> args;
};

struct Command {
    std::string_view word;
    Access access;
    // Guarantees that many entries in args: a command that reads args[0] without looking needs at
    // least 1 here.
    std::size_t minArguments;
    std::string_view usage;
    void (*run)(CommandCall&);
};

// One day is 86,400,000 milliseconds, which fits the 32-bit count sent in the shutdown notice.
constexpr int MAX_SHUTDOWN_SECONDS = 24 * 3600;

// Runs of spaces give no empty words: "kick  Bob" yields "kick" and "Bob". For the last word
// find() returns npos, which the minimum turns into the end of the line.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        auto end = std::min(line.find(' ', i), line.size());
        if (end > i) words.emplace_back(line.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

std::string joinFrom(const std::vector<std::string>& words, std::size_t first, std::string_view separator) {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) text += (i > first ? std::string(separator) : "") + words[i];
    return text;
}

void who(CommandCall& call) {
    std::vector<std::string> names;
    call.context.roster.forEachPlayer([&](ClientSession& s) { names.push_back(s.player()->fullName()); });
    std::sort(names.begin(), names.end());
    call.session.send(buildNotice("$commande.qui", {std::to_string(names.size()), joinFrom(names, 0, ", ")}));
}

// A click on a name in the chat opens that player's profile window.
void profile(CommandCall& call) { showProfile(call.session, call.context, call.args[0]); }

void stable(CommandCall& call) { showStable(call.session, call.context); }

void kick(CommandCall& call) {
    ClientSession* target = call.context.roster.findPlayer(call.args[0]);
    if (!target) {
        call.session.send(buildNotice("$commande.joueurIntrouvable", {call.args[0]}));
        return;
    }
    // The reason is put together again from its words, so repeated spaces in it become single
    // ones.
    std::string reason = call.args.size() > 1 ? joinFrom(call.args, 1, " ") : "Kicked by a moderator";
    // Copied before the close, so that the notice below does not depend on what closing does to
    // the session.
    std::string name = target->player()->fullName();
    server_log::get("chat")->info("{} kicked {}: {}", call.session.player()->fullName(), name, reason);
    target->close(1000, reason);
    // Moderators who kick themselves get no notice, since their own connection is the one closing.
    if (target != &call.session) call.session.send(buildNotice("$commande.expulse", {name}));
}

void shutdown(CommandCall& call) {
    int seconds = -1;
    const std::string& text = call.args[0];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The end must be reached too: "10s" parses as 10 but stops at the "s", and is answered with
    // the usage.
    if (error != std::errc{} || end != text.data() + text.size() || seconds < 0 || seconds > MAX_SHUTDOWN_SECONDS) {
        call.session.send(buildNotice("$commande.usage", {"/shutdown <seconds>"}));
        return;
    }
    std::chrono::milliseconds delay = std::chrono::seconds(seconds);
    server_log::get("chat")->warn("{} asked for a shutdown in {} s", call.session.player()->fullName(), seconds);
    // Everyone is told before the shutdown is scheduled. The notice counts in milliseconds: 5
    // seconds are sent as 5000.
    call.context.roster.broadcast(buildShutdownNotice(static_cast<std::int32_t>(delay.count())));
    call.context.scheduleShutdown(delay);
}

// Words must be in lower case, because runCommand() lowers what the player typed before comparing.
// An alias is a row of its own with the same function.
constexpr auto COMMANDS = std::to_array<Command>({
    {"who", Access::Everyone, 0, "/who", who},
    {"profil", Access::Everyone, 1, "/profil <name>", profile},
    {"profile", Access::Everyone, 1, "/profile <name>", profile},
    {"ecurie", Access::Everyone, 0, "/ecurie", stable},
    {"stable", Access::Everyone, 0, "/stable", stable},
    {"kick", Access::Moderator, 1, "/kick <name> <reason>", kick},
    {"shutdown", Access::Admin, 1, "/shutdown <seconds>", shutdown},
});

bool allowed(const Player& player, Access access) {
    switch (access) {
        case Access::Everyone: return true;
        case Access::Moderator: return player.staff();
        case Access::Admin: return player.has(Right::ADMIN);
    }
    return false;
}

}  // namespace

void runCommand(ClientSession& session, ServerContext& context, std::string_view line) {
    auto words = splitWords(line);
    if (words.empty()) return;
    std::string word = ascii::toLower(words.front());
    auto command = std::find_if(COMMANDS.begin(), COMMANDS.end(), [&](const Command& c) { return c.word == word; });
    if (command == COMMANDS.end()) {
        session.send(buildNotice("$commande.inconnue", {words.front()}));
        return;
    }
    // Rights come before the argument count, so a player without them never sees the usage text.
    // The session must have a player, which is not checked here.
    if (!allowed(*session.player(), command->access)) {
        session.send(buildNotice("$commande.droitManquant", {words.front()}));
        return;
    }
    CommandCall call{session, context, {words.begin() + 1, words.end()}};
    if (call.args.size() < command->minArguments) {
        session.send(buildNotice("$commande.usage", {std::string(command->usage)}));
        return;
    }
    command->run(call);
}
