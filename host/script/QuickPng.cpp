/*
 * Encodes an image as a PNG by hand, using zlib only for compression and checksums. The pixels are
 * flattened into filter-prefixed rows, deflated in one go in memory, and then written as a
 * signature followed by the header, data and end chunks. The file is opened only after compression
 * has succeeded, so an empty image or a zlib error leaves an existing file at that path untouched.
 */
#include "host/script/QuickPng.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include <zlib.h>

namespace host::script {
namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::ofstream& file, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> head;
    // The length counts the data alone, without the type or the checksum.
    putBigEndian(head, std::uint32_t(data.size()));
    // type is a five-char literal including its terminating zero; type + 4 leaves that zero out.
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), uInt(data.size()));
    std::vector<std::uint8_t> tail;
    putBigEndian(tail, std::uint32_t(crc));
    file.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    file.write(reinterpret_cast<const char*>(tail.data()), std::streamsize(tail.size()));
}

// Each row behind a "no filter" byte, as PNG wants.
std::vector<std::uint8_t> rows(const platform::gfx::Image& image) {
    const std::size_t stride = std::size_t(image.width()) * 4;
    std::vector<std::uint8_t> raw;
    // One extra byte per row: a 2x3 image has a stride of 8 and needs (8 + 1) * 3 = 27 bytes.
    raw.reserve((stride + 1) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(0);
        const auto* row = image.rgba().data() + stride * std::size_t(y);
        raw.insert(raw.end(), row, row + stride);
    }
    return raw;
}

}  // namespace

bool writeQuickPng(const platform::gfx::Image& image, const std::string& path) {
    if (image.empty()) return false;
    const std::vector<std::uint8_t> raw = rows(image);
    // Worst-case size for the buffer; compress2 overwrites it with the real size, which the resize
    // below trims to.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK) return false;
    packed.resize(size);

    std::vector<std::uint8_t> header;
    putBigEndian(header, std::uint32_t(image.width()));
    putBigEndian(header, std::uint32_t(image.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});
    // A failed open leaves the stream in a failed state through all the writes, so it is reported
    // here.
    return bool(file);
}

}  // namespace host::script
