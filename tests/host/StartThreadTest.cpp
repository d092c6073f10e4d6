/*
 * Checks that runOnStartThread gives its work a large enough stack, and that a HostContext which
 * cannot be built comes back as false with an error text. The lambdas store their results in
 * locals of the test, which are read once the call has returned. Packages made by hand cover the
 * faulty configurations, and the built-in one covers the good case.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include "host/HostContext.h"
#include "host/StartThread.h"
#include "host/package/PackageTable.h"
#include "tools/package/PackageWriter.h"

TEST(StartThread, RunsTheWorkOnAnEightMebibyteStack) {
    std::size_t stack = 0;
    std::string error;
    ASSERT_TRUE(host::runOnStartThread([&] {
        pthread_attr_t attributes;
        // Asked from inside the work, so it describes the start thread and not the one running the
        // test.
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
    }, error)) << error;
    // 8 << 20 is 8388608 bytes. The system may round a stack size up, hence "at least".
    EXPECT_GE(stack, std::size_t(8) << 20);
}

TEST(StartThread, AContextThatCannotBeBuiltIsReported) {
    struct Case {
        const char* config;  // nullptr: no configQOR.json at all
        const char* error;
    };
    // A `version` of 121 gives the same kind of error as a missing member: numbers are not turned
    // into text.
    const Case cases[] = {
        {nullptr, "the package has no /configQOR.json"},
        {"[1, 2]", "configQOR.json is not a JSON object"},
        {R"({"version": "1.2.1"})", "configQOR.json: no text \"DATA_BRLQOR\""},
        {R"({"version": 121, "DATA_BRLQOR": "https://cdn.example.com/"})", "configQOR.json: no text \"version\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string index = "<!DOCTYPE html>";
        auto indexData = package_tool::compress({index.begin(), index.end()});
        // Declared outside the `if` because the entry keeps a pointer into it that the table reads
        // later.
        std::vector<std::uint8_t> configData;
        std::vector<host::package::PackageEntry> entries;
        if (c.config) {
            const std::string config = c.config;
            configData = package_tool::compress({config.begin(), config.end()});
            // Added before the index to keep the keys in ascending order.
            entries.push_back({"/configQOR.json", configData.data(), configData.size()});
        }
        entries.push_back({"/index.html", indexData.data(), indexData.size()});
        host::package::PackageTable table(entries);
        std::string error;
        // The lambda drops build's result, so the failure reaches the test only through the return
        // value and `error`.
        EXPECT_FALSE(host::runOnStartThread([&] { host::HostContext::build(table); }, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(StartThread, TheBuiltInPackageGivesWindowMain) {
    std::optional<host::HostContext> context;
    std::string error;
    ASSERT_TRUE(host::runOnStartThread([&] { context = host::HostContext::build(host::package::PackageTable::builtIn()); },
                                       error)) << error;
    EXPECT_EQ(context->version, "1.2.1");
    EXPECT_EQ(context->window.title, "Burrowlark Odyssey");
    EXPECT_EQ(context->window.width, 1280);
    EXPECT_EQ(context->window.height, 720);
    EXPECT_FALSE(context->window.centred);
    EXPECT_TRUE(context->window.resizable && context->window.visible);
    EXPECT_EQ(context->window.iconWidth, 32);
    // 32 x 32 pixels of 4 bytes each make 4096.
    EXPECT_EQ(context->window.iconRgba.size(), 4096u);
}
