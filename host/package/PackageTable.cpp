/*
 * Turns a request path into a decompressed file with its content type. fetch reduces the path to a
 * key, resolve tries that key and its fallbacks through the binary search in find, and
 * brotliDecompress unpacks the entry that answered. The table holds a view of the entries and no
 * cache, so each successful fetch decompresses anew into a buffer the caller owns. The order
 * inside fetch matters: decoding comes before the ".." test, so an encoded ".." is caught too, and
 * that test comes before the lookup.
 */
#include "host/package/PackageTable.h"

#include <algorithm>

#include <brotli/decode.h>
#include <spdlog/spdlog.h>

namespace host::package {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Keys are a table, not a folder, but a ".." must never reach whatever later
// maps keys onto files; backslashes count as separators for the same reason.
bool climbsOut(std::string_view path) {
    // "/a/../b" splits into "", "a", ".." and "b", and the third is refused; "a..b" passes because
    // a whole segment has to match. When no separator is left, end becomes the text's size and the
    // next start, one past it, ends the loop.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

PackageTable::PackageTable(std::span<const PackageEntry> entries) : entries_(entries) {}

const PackageTable& PackageTable::builtIn() {
    static const PackageTable table(builtInEntries());
    return table;
}

const PackageEntry* PackageTable::find(std::string_view key) const {
    // The comparison must agree with the order of the table, or the search misses keys that exist.
    // lower_bound gives the first key not less than the wanted one, hence the equality test after
    // it.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const PackageEntry& e, std::string_view k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::string PackageTable::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%2e" becomes "." (2 * 16 + 14 = 46), while "%4"
        // and "%zz" give -1 and their "%" is copied alone. Output is not decoded again, so "%252e"
        // ends as "%2e".
        const int hi = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int lo = hi >= 0 ? hexValue(text[i + 2]) : -1;
        if (lo < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string PackageTable::contentTypeOf(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html"},       {".css", "text/css"},          {".json", "application/json"},
        {".png", "image/png"},        {".js", "text/javascript"},    {".md", "text/markdown"},
        {".jpg", "image/jpeg"},       {".svg", "image/svg+xml"},     {".txt", "text/plain"},
    };
    for (const auto& [ext, type] : kTypes)
        if (endsWith(key, ext)) return std::string(type);
    return "application/octet-stream";
}

const PackageEntry* PackageTable::resolve(const std::string& key) const {
    for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
        if (const auto* entry = find(candidate)) return entry;
        spdlog::debug("[package] no entry {}", candidate);
    }
    return find("/index.html");
}

std::optional<PackageFile> PackageTable::fetch(std::string_view requestPath, std::string& error) const {
    std::string_view path = requestPath.substr(0, requestPath.find_first_of("?#"));
    // "/docs/" and "/docs" thus share one key, and "/" becomes empty, which is turned into
    // "/index.html" below.
    if (endsWith(path, "/")) path.remove_suffix(1);
    std::string key = percentDecode(path);
    if (climbsOut(key)) {
        error = "refused: the path leaves the package";
        return std::nullopt;
    }
    if (key.empty()) key = "/index.html";
    if (key.front() != '/') key.insert(key.begin(), '/');
    const PackageEntry* entry = resolve(key);
    if (!entry) {
        error = "no entry for " + key + " and no /index.html";
        return std::nullopt;
    }
    auto bytes = brotliDecompress({entry->data, entry->size});
    if (!bytes) {
        error = "the package entry " + std::string(entry->key) + " does not decompress";
        return std::nullopt;
    }
    return PackageFile{std::string(entry->key), contentTypeOf(entry->key), std::move(*bytes)};
}

std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> data) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (!state) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    std::size_t availableIn = data.size();
    const std::uint8_t* nextIn = data.data();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // All input is offered at once, so a result that asks for more input means a truncated stream
    // and ends the loop as a failure. A round yields at most 16384 bytes; 40000 bytes need at
    // least three.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::size_t availableOut = sizeof chunk;
        std::uint8_t* nextOut = chunk;
        result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
        out.insert(out.end(), chunk, nextOut);
    }
    BrotliDecoderDestroyInstance(state);
    // Trailing bytes after the stream's end mean the entry is not what was built.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || availableIn != 0) return std::nullopt;
    return out;
}

}  // namespace host::package
