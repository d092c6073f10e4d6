/*
 * Checks the package lookup table from outside: small packages are compressed in memory, wrapped
 * in entries and queried through fetch, which either returns a file or fills an error string.
 * Because each fixture file holds its own key as content, comparing the body with the key proves
 * both which entry was chosen and that it decompressed intact. The last test makes the same calls
 * on the built-in package and checks its order, configuration, pictures and page.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/package/PackageTable.h"
#include "tools/package/PackageWriter.h"

using host::package::PackageEntry;
using host::package::PackageTable;

namespace {

// A small package: compressed like the real one, sorted by key.
struct Fixture {
    // Owns the compressed bytes that `entries` points into, so a Fixture must outlive the tables
    // that read from it. A copied Fixture would still point at the bytes of the original.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::vector<PackageEntry> entries;

    explicit Fixture(std::vector<std::string> keys) {
        std::sort(keys.begin(), keys.end());
        for (const auto& key : keys) {
            const std::vector<std::uint8_t> raw(key.begin(), key.end());  // each file holds its own key
            files.emplace_back(key, package_tool::compress(raw));
        }
        // Runs after the last emplace_back, so nothing moves the elements of `files` once entries
        // refer to them.
        for (const auto& [key, data] : files) entries.push_back({key, data.data(), data.size()});
    }
};

std::string body(const host::package::PackageFile& f) { return {f.bytes.begin(), f.bytes.end()}; }

}  // namespace

TEST(PackageTable, ServesRequestsWithTheirFallbacks) {
    Fixture fx({"/index.html", "/about.html", "/docs/index.html", "/a b.css", "/lib/pixi.js", "/configQOR.json",
                "/data.bin"});
    PackageTable table(fx.entries);
    struct Case {
        const char* request;
        const char* key;
        const char* type;
    };
    // "/about" gains ".html", "/docs" falls through to its own index, and a request that matches
    // nothing, even the malformed escape "/%zz", ends at "/index.html" with that file's type
    // instead of an error. "/a..b.css" ends there too: two dots inside a name do not climb, so it
    // is simply an unknown file.
    const Case cases[] = {
        {"", "/index.html", "text/html"},
        {"/", "/index.html", "text/html"},
        {"/configQOR.json?d=1765880000000", "/configQOR.json", "application/json"},
        {"/configQOR.json#top", "/configQOR.json", "application/json"},
        {"/configQOR.json/", "/configQOR.json", "application/json"},
        {"/lib/pixi.js?v=18", "/lib/pixi.js", "text/javascript"},
        {"/a%20b.css", "/a b.css", "text/css"},
        {"/about", "/about.html", "text/html"},
        {"/docs", "/docs/index.html", "text/html"},
        {"/docs/", "/docs/index.html", "text/html"},
        {"/nowhere/at/all.png", "/index.html", "text/html"},
        {"/%zz", "/index.html", "text/html"},
        {"/data.bin", "/data.bin", "application/octet-stream"},
        {"//", "/index.html", "text/html"},
        {"/a..b.css", "/index.html", "text/html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        std::string error;
        auto file = table.fetch(c.request, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->key, c.key);
        EXPECT_EQ(file->contentType, c.type);
        EXPECT_EQ(body(*file), c.key);
    }
}

TEST(PackageTable, RefusesPathsThatClimbOut) {
    Fixture fx({"/index.html", "/etc/passwd"});
    PackageTable table(fx.entries);
    // The spellings mix plain dots, escaped dots in both letter cases, escaped slashes and an
    // escaped backslash. They must be refused rather than fall back to the index, even
    // "/a/../index.html", which would resolve to an existing file.
    for (const char* request : {"/../etc/passwd", "/%2e%2e/etc/passwd", "/%2E%2E%2Fetc/passwd", "/lib/..",
                                "/lib/..%2F..%2Findex.html", "/..%5cindex.html", "..", "/a/../index.html"}) {
        SCOPED_TRACE(request);
        std::string error;
        EXPECT_FALSE(table.fetch(request, error));
        EXPECT_EQ(error, "refused: the path leaves the package");
    }
}

TEST(PackageTable, FailsWithoutIndexOrOnACorruptEntry) {
    Fixture fx({"/style.css"});
    PackageTable table(fx.entries);
    std::string error;
    // The last fallback is the index, so without one a miss becomes an error although the package
    // has another file.
    EXPECT_FALSE(table.fetch("/missing", error));
    EXPECT_NE(error.find("no /index.html"), std::string::npos);

    const std::uint8_t garbage[] = {0xff, 0x00, 0x13, 0x37};
    const PackageEntry broken[] = {{"/index.html", garbage, sizeof garbage}};
    EXPECT_FALSE(PackageTable(broken).fetch("/", error));
    EXPECT_NE(error.find("does not decompress"), std::string::npos);

    // A whole stream followed by stray bytes is not what was built either.
    auto padded = fx.files[0].second;
    padded.push_back(0);
    const PackageEntry trailing[] = {{"/index.html", padded.data(), padded.size()}};
    EXPECT_FALSE(PackageTable(trailing).fetch("/", error));
}

TEST(PackageTable, TheBuiltInPackageHoldsWhatTheClientNeeds) {
    const auto& table = PackageTable::builtIn();
    const auto entries = table.entries();
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.key < b.key; }));
    std::string error;
    auto config = table.fetch("/configQOR.json?d=1", error);
    ASSERT_TRUE(config) << error;
    const auto json = nlohmann::json::parse(body(*config));
    EXPECT_EQ(json["version"], "1.2.1");
    const std::string data = json["DATA_BRLQOR"];
    EXPECT_EQ(data.back(), '/');

    // PNG: the width and height are the first fields of the IHDR chunk.
    auto size = [](const std::vector<std::uint8_t>& png) {
        // PNG stores its numbers with the highest byte first: the bytes 0, 0, 1, 44 give 1 << 8 |
        // 44 = 300.
        auto be32 = [&](int at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
        // An 8-byte signature, a 4-byte chunk length and a 4-byte chunk type come first, so the
        // width starts at 16 and the height at 20.
        return std::pair{be32(16), be32(20)};
    };
    struct Picture {
        const char* key;
        int side;
    };
    for (const auto& p : {Picture{"/pad.png", 50}, Picture{"/fond-pad.png", 300}, Picture{"/icon.png", 32}}) {
        SCOPED_TRACE(p.key);
        auto file = table.fetch(p.key, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->contentType, "image/png");
        // `size` reads up to byte 23, so a shorter file has to stop the test here.
        ASSERT_GT(file->bytes.size(), 24u);
        EXPECT_EQ(size(file->bytes), std::pair(p.side, p.side));
    }
    auto index = table.fetch("/no/such/entry", error);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->contentType, "text/html");
    EXPECT_NE(body(*index).find("<title>Burrowlark Odyssey</title>"), std::string::npos);
}
