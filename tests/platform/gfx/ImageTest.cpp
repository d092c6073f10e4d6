/*
 * These tests pin down how pictures are turned into 8-bit RGBA pixels and back. Sample files, or
 * bytes built in the test, go through Image::decode, and the result is checked by size and by
 * single pixels packed as 0xRRGGBBAA. PNG values must match exactly, while JPEG values may drift a
 * little because that format is lossy. Bad input must give no picture and an error text that names
 * the cause. The encoder is tested by feeding its own output back to the decoder, from memory and
 * from disk.
 */
#include "platform/gfx/image/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

namespace platform::gfx {
namespace {

// The picture decoder's fuzz seeds and regressions double as its fixtures.
const std::filesystem::path kSamples = BRL_PICTURE_SAMPLES;

// A missing file is recorded as a failure but does not stop the test: EXPECT is used because
// ASSERT only works in functions returning void. The caller then gets an empty vector, so the
// decode after it fails as well.
std::vector<std::uint8_t> sample(const std::string& name) {
    std::ifstream in(kSamples / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Image> decodeSample(const std::string& name, std::string& error) {
    return Image::decode(sample(name), error);
}

TEST(ImageDecode, EveryPngColourTypeComesOutStraightRgba) {
    struct Pixel {
        int x, y;
        std::uint32_t rgba;
    };
    struct Case {
        const char* file;
        int width, height;
        std::vector<Pixel> pixels;
    };
    // Colours are not multiplied by alpha, so a fully transparent pixel keeps its colour:
    // 0x00FF0000 in rgb-trns.png is pure green with alpha 0. In the interlaced picture, pixel (3,
    // 5) is (60, 100, 100), hence 0x3C6464FF.
    const Case cases[] = {
        {"grey-1bit.png", 3, 2, {{0, 0, 0xFFFFFFFF}, {1, 0, 0x000000FF}, {1, 1, 0xFFFFFFFF}}},
        {"grey-trns.png", 3, 2, {{0, 0, 0x000000FF}, {1, 0, 0x80808000}, {2, 1, 0xC0C0C0FF}}},
        {"grey-16bit.png", 2, 1, {{0, 0, 0x121212FF}, {1, 0, 0xFFFFFFFF}}},
        {"grey-alpha.png", 2, 1, {{0, 0, 0x0A0A0A14}, {1, 0, 0x1E1E1E28}}},
        {"rgb-trns.png", 3, 1, {{0, 0, 0xFF0000FF}, {1, 0, 0x00FF0000}, {2, 0, 0x0000FFFF}}},
        {"rgba.png", 2, 1, {{0, 0, 0x11223344}, {1, 0, 0xFFEEDD00}}},
        {"rgba-16bit.png", 1, 1, {{0, 0, 0x12ABFF80}}},
        {"palette-trns.png", 3, 2, {{0, 0, 0xFF0000FF}, {1, 0, 0x00FF0080}, {2, 0, 0x0000FF00}, {0, 1, 0xFFFFFFFF}}},
        // Adam7 passes land where they belong: pixel (x, y) is (20x, 20y, 100).
        {"rgb-interlaced.png", 9, 9, {{0, 0, 0x000064FF}, {3, 5, 0x3C6464FF}, {8, 8, 0xA0A064FF}, {7, 1, 0x8C1464FF}}},
        // A gAMA chunk changes nothing: pictures are not gamma corrected.
        {"rgba-gamma-text.png", 1, 1, {{0, 0, 0xC86432FF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto image = decodeSample(std::string("corpus/") + c.file, error);
        // The assertion leaves the whole test, so the first picture that fails to decode also
        // skips the cases after it. The trace above adds the file name to the message.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        for (const Pixel& p : c.pixels) EXPECT_EQ(image->pixel(p.x, p.y), p.rgba) << p.x << "," << p.y;
    }
}

TEST(ImageDecode, JpegsComeOutOpaqueCloseToWhatWasEncoded) {
    // The seeds' pictures: a gradient (16x, 16y, 128), its grey (8(x + y)), a flat 200.
    const auto gradient = [](int x, int y) { return std::array{16 * x, 16 * y, 128}; };
    const auto grey = [](int x, int y) { return std::array{8 * (x + y), 8 * (x + y), 8 * (x + y)}; };
    const auto flat = [](int, int) { return std::array{200, 200, 200}; };
    struct Case {
        const char* file;
        int width, height;
        std::function<std::array<int, 3>(int, int)> expected;
    };
    const Case cases[] = {
        {"colour-420.jpg", 16, 16, gradient}, {"colour-444.jpg", 16, 16, gradient},
        {"progressive.jpg", 16, 16, gradient}, {"grey.jpg", 16, 16, grey},
        {"odd-size.jpg", 40, 24, flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto image = decodeSample(std::string("corpus/") + c.file, error);
        ASSERT_TRUE(image) << error;
        // The size must be right before the loops below run, since they read pixels by the
        // expected width and height.
        ASSERT_EQ(image->width(), c.width);
        ASSERT_EQ(image->height(), c.height);
        double drift = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t p = image->pixel(x, y);
                const auto want = c.expected(x, y);
                // The shift binds tighter than the mask, so k = 0, 1, 2 picks bits 24, 16 and 8:
                // red, green, blue. In the gradient, pixel (3, 5) is compared with (48, 80, 128).
                for (int k = 0; k < 3; ++k) drift += std::abs(int(p >> (24 - 8 * k) & 0xFF) - want[k]);
                ASSERT_EQ(p & 0xFF, 0xFFu);
            }
        // For a 16 x 16 picture there are 768 channel values, so the summed drift has to stay
        // below 2304. A mean lets single pixels stray further near sharp changes.
        EXPECT_LT(drift / (c.width * c.height * 3), 3.0);  // mean error per channel
    }
}

TEST(ImageDecode, BadInputFailsWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;  // part of the error
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"neither format", {'G', 'I', 'F', '8', '9', 'a'}, "unknown picture format"},
        {"oversized PNG header", sample("regressions/png-16000-square-header.png"), "16000 x 16000"},
        {"truncated PNG", sample("regressions/png-truncated-idat.png"), "PNG:"},
        {"PNG signature alone", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "PNG:"},
        {"malformed JPEG tables", sample("regressions/jpeg-dht-length-past-end.jpg"), "JPEG:"},
        {"truncated JPEG", sample("regressions/jpeg-truncated-progressive.jpg"), "JPEG:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Image::decode(c.bytes, error));
        // The reason is matched as a part of the message. Without this check, a decoder that
        // refused the input for the wrong cause would still pass.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Truncation is found before the pixels of a big picture are allocated: the
// stream is read through first (here a 4096 x 4096 picture cut short).
TEST(ImageDecode, TruncatedBigPicturesFail) {
    Image big(4096, 4096, std::vector<std::uint8_t>(std::size_t(4096) * 4096 * 4));
    // The stride 97 leaves remainder 1 when divided by 4, so successive writes go to red, green,
    // blue and alpha in turn.
    for (std::size_t i = 0; i < big.rgba().size(); i += 97) big.rgba()[i] = std::uint8_t(i >> 7);
    auto png = big.encodePng();
    ASSERT_FALSE(png.empty());
    // The first half keeps the start of the file, so decoding gets past the signature and has to
    // notice that the data stops early.
    png.resize(png.size() / 2);
    std::string error;
    EXPECT_FALSE(Image::decode(png, error));
    EXPECT_NE(error.find("PNG:"), std::string::npos) << error;
}

TEST(ImageEncode, PngRoundTripsEveryByte) {
    std::vector<std::uint8_t> rgba;
    // The product wraps at 256, so i = 7 gives 259 and is stored as 3. As 37 is odd, all 60 bytes
    // differ, and a swapped channel, row or pixel cannot go unnoticed. Alpha varies too, so any
    // premultiplying on the way would show.
    for (int i = 0; i < 5 * 3 * 4; ++i) rgba.push_back(std::uint8_t(i * 37));
    const Image original(5, 3, rgba);
    std::string error;
    const auto back = Image::decode(original.encodePng(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->rgba(), rgba);

    const auto path = std::filesystem::temp_directory_path() / "brl-image-test.png";
    ASSERT_TRUE(original.writePng(path.string()));
    const auto read = Image::readFile(path.string(), error);
    // The file is removed before the result is asserted, so a failed read does not leave it
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->rgba(), rgba);
    // An image without pixels encodes to no bytes at all, which callers can test for.
    EXPECT_TRUE(Image().encodePng().empty());
}

}  // namespace
}  // namespace platform::gfx
