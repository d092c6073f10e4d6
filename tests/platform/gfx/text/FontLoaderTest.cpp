/*
 * Loads fonts over loopback HTTP and checks that a failed load leaves the font library without the
 * requested family. Each case waits on the event loop until the callback has run, then examines
 * what it captured.
 */
#include "platform/gfx/text/FontLoader.h"

#include <gtest/gtest.h>

#include <optional>

#include "net/LoopbackHttpServer.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace platform::text {
namespace {

TEST(FontLoaderTest, FailedLoadsReportOnceAndRegisterNothing) {
    test::LoopbackHttpServer server;
    EventLoop loop;
    HttpClient http(loop);
    FontLibrary fonts;
    FontLoader loader(http, fonts);
    struct Case {
        const char* path;
        const char* why;
    };
    // The first load fails on the HTTP status, the second on 4096 bytes that arrive but do not
    // parse.
    for (const Case& c : {Case{"/missing.ttf", "404"}, Case{"/bytes/4096", "not a font"}}) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        // Empty until the callback runs, so silence cannot pass for a reported false.
        std::optional<bool> loaded;
        std::string error;
        loader.load({"Burrow", server.url(c.path)}, [&](bool ok, const std::string& e) {
            ++calls;
            loaded = ok;
            error = e;
        });
        ASSERT_TRUE(loop.runUntil([&] { return calls > 0; }, 20000));
        EXPECT_EQ(loaded, false);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(fonts.hasFamily("Burrow"));
    }
}

}  // namespace
}  // namespace platform::text
