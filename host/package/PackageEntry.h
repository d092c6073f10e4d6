#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace host::package {

// One file of the client package as compiled into the executable: its key ("/"
// + path) and its bytes as one Brotli stream. Only the compressed form is kept.
struct PackageEntry {
    std::string_view key;
    const std::uint8_t* data;
    std::size_t size;
};

// The built-in package, sorted by key (byte order); generated at build time.
std::span<const PackageEntry> builtInEntries();

}  // namespace host::package
