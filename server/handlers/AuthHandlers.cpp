/*
 * Answers login, account creation and captcha requests. Login and creation ignore a client that
 * already has a player, then run their step through answer(), which turns a returned error or an
 * exception into a refusal. Password work goes to the worker through offLoop() and comes back to
 * the loop, where finishLogin() or finishCreation() goes on if the client is still there. Every
 * success ends in enterGame(), which attaches the player to the session and puts it in the world.
 * A captcha has to be requested before an account can be created, since the creation takes the
 * stored answer.
 */
#include <functional>
#include <stdexcept>

#include "corvelle/reseau/MsgNyx.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/NameRules.h"
#include "server/accounts/PasswordVault.h"
#include "server/app/AsciiText.h"
#include "server/app/Log.h"
#include "server/app/Random.h"
#include "server/app/ServerOptions.h"
#include "server/app/WorkerThread.h"
#include "server/captcha/CaptchaMaker.h"
#include "server/game/ClientSession.h"
#include "server/game/LoginThrottle.h"
#include "server/game/Roster.h"
#include "server/game/Worlds.h"
#include "server/game/ServerContext.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/AuthReplies.h"
#include "server/protocol/AuthRequests.h"
#include "server/protocol/ChatReplies.h"
#include "server/protocol/ClipReplies.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/SessionReplies.h"

