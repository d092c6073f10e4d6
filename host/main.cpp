#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "Logging.h"
#include "brl/BuildSettings.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/SessionConsoleQOR.h"
#include "corvelle/crypt/CryptUtil.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"

namespace {

// "fr_FR.UTF-8" becomes "fr-FR", as a page would report it.
std::string systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string lang(v);
        lang = lang.substr(0, lang.find_first_of(".@"));
        if (lang == "C" || lang == "POSIX") return "";
        for (char& c : lang)
            if (c == '_') c = '-';
        return lang;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Burrowlark Odyssey"};
    app.set_version_flag("--version", std::string("Burrowlark Odyssey ") + brl::build::VERSION);
    ConfigQOR::VERSION = brl::build::VERSION;
    ConfigQOR::SERVEUR_JEU = brl::build::GAME_SERVER;
    ConfigQOR::PORT_JEU = brl::build::GAME_PORT;
    ConfigQOR::DATA_BRLQOR = brl::build::CONTENT_URL;
    ConfigQOR::RESSOURCE = brl::build::RESOURCE_URL;
    ConfigQOR::WEB = brl::build::WEB_URL;
    std::string salt = brl::build::SALT_HEX;
    std::string storage = platform::KeyValueStore::defaultPath();
    std::string logLevel = "info";
    SessionConsoleQOR::Scenario scenario{.nom = "Souris", .motDePasse = "", .ligneChat = "Hello, Burrowlark!"};
    double timeoutSeconds = 60;

    app.add_option("--server", ConfigQOR::SERVEUR_JEU, "Game server: host, host:port, ws://... or wss://...");
    app.add_option("--port", ConfigQOR::PORT_JEU, "Default game port when the address has none");
    app.add_option("--content-url", ConfigQOR::DATA_BRLQOR, "Content server base URL");
    app.add_option("--resource-url", ConfigQOR::RESSOURCE, "Resource server base URL");
    app.add_option("--web-url", ConfigQOR::WEB, "Web server root (translation files)");
    app.add_option("--salt", salt, "Password salt shared with the game server (64 hexadecimal digits)");
    app.add_option("--storage", storage, "Key/value storage file");
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error")->check(
        CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--guest", scenario.nom, "Guest name to log in with");
    app.add_option("--chat", scenario.ligneChat, "Chat line to send once logged in");
    app.add_option("--timeout", timeoutSeconds, "Seconds before giving up");
    CLI11_PARSE(app, argc, argv);

    const std::string logFile = host::setUpLogging(logLevel);
    if (const auto sel = CryptUtil::selDepuisHex(salt)) {
        CryptUtil::defSel(*sel);
    } else {
        std::cerr << "--salt must be 64 hexadecimal digits\n";
        return 2;
    }
    spdlog::info("[host] Burrowlark Odyssey {}; log file {}", ConfigQOR::VERSION, logFile.empty() ? "none" : logFile);

    platform::EventLoop loop;
    platform::HttpClient http(loop);
    platform::KeyValueStore store(storage);
    TradNyx::configurer(&http, ConfigQOR::WEB);

    auto say = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
    SessionConsoleQOR session({.boucle = loop, .stockage = &store, .langueSysteme = systemLanguage()}, http, scenario,
                              say);
    session.connexion();
    const bool done = loop.runUntil([&] { return session.termine(); }, static_cast<std::int64_t>(timeoutSeconds * 1000));
    if (!done) say("no answer within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s; giving up");
    return session.reussi() ? 0 : 1;
}
