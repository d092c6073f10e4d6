#pragma once

#include "platform/ui/LayoutTypes.h"

namespace platform::ui {

class ImageStore;
class Node;

// The border-box size of a replaced element (an img) as CSS sizes it: a size
// fixed by the parent or the style wins; with one side set, the other follows
// the picture's aspect ratio; with neither, the natural size, within min and
// max sizes. A picture not loaded (or failed, or no store) has no natural size: 0 x 0.
class ReplacedSize {
public:
    static Size of(const Node& node, const LayoutInput& input, const ImageStore* images);
};

}  // namespace platform::ui
