#pragma once

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "platform/gfx/text/FontLoader.h"

namespace platform::ui {
class Document;
class Node;
class StyleSheet;
}  // namespace platform::ui

namespace platform::ui::paint {

// Loads the fonts that style sheets declare with @font-face, registering each
// under its family name (the client's load is text::FontLoader::load), and
// lays the document's texts out again when one arrives, since the metrics
// change. Until then texts use the next family of their list or a fallback.
// Main thread only; the document must outlive this object.
class FontFaces {
public:
    using Load = std::function<void(const text::FontLoader::Request&, text::FontLoader::Done)>;

    FontFaces(Document& document, Load load);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // Starts loading the sheet's faces not asked for before; call when adding the sheet.
    void add(const StyleSheet& sheet);

private:
    static void relayoutTexts(Node& node);

    Document& document_;
    Load load_;
    std::set<std::tuple<std::string, std::string, int, bool>> asked_;
    std::shared_ptr<FontFaces*> alive_;
};

}  // namespace platform::ui::paint
