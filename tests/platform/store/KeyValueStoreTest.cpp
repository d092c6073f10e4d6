/*
 * Exercises the key-value store against real files: values that survive reopening, two processes
 * writing together, damaged files, a location that cannot be used, and the default path. The
 * file-based tests share a fixture that gives each of them a fresh temporary folder and deletes it
 * afterwards, so no test sees another's database. Stores are closed by leaving a scope, and that
 * decides when a file may be reopened, read raw or overwritten. The path test touches no files but
 * changes process-wide environment variables, which it puts back at the end.
 */
#include "platform/store/KeyValueStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives the raw bytes, or an empty string when the file cannot be opened.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& file, const std::string& bytes)
{
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before a store opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so it needs a writable string; afterwards pattern
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "brl-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Recursive, so it also takes nested folders and the copies a damaged database leaves behind.
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(KeyValueStoreTest, KeepsValuesAcrossReopening)
{
    // Neither folder exists yet: opening the store has to create both.
    const std::string path = (dir / "nested" / "folders" / "storage.sqlite").string();
    // Strings with a NUL inside need their explicit lengths (10 and 3), as a plain literal would
    // end at the NUL. The quote in the last key would break SQL put together by pasting text.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"locale", "fr"},
        {"empty value", ""},
        {"", "empty key"},
        {"unicode é✓", "ünïcödé ✓"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"x'); DROP TABLE kv; --", "still a plain key"},
    };
    {
        // The inner scope closes this store, so the checks below read what reached the file and
        // not what the first object still held.
        KeyValueStore store(path);
        EXPECT_TRUE(store.persistent());
        for (const auto& [key, value] : entries) EXPECT_TRUE(store.set(key, value));
        EXPECT_TRUE(store.set("locale", "en"));  // overwrite
        EXPECT_TRUE(store.set("gone", "soon"));
        EXPECT_TRUE(store.remove("gone"));
        // Removing a key that does not exist counts as success.
        EXPECT_TRUE(store.remove("never there"));
    }
    KeyValueStore store(path);
    EXPECT_TRUE(store.persistent());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        // get() returns an optional, so the entry with the empty value must come back as an empty
        // string, distinct from nullopt for a missing key.
        EXPECT_EQ(store.get(key), key == "locale" ? "en" : value);
    }
    EXPECT_EQ(store.get("gone"), std::nullopt);
    EXPECT_EQ(store.get("never there"), std::nullopt);
}

TEST_F(KeyValueStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    const std::string path = (dir / "shared.sqlite").string();
    constexpr int writers = 2;
    constexpr int keysEach = 100;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        // Both children are forked before either is waited for, so their writes can overlap, as
        // can their creation of the file. The parent has no store open yet, so no database handle
        // is carried across the fork.
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            bool ok = true;
            {
                // _exit() runs no destructors, so this scope is what closes the store.
                KeyValueStore store(path);
                ok = store.persistent();
                for (int k = 0; k < keysEach && ok; ++k)
                    ok = store.set("w" + std::to_string(w) + "-" + std::to_string(k), std::to_string(k * w));
            }
            // _exit() keeps the child from returning into the test runner and from running the
            // parent's exit handlers; the status is its only report.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WIFEXITED comes first because a child killed by a signal has no exit status to read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid << " failed";
    }
    KeyValueStore store(path);
    // The writer's number is part of the key, so the 200 keys never collide; w1-7 must hold 7,
    // while all values of writer 0 are 0.
    for (int w = 0; w < writers; ++w)
        for (int k = 0; k < keysEach; ++k)
            EXPECT_EQ(store.get("w" + std::to_string(w) + "-" + std::to_string(k)), std::to_string(k * w));
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideAndReplaced)
{
    struct Case {
        // Also the name of the case's folder, so it must be unique and valid as a file name.
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"not a database", [](const std::string& path) { writeAll(path, std::string(8192, 'x') + "garbage"); }},
        {"damaged pages",
         [](const std::string& path) {
             {
                 // Closed before the file is read back, so the rows are in it. 300 values of 200
                 // bytes make 60000 bytes, well over the 12288 demanded below.
                 KeyValueStore store(path);
                 for (int i = 0; i < 300; ++i) store.set("key" + std::to_string(i), std::string(200, 'v'));
             }
             // Page 1 (header and schema) stays; the table's pages are overwritten.
             std::string bytes = readAll(path);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
             writeAll(path, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directories(folder);
        const std::string path = (folder / "storage.sqlite").string();
        c.damage(path);
        // Taken before the store opens the file, to prove later that the copy set aside is byte
        // for byte the same.
        const std::string damaged = readAll(path);

        // Must exist before the store, whose constructor does the logging checked below.
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_TRUE(store.persistent());
        // The damaged pages case did write key1, so its absence shows that the replacement starts
        // empty.
        EXPECT_EQ(store.get("key1"), std::nullopt);
        EXPECT_TRUE(store.set("fresh", "start"));
        EXPECT_EQ(store.get("fresh"), "start");

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("storage.sqlite.corrupt-")) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(aside[0]), damaged);
        EXPECT_NE(log.text().find("[store] " + path + " is damaged"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(aside[0].string()), std::string::npos) << log.text();
    }
}

TEST_F(KeyValueStoreTest, AnUnusableLocationFallsBackToMemory)
{
    // A regular file stands where a folder is needed, so nothing can be created beneath it,
    // whatever the user's permissions.
    writeAll(dir / "a-file", "not a folder");
    LogCapture log;
    KeyValueStore store((dir / "a-file" / "storage.sqlite").string());
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.set("locale", "fr"));
    EXPECT_EQ(store.get("locale"), "fr");
    EXPECT_NE(log.text().find("[store] cannot open"), std::string::npos) << log.text();
}

TEST(KeyValueStorePath, FollowsTheDataFolderConvention)
{
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/com.varnok.burrowlark-odyssey/storage.sqlite"},
        {nullptr, "/home/tester/.local/share/com.varnok.burrowlark-odyssey/storage.sqlite"},
        {"", "/home/tester/.local/share/com.varnok.burrowlark-odyssey/storage.sqlite"},
        {"relative/dir", "/home/tester/.local/share/com.varnok.burrowlark-odyssey/storage.sqlite"},
    };
    // Copies the value, since the pointer from getenv may not outlive a later setenv. The optional
    // keeps unset apart from set but empty.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    setenv("HOME", "/home/tester", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(KeyValueStore::defaultPath(), c.expected);
    }
    // XDG_DATA_HOME still holds the relative path of the last case, so this too expects the folder
    // under HOME.
    EXPECT_EQ(KeyValueStore::defaultPath("other.db"), "/home/tester/.local/share/com.varnok.burrowlark-odyssey/other.db");
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", savedXdg}, std::pair{"HOME", savedHome}}) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
}  // namespace platform
