#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/package/PackageEntry.h"

namespace host::package {

struct PackageFile {
    std::string key;                  // the entry that answered, after fallbacks
    std::string contentType;          // from the key's extension
    std::vector<std::uint8_t> bytes;  // decompressed
};

// Lookup of the client package by request path. Read-only, so usable from any thread.
class PackageTable {
public:
    // entries must be sorted by key and outlive the table.
    explicit PackageTable(std::span<const PackageEntry> entries);
    static const PackageTable& builtIn();

    // Serves a request path ("/configQOR.json?d=1"): the query and fragment play
    // no part, one trailing "/" is dropped, the rest is percent-decoded; a missing
    // key falls back to key + ".html", key + "/index.html", then "/index.html".
    // Returns nullopt with the reason in error when a path segment is "..", when
    // even "/index.html" is missing, or when the entry does not decompress.
    std::optional<PackageFile> fetch(std::string_view requestPath, std::string& error) const;

    const PackageEntry* find(std::string_view key) const;
    std::span<const PackageEntry> entries() const { return entries_; }

    static std::string contentTypeOf(std::string_view key);
    // Percent-decodes; a "%" not followed by two hexadecimal digits stays as it is.
    static std::string percentDecode(std::string_view text);

private:
    const PackageEntry* resolve(const std::string& key) const;

    std::span<const PackageEntry> entries_;
};

// One whole Brotli stream; nullopt when it is corrupt or truncated.
std::optional<std::vector<std::uint8_t>> brotliDecompress(std::span<const std::uint8_t> data);

}  // namespace host::package
