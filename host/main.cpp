/*
 * Starts the game: command line options are laid over the build's defaults, the package supplies
 * version and content address, then the window opens and the frame loop runs until it is stopped.
 * Settings travel partly in Launch and partly in static ConfigQOR fields, which must be final
 * before the fetch policy and the game read them. Exit status is 1 when the window or renderer
 * fails, 2 for a bad salt or a script that cannot start, 101 when the package cannot be read, and
 * otherwise 0 or the script's outcome.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "Logging.h"
#include "brl/BuildSettings.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/ParametresPageQOR.h"
#include "corvelle/crypt/CryptUtil.h"
#include "host/CommandBridge.h"
#include "host/FetchPolicy.h"
#include "host/GameRuntime.h"
#include "host/HostContext.h"
#include "host/HostFetch.h"
#include "host/StartThread.h"
#include "host/package/PackageTable.h"
#include "host/presence/PresenceBridge.h"
#include "host/presence/PresenceCommands.h"
#include "host/script/ScriptedRun.h"
#include "platform/app/BackgroundWorker.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"

namespace {

// "fr_FR.UTF-8" becomes "fr-FR", as a page would report it.
std::string systemLanguage() {
    // The first variable that is set and not empty decides, even when it names no language:
    // LC_ALL=C gives "" although LANG may be fr_FR.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string lang(v);
        // Cuts the encoding or modifier, so "sr_RS@latin" leaves "sr_RS"; with neither sign
        // present the whole text is kept.
        lang = lang.substr(0, lang.find_first_of(".@"));
        if (lang == "C" || lang == "POSIX") return "";
        for (char& c : lang)
            if (c == '_') c = '-';
        return lang;
    }
    return "";
}

// Options that are not written straight into ConfigQOR. The initial values here are the defaults,
// since parsing touches a member only when its option is given.
struct Launch {
    std::string contentUrl;  // empty: the package's configQOR.json
    std::string salt = brl::build::SALT_HEX;
    std::string storage = platform::KeyValueStore::defaultPath();
    std::string logLevel = "info";
    std::string audioDevice;
    // Optional, so that an option left out differs from one given with an empty value;
    // applyPageParameters writes only those that were given.
    std::optional<std::string> login, vol;
    bool debug = false;
    double timeoutSeconds = 0;  // 0: until the window is closed
    std::string script, screenshots = "screenshots";
};

// CLI11 keeps references to these variables and writes to them while parsing, so l must still
// exist when the arguments are parsed.
void addOptions(CLI::App& app, Launch& l) {
    app.add_option("--server", ConfigQOR::SERVEUR_JEU, "Game server: host, host:port, ws://... or wss://...");
    app.add_option("--port", ConfigQOR::PORT_JEU, "Default game port when the address has none");
    app.add_option("--content-url", l.contentUrl, "Content server base URL (default: the package's configuration)");
    app.add_option("--resource-url", ConfigQOR::RESSOURCE, "Resource server base URL");
    app.add_option("--web-url", ConfigQOR::WEB, "Web server root (translation files)");
    app.add_option("--login", l.login, "\"0\" hides the login field");
    app.add_flag("--debug", l.debug, "Show the debug overlay");
    // The range check reads the value as a number, but the text is kept as typed for the page
    // parameters.
    app.add_option("--vol", l.vol, "Global volume, 0 to 1")->check(CLI::Range(0.0, 1.0));
    app.add_option("--salt", l.salt, "Password salt shared with the game server (64 hexadecimal digits)");
    app.add_option("--storage", l.storage, "Key/value storage file");
    app.add_option("--audio-device", l.audioDevice, "OpenAL output device (default: the system's)");
    app.add_option("--log-level", l.logLevel, "trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--timeout", l.timeoutSeconds, "Close the window after this many seconds (for tests)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", l.script, "Play this script with synthetic input; its outcome is the exit status");
    app.add_option("--screenshots", l.screenshots, "Folder of the script's screenshots");
}

// Values go in before appliquer is called. This runs from the launchParameters callback handed to
// the runtime, not directly from main.
void applyPageParameters(const Launch& l) {
    if (l.login) ParametresPageQOR::valeurs["login"] = *l.login;
    if (l.debug) ParametresPageQOR::valeurs["debug"] = "";
    if (l.vol) ParametresPageQOR::valeurs["vol"] = *l.vol;
    ParametresPageQOR::appliquer();
}

// Without a display the window runs offscreen, as on a build machine.
void chooseVideoDriver() {
    // The last argument, 0, keeps a SDL_VIDEODRIVER the user has already set. SDL reads the
    // variable when its video starts, so this has to come before the window is opened.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Standard output is usually block-buffered when piped; flushing lets a waiting reader see the
    // line at once.
    std::fflush(stdout);
}

// The services made before the context, as the start order wants: the loop and
// its HTTP service, then the command bridge with the presence commands.
struct Services {
    // Members are built from top to bottom and destroyed in reverse, so loop stands first: http,
    // commands and worker are constructed from it and are gone before it is.
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    host::CommandBridge commands{loop};
    host::presence::PresenceBridge presence{BRL_DISCORD_APP_ID, host::presence::PresenceBridge::writeToStdout};
    platform::BackgroundWorker worker{loop};

    Services() { host::presence::addPresenceCommands(commands, presence, worker); }
};

std::unique_ptr<platform::Window> openWindowMain(const host::HostContext& context) {
    chooseVideoDriver();
    return platform::Window::open(context.window);
}

// Runs the game until the window closes (or --timeout passes). The exit
// status is 0, or a script's outcome when one drives the game.
int run(Services& s, platform::Window& window, const Launch& launch) {
    platform::FrameTicker ticker;
    platform::FrameLoop frameLoop(s.loop, window, ticker);
    say("window main open: " + std::to_string(window.width()) + "x" + std::to_string(window.height()) +
        ", content " + ConfigQOR::DATA_BRLQOR);
    // Declared after ticker and frameLoop, so the game is destroyed before them. The callback
    // captures launch by reference, which main keeps alive for the whole run.
    auto game = host::GameRuntime::start(s.loop, s.http, window, ticker,
                                         {.storagePath = launch.storage,
                                          .audio = {.device = launch.audioDevice},
                                          .launchParameters = [&] { applyPageParameters(launch); },
                                          .hostBridge = &s.commands});
    if (!game) {
        std::cerr << "burrowlark-odyssey: fatal: the renderer cannot run in window \"main\"\n";
        return 1;
    }
    // A script drives the game as a player would and decides the exit status.
    std::unique_ptr<host::ScriptedRun> scripted;
    // The script is set up before the game is launched below. scripted is declared after game, so
    // it goes first when run returns.
    if (!launch.script.empty()) {
        std::string error;
        scripted = host::ScriptedRun::start(launch.script, launch.screenshots,
                                            {s.loop, window, ticker, frameLoop, *game}, error);
        if (!scripted) {
            std::cerr << "burrowlark-odyssey: " << error << '\n';
            return 2;
        }
    }
    // The sink holds a reference to the local game pointer, so it may be called only while run is
    // still on the stack.
    frameLoop.setEventSink([&](const platform::InputEvent& e) { game->handle(e); });
    // Seconds become whole milliseconds, the rest cut off: 1.5 gives 1500. Zero sets no timer.
    if (launch.timeoutSeconds > 0)
        s.loop.setTimeout(static_cast<std::int64_t>(launch.timeoutSeconds * 1000), [&] { frameLoop.stop(); });
    // The runtime's services scope hands the game the rest, and closes it before they go.
    BRLOdyssey::lancement({.version = ConfigQOR::VERSION, .DATA_BRLQOR = ConfigQOR::DATA_BRLQOR},
                          {.scene = game->sceneRacine(), .langueSysteme = systemLanguage()});
    // Blocks until the loop stops, so the script's status below is read after its last frame.
    frameLoop.run();
    return scripted ? scripted->status() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Burrowlark Odyssey"};
    app.set_version_flag("--version", std::string("Burrowlark Odyssey ") + brl::build::VERSION);
    // These defaults must be set before parsing; assigned later, they would overwrite what the
    // user passed.
    ConfigQOR::SERVEUR_JEU = brl::build::GAME_SERVER;
    ConfigQOR::PORT_JEU = brl::build::GAME_PORT;
    ConfigQOR::RESSOURCE = brl::build::RESOURCE_URL;
    ConfigQOR::WEB = brl::build::WEB_URL;
    Launch launch;
    addOptions(app, launch);
    // The macro returns from main on --help, --version or a bad argument, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    const std::string logFile = host::setUpLogging(launch.logLevel);
    // Checked before any service or window exists, so a malformed value ends the program early
    // with status 2.
    if (const auto sel = CryptUtil::selDepuisHex(launch.salt)) {
        CryptUtil::defSel(*sel);
    } else {
        std::cerr << "--salt must be 64 hexadecimal digits\n";
        return 2;
    }

    Services services;
    const auto& table = host::package::PackageTable::builtIn();
    std::optional<host::HostContext> context;
    std::string error;
    // The call waits for its thread, so capturing locals by reference works, and context is filled
    // whenever it returns true. What build throws arrives here as text in error.
    if (!host::runOnStartThread([&] { context = host::HostContext::build(table); }, error)) {
        std::cerr << "burrowlark-odyssey: " << error << '\n';
        return 101;
    }
    ConfigQOR::VERSION = context->version;
    // --content-url wins over the package. It must be settled before the policy below is built
    // from it.
    ConfigQOR::DATA_BRLQOR = launch.contentUrl.empty() ? context->contentUrl : launch.contentUrl;
    spdlog::info("[host] Burrowlark Odyssey {}; content {}; log file {}", ConfigQOR::VERSION, ConfigQOR::DATA_BRLQOR,
                 logFile.empty() ? "none" : logFile);
    host::FetchPolicy policy(host::HostContext::PACKAGE_ORIGIN,
                             {ConfigQOR::DATA_BRLQOR, ConfigQOR::RESSOURCE, ConfigQOR::WEB});
    services.http.setInterceptor(host::makeFetchInterceptor(policy, table));

    auto window = openWindowMain(*context);
    if (!window) {
        std::cerr << "burrowlark-odyssey: fatal: window \"main\" could not be opened\n";
        return 1;
    }
    const int status = run(services, *window, launch);
    // policy was declared after services and so is destroyed first; the interceptor that uses it
    // is removed before that happens.
    services.http.setInterceptor(nullptr);
    return status;
}
