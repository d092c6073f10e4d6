#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace package_tool {

struct SourceFile {
    std::string key;                  // "/" + path inside the package
    std::vector<std::uint8_t> bytes;  // as stored on disk
};

// One independent Brotli stream per file, best compression. Throws std::runtime_error
// when the encoder fails.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes);

// Writes a C++ source defining host::package::builtInEntries(): the files sorted by
// key, each holding only its compressed bytes. Throws on a duplicate or malformed key.
void writeTable(std::vector<SourceFile> files, std::ostream& out);

}  // namespace package_tool
