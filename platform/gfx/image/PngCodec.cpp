/*
 * Converts between PNG bytes and RGBA pixels through libspng. decode() checks the header, sends
 * large pictures through readsThrough() first, and then decodes into a buffer of the full size.
 * Both passes get their context from decoderFor(), so the same chunk limits hold for them.
 * encode() goes the other way and copies the library's buffer into a vector.
 */
#include "platform/gfx/image/PngCodec.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform::gfx {
namespace {

// Ancillary chunks (text, ICC profiles, EXIF) are kept by the decoder; these
// bound what a file can make it hold.
constexpr std::size_t kChunkLimit = 1u << 20;
// The first limit is for a single chunk, this one for the chunks kept together.
constexpr std::size_t kChunkCacheLimit = 4u << 20;
// Pictures whose pixels take more than this are read through once first without
// keeping the pixels, so a truncated or corrupt stream fails before the big allocation.
constexpr std::size_t kReadThroughAbove = 16u << 20;

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

using Context = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

std::string failure(int code) {
    if (code == SPNG_IO_EOF) return "PNG: the data ends early (truncated file)";
    return std::string("PNG: ") + spng_strerror(code);
}

// The context reads from bytes without copying them, so they must outlive it. The limits are set
// before anything is read; a null context is returned as is, for the caller to test.
Context decoderFor(std::span<const std::uint8_t> bytes) {
    Context ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) return ctx;
    spng_set_chunk_limits(ctx.get(), kChunkLimit, kChunkCacheLimit);
    spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    return ctx;
}

// The header, checked against the size cap; false with the reason in error.
bool readHeader(spng_ctx* ctx, spng_ihdr& ihdr, std::string& error) {
    if (const int e = spng_get_ihdr(ctx, &ihdr)) {
        error = failure(e);
        return false;
    }
    error = Image::checkSize("PNG", ihdr.width, ihdr.height);
    return error.empty();
}

// Decodes every scanline into one row's room and keeps none.
bool readsThrough(std::span<const std::uint8_t> bytes, std::string& error) {
    // The trial needs its own context, since reading the image uses up the stream that decode()
    // still has to read.
    auto ctx = decoderFor(bytes);
    spng_ihdr ihdr{};
    std::size_t size = 0;
    if (!ctx || !readHeader(ctx.get(), ihdr, error)) return false;
    int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_PNG, &size);
    // SPNG_FMT_PNG keeps the file's own depth and channels: a 16-bit RGBA row of 1000 pixels takes
    // 8000 bytes. The height cannot be 0 here, as readHeader() refuses that.
    std::vector<std::uint8_t> row(e ? 0 : size / ihdr.height);
    // In progressive mode this only prepares the decoding; the rows come from the loop.
    if (!e) e = spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE);
    while (!e) e = spng_decode_scanline(ctx.get(), row.data(), row.size());
    // The end-of-image code is the one good way out of the loop; other codes are failures.
    if (e == SPNG_EOI) return true;
    error = failure(e);
    return false;
}

}  // namespace

bool PngCodec::matches(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<Image> PngCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    auto ctx = decoderFor(bytes);
    if (!ctx) {
        error = "PNG: out of memory";
        return std::nullopt;
    }
    spng_ihdr ihdr{};
    if (!readHeader(ctx.get(), ihdr, error)) return std::nullopt;
    std::size_t size = 0;
    // The size is that of the output, 4 bytes a pixel, whatever the file's own depth.
    if (const int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        error = failure(e);
        return std::nullopt;
    }
    if (size > kReadThroughAbove && !readsThrough(bytes, error)) return std::nullopt;
    std::vector<std::uint8_t> rgba(size);
    // Without SPNG_DECODE_TRNS, pixels made transparent by a tRNS chunk would come out opaque.
    if (const int e = spng_decode_image(ctx.get(), rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        error = failure(e);
        return std::nullopt;
    }
    return Image(int(ihdr.width), int(ihdr.height), std::move(rgba));
}

std::vector<std::uint8_t> PngCodec::encode(const Image& image) {
    if (image.empty()) return {};
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(image.width());
    ihdr.height = std::uint32_t(image.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int e = spng_set_ihdr(ctx.get(), &ihdr);
    // SPNG_FMT_PNG says the pixels are already laid out as the header declares, so the 8-bit RGBA
    // set above must match rgba(). Finalizing writes the closing chunk.
    if (!e) e = spng_encode_image(ctx.get(), image.rgba().data(), image.rgba().size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t length = 0;
    void* png = e ? nullptr : spng_get_png_buffer(ctx.get(), &length, &e);
    if (!png) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t*>(png), static_cast<std::uint8_t*>(png) + length);
    // The buffer was handed over by the library and allocated with malloc, so it is freed here
    // after the copy.
    std::free(png);
    return bytes;
}

}  // namespace platform::gfx
