/*
 * Requests each declared font face once and, when one arrives, marks the document's texts for
 * layout and its root for restyling. A load may finish after this object is gone, so its callback
 * holds only a weak pointer to alive_, which expires with the object.
 */
#include "platform/ui/paint/FontFaces.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/StyleSheet.h"

namespace platform::ui::paint {

FontFaces::FontFaces(Document& document, Load load)
    : document_(document), load_(std::move(load)), alive_(std::make_shared<FontFaces*>(this)) {}

FontFaces::~FontFaces() = default;

void FontFaces::add(const StyleSheet& sheet) {
    for (const FontFace& face : sheet.fontFaces()) {
        if (face.family.empty() || face.source.empty() || !load_) continue;
        // Recorded before the load starts and kept if it fails, so a face repeated in a later
        // sheet is not requested again.
        if (!asked_.emplace(face.family, face.source, face.weight, face.italic).second) continue;
        std::weak_ptr<FontFaces*> alive = alive_;
        const std::string family = face.family;
        load_({face.family, face.source, face.weight, face.italic}, [alive, family](bool loaded, const std::string& error) {
            auto self = alive.lock();
            if (!self) return;
            if (!loaded) {
                spdlog::warn("[ui] font {} not loaded: {}", family, error);
                return;
            }
            relayoutTexts((*self)->document_.root());
            (*self)->document_.root().markStyleDirty();
        });
    }
}

void FontFaces::relayoutTexts(Node& node) {
    if (!node.text().empty()) node.markLayoutDirty();
    for (const auto& c : node.children()) relayoutTexts(*c);
}

}  // namespace platform::ui::paint
