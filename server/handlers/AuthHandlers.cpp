#include "corvelle/reseau/MsgNyx.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/NameRules.h"
#include "server/accounts/PasswordVault.h"
#include "server/app/AsciiText.h"
#include "server/app/Log.h"
#include "server/app/Random.h"
#include "server/app/ServerOptions.h"
#include "server/captcha/CaptchaMaker.h"
#include "server/game/ClientSession.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/AuthReplies.h"
#include "server/protocol/AuthRequests.h"
#include "server/protocol/ChatReplies.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/SessionReplies.h"

namespace {

// Guests get identifiers far above any account's.
constexpr std::int32_t GUEST_ID_BASE = 1'000'000'000;

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string randomTag() { return std::to_string(1000 + server_random::below(9000)); }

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
    p.id = GUEST_ID_BASE + static_cast<std::int32_t>(session.number() % 1'000'000'000);
    p.tag = randomTag();
    p.guest = true;
    return p;
}

void enterGame(ClientSession& session, Player player) {
    LoginSuccess success{player.id, player.fullName(), 0, player.community, player.code, player.guest,
                         player.rights, !player.rights.empty(), MAX_CHAT_LENGTH};
    std::string version = session.handshake() ? session.handshake()->version : "";
    server_log::get("auth")->info("client {} logged in as {}{}", session.number(), player.fullName(),
                                  player.guest ? " (guest)" : "");
    session.send(buildLoginSuccess(success));
    session.send(buildPresence({"Exploring", "Version: " + version, "Burrowlark Odyssey", player.fullName(), "", 0, 0, ""}));
    session.send(buildRoom(true, player.room));
    session.send(buildNotice("$serveur.bienvenue", {player.name}));
    session.logIn(std::move(player));
}

void refuse(ClientSession& session, AuthError error, std::string_view name) {
    server_log::get("auth")->info("client {}: refused '{}' with code {}", session.number(), name,
                                  static_cast<int>(error));
    session.send(buildLoginFailure(error));
}

std::optional<AuthError> logInGuest(ClientSession& session, ServerContext& context, std::string_view name) {
    if (!isValidPlayerName(name)) return AuthError::CREATION_COMPTE_NOM_INVALIDE;
    if (context.accounts.findByName(name)) return AuthError::CONNEXION_INVITE_IMPOSSIBLE;
    if (context.roster.findPlayer(name)) return AuthError::DEJA_CONNECTE;
    enterGame(session, guestPlayer(session, name));
    return std::nullopt;
}

std::optional<AuthError> logInAccount(ClientSession& session, ServerContext& context, std::string_view name,
                                      std::string_view password) {
    auto account = context.accounts.findByName(name);
    if (!account || !context.vault.matches(account->secret, password)) return AuthError::MDP_INVALIDE;
    if (context.roster.accountOnline(account->id)) return AuthError::DEJA_CONNECTE;
    enterGame(session, accountPlayer(session, *account));
    return std::nullopt;
}

void onLogin(ClientSession& session, MsgNyx& body, ServerContext& context) {
    if (session.player()) return;
    LoginRequest request = readLogin(body);
    std::string_view name = trim(nameWithoutTag(request.name));
    std::optional<AuthError> error = AuthError::ERREUR_INTERNE;
    try {
        if (request.kind != static_cast<std::uint8_t>(AuthKind::NORMAL))
            server_log::get("auth")->warn("client {}: authentication kind {} is not offered", session.number(), request.kind);
        else if (request.password.empty())
            error = logInGuest(session, context, name);
        else
            error = logInAccount(session, context, name, request.password);
    } catch (const std::exception& e) {
        server_log::get("auth")->error("login of '{}' failed: {}", name, e.what());
    }
    if (error) refuse(session, *error, name);
}

std::optional<AuthError> checkCreation(ClientSession& session, ServerContext& context,
                                       const CreateAccountRequest& request, std::string_view name) {
    auto expected = session.takeCaptcha();
    if (!session.creationAttempts().allow(ClientSession::Clock::now()))
        return AuthError::CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE;
    bool captchaOk = expected && (!context.options.strictCaptcha || ascii::equalsIgnoreCase(trim(request.captcha), *expected));
    if (!captchaOk) return AuthError::CAPTCHA_INVALIDE;
    if (!isValidPlayerName(name)) return AuthError::CREATION_COMPTE_NOM_INVALIDE;
    if (context.roster.findPlayer(name) || context.accounts.findByName(name))
        return AuthError::CREATION_COMPTE_PSEUDO_DEJA_UTILISE;
    if (request.password.empty()) return AuthError::MDP_INVALIDE;
    return std::nullopt;
}

std::optional<AuthError> createAccount(ClientSession& session, ServerContext& context,
                                       const CreateAccountRequest& request) {
    std::string_view name = trim(request.name);
    if (auto error = checkCreation(session, context, request, name)) return error;
    std::string mail = ascii::toLower(trim(request.mail));
    if (context.accounts.mailTaken(mail)) return AuthError::MAIL_DEJA_PRIS;
    NewAccount account{std::string(name), randomTag(), mail, context.vault.seal(request.password), {}};
    switch (context.accounts.create(account)) {
        case CreateOutcome::NameTaken: return AuthError::CREATION_COMPTE_PSEUDO_DEJA_UTILISE;
        case CreateOutcome::MailTaken: return AuthError::MAIL_DEJA_PRIS;
        case CreateOutcome::Created: break;
    }
    server_log::get("auth")->info("client {} created account '{}'", session.number(), name);
    auto created = context.accounts.findByName(name);
    if (!created) return AuthError::ERREUR_INTERNE;
    enterGame(session, accountPlayer(session, *created));
    return std::nullopt;
}

void onCreateAccount(ClientSession& session, MsgNyx& body, ServerContext& context) {
    if (session.player()) return;
    CreateAccountRequest request = readCreateAccount(body);
    std::optional<AuthError> error = AuthError::ERREUR_INTERNE;
    try {
        error = createAccount(session, context, request);
    } catch (const std::exception& e) {
        server_log::get("auth")->error("account creation of '{}' failed: {}", trim(request.name), e.what());
    }
    if (error) refuse(session, *error, trim(request.name));
}

void onCaptchaRequest(ClientSession& session, MsgNyx&) {
    Captcha captcha = makeCaptcha();
    session.rememberCaptcha(std::move(captcha.answer));
    session.send(buildCaptcha(captcha.compressedPicture));
}

}  // namespace

void registerAuthHandlers(Dispatcher& dispatcher, ServerContext& context) {
    dispatcher.add(codes::LOGIN, Needs::Handshake, [&](ClientSession& s, MsgNyx& b) { onLogin(s, b, context); });
    dispatcher.add(codes::CREATE_ACCOUNT, Needs::Handshake,
                   [&](ClientSession& s, MsgNyx& b) { onCreateAccount(s, b, context); });
    dispatcher.add(codes::CAPTCHA_REQUEST, Needs::Handshake, onCaptchaRequest);
}
