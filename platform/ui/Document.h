#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Node.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

struct DocumentOptions {
    float viewportWidth = 1280.f, viewportHeight = 720.f;
    float rootFontSize = 20.f;   // the font size the root inherits; rem units
    float scrollbarWidth = 0.f;
};

// The overlay document: a root node the size of the viewport, the style
// sheets in cascade order, and the text measurer layout uses. update() brings
// styles and layout up to date; it is cheap when nothing changed.
class ImageStore;

class Document {
public:
    Document(const TextMeasurer& measurer, DocumentOptions options);
    ~Document();

    Node& root() { return *root_; }
    const std::shared_ptr<Node>& rootPtr() const { return root_; }

    void addStyleSheet(StyleSheet sheet);
    void setViewport(float width, float height);
    const DocumentOptions& options() const { return options_; }

    // Pictures whose natural sizes lay out img nodes (not owned; must outlive
    // the document or be unset). img nodes are laid out again when a picture settles.
    void setImageStore(ImageStore* images);

    void update();
    // Nodes under a page point, topmost first (call after update()).
    std::vector<Node*> nodesAt(float x, float y);
    Node* nodeAt(float x, float y);

private:
    static void markPictures(Node& node);

    const TextMeasurer& measurer_;
    DocumentOptions options_;
    std::shared_ptr<Node> root_;
    std::vector<std::unique_ptr<StyleSheet>> sheets_;
    ImageStore* images_ = nullptr;
    std::uint32_t imagesSeen_ = 0;
};

}  // namespace platform::ui
