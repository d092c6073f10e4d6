/*
 * Sizes in content-box terms: padding and border come off the known and styled sizes first, then
 * go back on around each clamp, because limits here apply to border-box sizes.
 */
#include "platform/ui/ReplacedSize.h"

#include <algorithm>

#include "platform/ui/BoxModel.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Node.h"

namespace platform::ui {

Size ReplacedSize::of(const Node& node, const LayoutInput& input, const ImageStore* images) {
    const BoxModel m = BoxModel::resolve(node.computed(), input.parentSize);
    const float pbw = m.paddingBorder(true), pbh = m.paddingBorder(false);
    float nw = 0.f, nh = 0.f;
    const std::string* src = node.attribute("src");
    // A picture with a zero side counts as having no natural size, which keeps the ratio divisions
    // below from dividing by zero.
    if (const ImageStore::Entry* e = images && src ? images->find(*src) : nullptr;
        e && e->state == ImageStore::State::Loaded && e->width > 0 && e->height > 0) {
        nw = float(e->width);
        nh = float(e->height);
    }
    const bool natural = nw > 0.f;
    auto side = [](float known, float styled, float pb) {
        return defined(known) ? std::max(0.f, known - pb) : defined(styled) ? std::max(0.f, styled - pb) : kUndefined;
    };
    float w = side(input.known.width, m.size.width, pbw), h = side(input.known.height, m.size.height, pbh);
    if (!defined(w) && !defined(h)) {
        // Natural size, then min/max on the width with the height following the ratio, then on the height.
        w = std::max(0.f, m.clamp(true, nw + pbw) - pbw);
        h = natural ? w * nh / nw : 0.f;
        const float clamped = std::max(0.f, m.clamp(false, h + pbh) - pbh);
        // A height limit feeds back into the width. With no padding, a 200 x 100 picture limited
        // to height 50 gets width 50 * 200 / 100 = 100.
        if (clamped != h && natural) w = std::max(0.f, m.clamp(true, clamped * nw / nh + pbw) - pbw);
        h = clamped;
    } else if (!defined(w)) {
        w = natural ? h * nw / nh : 0.f;
    } else if (!defined(h)) {
        h = natural ? w * nh / nw : 0.f;
    }
    // Each side is clamped on its own, so limits can still break the aspect ratio.
    return {m.clamp(true, w + pbw), m.clamp(false, h + pbh)};
}

}  // namespace platform::ui
