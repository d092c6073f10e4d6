/*
 * Owns a Cairo surface and its context, and writes the finished pixels to disk. PNG output is left
 * to Cairo, while JPEG output first copies the pixels into packed RGB and compresses that in
 * memory with TurboJPEG. Failures in creating, encoding or writing surface as exceptions.
 */
#include "tools/content/Canvas.h"

#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Chroma at half resolution up to quality 90, full above, as photo encoders do.
std::vector<unsigned char> encodeJpeg(const std::vector<unsigned char>& rgb, int width, int height, int quality) {
    // TurboJPEG allocates the output itself because out starts null, so it must be released with
    // tjFree. The pitch of 0 means rows without padding, which is how the caller packs them. An
    // empty result signals failure.
    std::unique_ptr<void, decltype(&tjDestroy)> tj(tjInitCompress(), tjDestroy);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int subsampling = quality <= 90 ? TJSAMP_420 : TJSAMP_444;
    const bool ok = tj && tjCompress2(tj.get(), rgb.data(), width, 0, height, TJPF_RGB, &out, &size, subsampling,
                                      quality, TJFLAG_ACCURATEDCT) == 0;
    std::vector<unsigned char> bytes;
    if (ok) bytes.assign(out, out + size);
    tjFree(out);
    return bytes;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // cairo_create on a failed surface returns a context in an error state, so one check covers
    // both objects.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a Cairo surface");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

// JPEG has no alpha: what is transparent comes out black, so callers paint opaque.
void Canvas::writeJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by stride, which may exceed width * 4.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // Each pixel is one native-endian integer, so shifts work on any byte order: FF204060
            // gives 20, 40, 60. Alpha is dropped without dividing it out.
            std::uint32_t p = row[x];
            unsigned char* o = &rgb[(static_cast<std::size_t>(y) * width_ + x) * 3];
            o[0] = static_cast<unsigned char>(p >> 16);
            o[1] = static_cast<unsigned char>(p >> 8);
            o[2] = static_cast<unsigned char>(p);
        }
    }
    const std::vector<unsigned char> bytes = encodeJpeg(rgb, width_, height_, quality);
    if (bytes.empty()) throw std::runtime_error("cannot encode " + path);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write; its result counts because
    // buffered data may fail only then.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
}
