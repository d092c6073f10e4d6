/*
 * Takes one secret through store, lookup and remove on a running EventLoop, then checks that
 * destroying a SecretStore drops its pending lookup.
 */
#include "platform/store/SecretStore.h"

#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/app/EventLoop.h"

namespace {

// Runs against whatever the machine offers: a secret service keeps the secret,
// no service makes every call fail. Either way the calls complete on the loop,
// which keeps turning meanwhile.
TEST(SecretStore, RoundTripOrCleanFailureWithoutBlockingTheLoop) {
    platform::EventLoop loop;
    platform::SecretStore secrets(loop);
    // The process id keeps test runs at the same time from sharing a key.
    const std::string key = "brl-test-" + std::to_string(getpid());
    int ticks = 0;
    loop.setInterval(1, [&] { ++ticks; });

    // Empty until the completion runs, which tells "not finished" apart from "finished with
    // false".
    std::optional<bool> stored;
    secrets.store(key, "s3cret-value", [&](bool ok) { stored = ok; });
    EXPECT_FALSE(stored) << "completions never run inside the call";
    ASSERT_TRUE(loop.runUntil([&] { return stored.has_value(); }, 20000));

    bool looked = false;
    std::optional<std::string> found;
    secrets.lookup(key, [&](std::optional<std::string> value) {
        looked = true;
        found = std::move(value);
    });
    ASSERT_TRUE(loop.runUntil([&] { return looked; }, 20000));
    // The expected value follows from the first result: a failed store must be followed by a
    // lookup that finds nothing.
    EXPECT_EQ(found, *stored ? std::optional<std::string>("s3cret-value") : std::nullopt);

    std::optional<bool> removed;
    secrets.remove(key, [&](bool ok) { removed = ok; });
    ASSERT_TRUE(loop.runUntil([&] { return removed.has_value(); }, 20000));
    EXPECT_GT(ticks, 0);
}

TEST(SecretStore, DestroyedWithCallsPendingRunsNoCompletion) {
    platform::EventLoop loop;
    bool called = false;
    {
        // The scope ends before the loop gets a turn, so the lookup is still pending when its
        // store is destroyed.
        platform::SecretStore secrets(loop);
        secrets.lookup("brl-test-gone", [&](std::optional<std::string>) { called = true; });
    }
    loop.runUntil([] { return false; }, 100);
    EXPECT_FALSE(called);
}

}  // namespace
