// The built executable, as a player or ./play runs it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "FakeDiscord.h"
#include "host/package/PackageTable.h"
#include "support/ServerProcess.h"

namespace {

struct HostRun {
    int status = -1;
    std::string output;
};

// Runs the host with arguments, standard error folded into standard output.
HostRun runHost(const std::string& arguments) {
    HostRun run;
    FILE* pipe = ::popen((std::string(BRL_HOST_BIN) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(HostBinary, HelpAndVersion) {
    const HostRun version = runHost("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "Burrowlark Odyssey 1.2.1\n");

    const HostRun help = runHost("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--version", "--server", "--content-url", "--resource-url", "--web-url", "--login",
                               "--debug", "--vol", "--timeout", "--storage", "--audio-device", "--log-level"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;

    const HostRun loud = runHost("--vol 3");
    EXPECT_NE(loud.status, 0);
    EXPECT_NE(loud.output.find("--vol"), std::string::npos) << loud.output;
}

TEST(HostBinary, RunsTheFrontDoorOffscreenUntilItsTimeout) {
    ServerProcess server;
    RuntimeFolder folder;  // XDG_RUNTIME_DIR for the child, where the fake Discord listens
    FakeDiscord discord(folder.path(), 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    // The child's leak check runs after exit, when system libraries (the secret
    // service's GLib objects, font caches) still hold blocks that its fast
    // unwinder cannot attribute to them; the in-process tests check our leaks.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string http = "http://127.0.0.1:" + std::to_string(server.httpPort()) + "/";
    const HostRun run = runHost("--server 127.0.0.1:" + std::to_string(server.wsPort()) + " --web-url " + http +
                            " --resource-url " + http + "ressources/ --storage " +
                            (folder.path() / "store.sqlite").string() + " --timeout 6 --vol 0.5");
    EXPECT_EQ(run.status, 0) << run.output;

    std::string error;
    const auto config = host::package::PackageTable::builtIn().fetch("/configQOR.json", error);
    ASSERT_TRUE(config);
    const std::string content = nlohmann::json::parse(config->bytes.begin(), config->bytes.end())["DATA_BRLQOR"];
    EXPECT_NE(run.output.find("window main open: 1280x720, content " + content), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("RPC UPDATE\ndetails: In Login Screen\nstate: Version: 1.2.1\n"), std::string::npos)
        << run.output;
    // Connection, language, start data and the game start with the logo.
    for (const char* etape : {"Connecting servers...", "start data: ", "game start"})
        EXPECT_NE(run.output.find(etape), std::string::npos) << etape << "\n" << run.output;
    ASSERT_TRUE(discord.waitForFrames(2));
    EXPECT_EQ(discord.connections(), 1);
    EXPECT_EQ(discord.splitFrames(), 0);
}
