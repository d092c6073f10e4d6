/*
 * Checks that text is laid out again once a web font arrives. The loader given to FontFaces only
 * queues its requests, so the test decides when each one finishes: it measures a span with the
 * fallback font, registers the real font, completes both requests and measures again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gfx/text/FontLibrary.h"
#include "platform/ui/Document.h"
#include "platform/ui/ShapedTextMeasurer.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/paint/FontFaces.h"

namespace platform::ui::paint {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A face arriving later lays out again with its metrics; a face that fails leaves the fallback.
TEST(FontFacesTest, ArrivingFontsLayOutAgain) {
    ShapedTextMeasurer measurer;
    Document doc(measurer, {});
    std::vector<std::pair<text::FontLoader::Request, text::FontLoader::Done>> pending;
    FontFaces faces(doc, [&](const text::FontLoader::Request& r, text::FontLoader::Done done) { pending.emplace_back(r, std::move(done)); });
    auto sheet = StyleSheet::parse(
        "@font-face { font-family: police-test; src: url(fonts/mono.ttf); }"
        "@font-face { font-family: police-absente; src: url(fonts/none.ttf); }"
        "span { position: absolute; font-family: police-test, DejaVu Sans; font-size: 20px; }", "test");
    faces.add(sheet);
    // Adding the same sheet again must not queue its two faces a second time.
    faces.add(sheet);
    doc.addStyleSheet(std::move(sheet));
    ASSERT_EQ(pending.size(), 2u) << "each face is asked for once";
    EXPECT_EQ(pending[0].first.family, "police-test");
    EXPECT_EQ(pending[0].first.url, "fonts/mono.ttf");

    auto span = Node::create("span");
    span->setText("iiiiiiii");
    doc.root().appendChild(span);
    doc.update();
    // Nothing has arrived yet, so this is the width in the fallback, DejaVu Sans.
    const float before = span->box().width;

    std::string error;
    // The font has to be in the library before the request reports success, since the layout that
    // follows looks it up there.
    ASSERT_TRUE(text::FontLibrary::shared().registerFont(
        "police-test", fileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), 400, false, error)) << error;
    pending[0].second(true, "");
    pending[1].second(false, "404");
    doc.update();
    // The text is all i's because their width differs most clearly between the two fonts; the
    // factor 1.3 rules out a mere rounding difference.
    EXPECT_GT(span->box().width, before * 1.3f) << "monospace i's are wider than proportional ones";
}

}  // namespace
}  // namespace platform::ui::paint