namespace {

// Guests get identifiers far above any account's.
constexpr std::int32_t GUEST_ID_BASE = 1'000'000'000;

// Returns a view into the caller's text, which must live as long as the result is used.
std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    // A text of blanks only stops here: npos as a start position would make substr throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The offset keeps the tag at four digits: a draw of 0 gives 1000 and one of 8999 gives 9999.
std::string randomTag() { return std::to_string(1000 + server_random::below(9000)); }

// Fills what guests and accounts share; the callers add the identifier, the tag and whatever else
// sets them apart.
Player basePlayer(const ClientSession& session, std::string name) {
    Player p;
    p.code = static_cast<std::int32_t>(session.number());
    p.name = std::move(name);
    p.community = session.language().community;
    p.room = std::string(DEFAULT_ROOM);
    p.since = ClientSession::Clock::now();
    return p;
}

Player accountPlayer(const ClientSession& session, const Account& account) {
    Player p = basePlayer(session, account.name);
    p.id = static_cast<std::int32_t>(account.id);
    p.tag = account.tag;
    p.accountId = account.id;
    p.rights = account.rights;
    return p;
}

Player guestPlayer(const ClientSession& session, std::string_view name) {
    Player p = basePlayer(session, std::string(name));
    // The remainder keeps the sum within 32 bits: session 42 becomes 1,000,000,042, and the
    // highest possible value is 1,999,999,999.
    p.id = GUEST_ID_BASE + static_cast<std::int32_t>(session.number() % 1'000'000'000);
    p.tag = randomTag();
    p.guest = true;
    return p;
}

// The order matters: the login answer goes first, the player is attached before the world is
// entered, and the journeys come after everything that closes the login.
void enterGame(ClientSession& session, ServerContext& context, Player player) {
    LoginSuccess success{player.id, player.fullName(), 0, player.community, player.code, player.guest,
                         player.rights, !player.rights.empty(), MAX_CHAT_LENGTH};
    std::string version = session.handshake() ? session.handshake()->version : "";
    server_log::get("auth")->info("client {} logged in as {}{}", session.number(), player.fullName(),
                                  player.guest ? " (guest)" : "");
    session.send(buildLoginSuccess(success));
    // Before anything of the world, whose mobiles name these clips by code.
    session.send(clipCacheMessage());
    // Worlds::enter() refuses a session without a player, so this comes before it. The local
    // player is moved from here; what follows reads the session's own.
    session.logIn(std::move(player));
    context.worlds.enter(session);
    const Player& p = *session.player();
    session.send(buildPresence({"Exploring", "Version: " + version, "Burrowlark Odyssey", p.fullName(), "", 0, 0, ""}));
    session.send(buildRoom(true, p.room));
    session.send(buildNotice("$serveur.bienvenue", {p.name}));
    context.worlds.showJourneys(session);
}

// Only sends the refusal; the connection stays open, so the client may try again.
void refuse(ClientSession& session, AuthError error, std::string_view name) {
    server_log::get("auth")->info("client {}: refused '{}' with code {}", session.number(), name,
                                  static_cast<int>(error));
    session.send(buildLoginFailure(error));
}

// Runs one step of a login or creation; a database failure is an internal error.
void answer(ClientSession& session, std::string_view what, std::string_view name,
            const std::function<std::optional<AuthError>()>& step) {
    // Starts as the internal error, so that a step that throws before the assignment is refused
    // with it. An empty result from the step means there is nothing to refuse, either because it
    // succeeded or because the answer comes later.
    std::optional<AuthError> error = AuthError::ERREUR_INTERNE;
    try {
        error = step();
    } catch (const std::exception& e) {
        server_log::get("auth")->error("{} of '{}' failed: {}", what, name, e.what());
    }
    if (error) refuse(session, *error, name);
}

// The client's one answer that means "too many attempts, try again later".
constexpr AuthError TRY_LATER = AuthError::CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE;
// Password work waiting for the worker, all clients together.
constexpr std::size_t MAX_QUEUED_PASSWORDS = 16;

// Asked before a job is submitted, so that password work from many clients cannot pile up without
// limit.
bool workerFull(ServerContext& context) { return context.worker.pending() >= MAX_QUEUED_PASSWORDS; }

// Runs `work` on the worker, then `then` on the loop with the client, or with
// null when it left meanwhile (connection numbers are never reused). `then`
// gets nothing when `work` threw.
template <class Work, class Then>
void offLoop(ClientSession& session, ServerContext& context, Work work, Then then) {
    using Result = decltype(work());
    // Stands until the completion runs; meanwhile another login or creation from this client is
    // turned away.
    session.passwordPending() = true;
    // The job carries the session's number and not a reference, because the session may be gone by
    // the time the work is done.
    context.worker.submit([&context, number = session.number(), work, then]() -> WorkerThread::Completion {
        // Stays empty when the work throws, which keeps a failed check apart from a check that
        // answered false.
        std::optional<Result> result;
        try {
            result = work();
        } catch (const std::exception&) {
            // Reported by `then` as an internal error.
        }
        return [&context, number, then, result] {
            ClientSession* session = context.roster.find(number);
            // Cleared even for a session that is closing or has a player by now, although `then`
            // gets null for both.
            if (session) session->passwordPending() = false;
            then(session && !session->closing() && !session->player() ? session : nullptr, result);
            // Sent messages wait in the session until a flush, and this runs after the handler
            // that started the work has returned.
            if (session) session->flush();
        };
    });
}

// A guest may not use the name of an account, even one that is offline, nor that of a player who
// is online.
std::optional<AuthError> logInGuest(ClientSession& session, ServerContext& context, std::string_view name) {
    if (!isValidPlayerName(name)) return AuthError::CREATION_COMPTE_NOM_INVALIDE;
    if (context.accounts.findByName(name)) return AuthError::CONNEXION_INVITE_IMPOSSIBLE;
    if (context.roster.findPlayer(name)) return AuthError::DEJA_CONNECTE;
    enterGame(session, context, guestPlayer(session, name));
    return std::nullopt;
}

// Asked after the password check, so only someone who knows the password learns that the account
// is online. It also settles two logins checked at the same time: the second to finish finds the
// first one online.
std::optional<AuthError> admitAccount(ClientSession& session, ServerContext& context, const Account& account) {
    if (context.roster.accountOnline(account.id)) return AuthError::DEJA_CONNECTE;
    enterGame(session, context, accountPlayer(session, account));
    return std::nullopt;
}

void finishLogin(ServerContext& context, ClientSession* session, const std::string& name,
                 const std::optional<Account>& account, std::optional<bool> matched) {
    auto now = ClientSession::Clock::now();
    // An empty result is not equal to false, so a check that broke down does not count as a wrong
    // password. The failure is counted before the session is looked at, so leaving early does not
    // avoid it.
    if (matched == false) context.loginThrottle.failed(name, now);
    if (!session) return;
    if (matched == false) session->loginFailures().record(now);
    answer(*session, "login", name, [&]() -> std::optional<AuthError> {
        // Thrown so that answer() logs it and refuses with the internal error.
        if (!matched) throw std::runtime_error("password check failed");
        if (!*matched) return AuthError::MDP_INVALIDE;
        // The account is present here, since the check only answers true when one was found.
        return admitAccount(*session, context, *account);
    });
}

// The password is checked off the loop. An unknown name is checked against the
// decoy, so that it costs as much and answers as late as a wrong password.
std::optional<AuthError> logInAccount(ClientSession& session, ServerContext& context, const std::string& name,
                                      const std::string& password) {
    auto now = ClientSession::Clock::now();
    // Three limits: the failures of this connection, those on this name from whichever connection,
    // and the shared queue. They come before the lookup, so a refused attempt costs neither a
    // query nor a hash.
    if (session.loginFailures().full(now) || context.loginThrottle.blocked(name, now) || workerFull(context))
        return TRY_LATER;
    auto account = context.accounts.findByName(name);
    const PasswordVault& vault = context.vault;
    auto check = [&vault, account, password] {
        // The password is compared first and the account's presence tested second, so the costly
        // part runs for unknown names too. Even a password that matched the decoy would log nobody
        // in.
        return vault.matches(account ? account->secret : vault.decoy(), password) && account.has_value();
    };
    offLoop(session, context, check, [&context, name, account](ClientSession* s, std::optional<bool> matched) {
        finishLogin(context, s, name, account, matched);
    });
    // No error so far; finishLogin() gives the real answer once the worker is done.
    return std::nullopt;
}

void onLogin(ClientSession& session, MsgNyx& body, ServerContext& context) {
    if (session.player()) return;
    LoginRequest request = readLogin(body);
    std::string name(trim(nameWithoutTag(request.name)));
    answer(session, "login", name, [&]() -> std::optional<AuthError> {
        if (session.passwordPending()) return TRY_LATER;  // one login at a time
        if (request.kind != static_cast<std::uint8_t>(AuthKind::NORMAL)) {
            server_log::get("auth")->warn("client {}: authentication kind {} is not offered", session.number(), request.kind);
            return AuthError::ERREUR_INTERNE;
        }
        // An empty password is what tells a guest from an account holder.
        if (request.password.empty()) return logInGuest(session, context, name);
        return logInAccount(session, context, name, request.password);
    });
}

std::optional<AuthError> checkCreation(ClientSession& session, ServerContext& context,
                                       const CreateAccountRequest& request, std::string_view name) {
    // Taken before the other checks, so an attempt that gets this far uses up its captcha even
    // when it is refused for another reason.
    auto expected = session.takeCaptcha();
    if (!session.creationAttempts().allow(ClientSession::Clock::now()))
        return AuthError::CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE;
    // Without strictCaptcha the typed answer is not compared, but a captcha must still have been
    // requested. With it, blanks around the answer and the case of ASCII letters do not matter.
    bool captchaOk = expected && (!context.options.strictCaptcha || ascii::equalsIgnoreCase(trim(request.captcha), *expected));
    if (!captchaOk) return AuthError::CAPTCHA_INVALIDE;
    if (!isValidPlayerName(name)) return AuthError::CREATION_COMPTE_NOM_INVALIDE;
    if (context.roster.findPlayer(name) || context.accounts.findByName(name))
        return AuthError::CREATION_COMPTE_PSEUDO_DEJA_UTILISE;
    if (request.password.empty()) return AuthError::MDP_INVALIDE;
    // Normalised the same way as in createAccount(), so that the mail looked up has the form of
    // the mail stored.
    if (context.accounts.mailTaken(ascii::toLower(trim(request.mail)))) return AuthError::MAIL_DEJA_PRIS;
    return std::nullopt;
}

// The checks are made again: another client may have taken the name while
// the password was being sealed.
std::optional<AuthError> storeAccount(ClientSession& session, ServerContext& context, const NewAccount& account) {
    // Looks at the players online as well, because a guest's name is in no account and the
    // database would accept it.
    if (context.roster.findPlayer(account.name)) return AuthError::CREATION_COMPTE_PSEUDO_DEJA_UTILISE;
    switch (context.accounts.create(account)) {
        case CreateOutcome::NameTaken: return AuthError::CREATION_COMPTE_PSEUDO_DEJA_UTILISE;
        case CreateOutcome::MailTaken: return AuthError::MAIL_DEJA_PRIS;
        case CreateOutcome::Created: break;
    }
    server_log::get("auth")->info("client {} created account '{}'", session.number(), account.name);
    // Read back so that the player gets the account as stored, with its identifier.
    auto created = context.accounts.findByName(account.name);
    if (!created) return AuthError::ERREUR_INTERNE;
    enterGame(session, context, accountPlayer(session, *created));
    return std::nullopt;
}

void finishCreation(ServerContext& context, ClientSession* session, NewAccount account,
                    std::optional<std::string> sealed) {
    // A client that left while the password was being sealed gets no account, as nothing has been
    // stored yet.
    if (!session) return;
    answer(*session, "account creation", account.name, [&]() -> std::optional<AuthError> {
        if (!sealed) throw std::runtime_error("password hashing failed");
        account.secret = std::move(*sealed);
        return storeAccount(*session, context, account);
    });
}

std::optional<AuthError> createAccount(ClientSession& session, ServerContext& context,
                                       const CreateAccountRequest& request) {
    // Tested before checkCreation(), so that a client told to try later keeps its captcha.
    if (session.passwordPending() || workerFull(context)) return TRY_LATER;
    std::string name(trim(request.name));
    if (auto error = checkCreation(session, context, request, name)) return error;
    // The secret is filled in by finishCreation(), once the worker has sealed the password.
    NewAccount account{name, randomTag(), ascii::toLower(trim(request.mail)), {}, {}};
    const PasswordVault& vault = context.vault;
    offLoop(session, context, [&vault, password = request.password] { return vault.seal(password); },
            [&context, account](ClientSession* s, std::optional<std::string> sealed) {
                finishCreation(context, s, account, std::move(sealed));
            });
    return std::nullopt;
}

void onCreateAccount(ClientSession& session, MsgNyx& body, ServerContext& context) {
    if (session.player()) return;
    CreateAccountRequest request = readCreateAccount(body);
    answer(session, "account creation", trim(request.name),
           [&] { return createAccount(session, context, request); });
}

void onCaptchaRequest(ClientSession& session, MsgNyx&) {
    Captcha captcha = makeCaptcha();
    // The answer stays in the session for checkCreation(); only the picture goes to the client.
    session.rememberCaptcha(std::move(captcha.answer));
    session.send(buildCaptcha(captcha.compressedPicture));
}

}  // namespace

// The handlers keep a reference to the context, which must therefore outlive the dispatcher's use
// of them.
void registerAuthHandlers(Dispatcher& dispatcher, ServerContext& context) {
    dispatcher.add(codes::LOGIN, Needs::Handshake, [&](ClientSession& s, MsgNyx& b) { onLogin(s, b, context); });
    dispatcher.add(codes::CREATE_ACCOUNT, Needs::Handshake,
                   [&](ClientSession& s, MsgNyx& b) { onCreateAccount(s, b, context); });
    dispatcher.add(codes::CAPTCHA_REQUEST, Needs::Handshake, onCaptchaRequest);
}
