/*
 * Walks the node tree from the root down and builds a fresh computed style for each node that is
 * dirty or lies under a recomputed one. Matching declarations go into one shared scratch list,
 * sorted so that the strongest comes last, and are applied in that order over initial and
 * inherited values. The same steps run again for placeholder selectors, with the node's own new
 * style as parent. A parent must be finished before its children, because they inherit from its
 * stored style.
 */
#include "platform/ui/StyleResolver.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/ui/LayoutCache.h"
#include "platform/ui/Node.h"
#include "platform/ui/ValueParser.h"
#include "platform/ui/Warnings.h"

namespace platform::ui {

namespace {

// Picks what compute() applies in its first pass; the shorthand belongs here because it can carry
// a font size.
bool isFontProperty(const PropertyInfo* p) { return p->name == "font-size" || p->name == "font"; }

// A property without a copy function of its own is copied through its longhands; longhands that
// are unknown or have no copy function are passed over.
void copyProperty(const PropertyInfo& p, ComputedStyle& dst, const ComputedStyle& src) {
    if (p.copy) { p.copy(dst, src); return; }
    for (auto name : p.longhands)
        if (const PropertyInfo* l = PropertyTable::find(name); l && l->copy) l->copy(dst, src);
}

// Values one axis makes of the other: visible beside a scrolling axis becomes auto.
void fixOverflow(ComputedStyle& s) {
    // With hidden on x and visible on y, y becomes auto. Two visible axes, or visible beside clip,
    // stay as written because neither of them scrolls.
    auto scrolls = [](Overflow o) { return o != Overflow::Visible && o != Overflow::Clip; };
    if (scrolls(s.overflowX) && s.overflowY == Overflow::Visible) s.overflowY = Overflow::Auto;
    if (scrolls(s.overflowY) && s.overflowX == Overflow::Visible) s.overflowX = Overflow::Auto;
    if (scrolls(s.overflowX) && s.overflowY == Overflow::Clip) s.overflowY = Overflow::Hidden;
    if (scrolls(s.overflowY) && s.overflowX == Overflow::Clip) s.overflowX = Overflow::Hidden;
}

// Whether two styles lay out the same; a change elsewhere only repaints.
// Transforms count: they move the boxes that hit testing reads.
bool sameLayout(const ComputedStyle& a, const ComputedStyle& b) {
    // resolveNode() calls markLayoutDirty() only when this returns false, so a property that
    // starts to influence layout has to be added to the list.
    return a.display == b.display && a.flexDirection == b.flexDirection && a.flexWrap == b.flexWrap &&
           a.flexGrow == b.flexGrow && a.flexShrink == b.flexShrink && a.flexBasis == b.flexBasis &&
           a.justifyContent == b.justifyContent && a.alignItems == b.alignItems && a.alignSelf == b.alignSelf &&
           a.alignContent == b.alignContent && a.order == b.order && a.rowGap == b.rowGap && a.columnGap == b.columnGap &&
           a.width == b.width && a.height == b.height && a.minWidth == b.minWidth && a.minHeight == b.minHeight &&
           a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight && a.margin == b.margin && a.padding == b.padding &&
           a.usedBorder(kTop) == b.usedBorder(kTop) && a.usedBorder(kRight) == b.usedBorder(kRight) &&
           a.usedBorder(kBottom) == b.usedBorder(kBottom) && a.usedBorder(kLeft) == b.usedBorder(kLeft) &&
           a.boxSizing == b.boxSizing && a.position == b.position && a.inset == b.inset &&
           a.translateX == b.translateX && a.translateY == b.translateY && a.hasTransform == b.hasTransform &&
           a.overflowX == b.overflowX && a.overflowY == b.overflowY && a.fontFamily == b.fontFamily &&
           a.fontSize == b.fontSize && a.fontWeight == b.fontWeight && a.fontStyle == b.fontStyle &&
           a.lineHeight.kind == b.lineHeight.kind && a.lineHeight.value == b.lineHeight.value &&
           a.textAlign == b.textAlign && a.whiteSpace == b.whiteSpace && a.wordBreak == b.wordBreak &&
           a.overflowWrap == b.overflowWrap && a.direction == b.direction;
}

}  // namespace

StyleResolver::StyleResolver(std::vector<const StyleSheet*> sheets, LengthContext base) : sheets_(std::move(sheets)), base_(base) {}

void StyleResolver::resolve(Node& root) {
    // The root has no parent to inherit from, so it gets a stand-alone one: initial values, the
    // base font size, and block display, which keeps the root from counting as a flex item.
    ComputedStyle rootParent = PropertyTable::initialStyle();
    rootParent.fontSize = base_.fontSize;
    rootParent.display = Display::Block;
    resolveNode(root, rootParent, false);
}

void StyleResolver::resolveNode(Node& node, const ComputedStyle& parent, bool force) {
    bool changed = force || node.styleDirty_;
    if (changed) {
        // collect() appends, so the list is emptied before each use. Sharing it across the
        // recursion works because the children are visited only after its last use here.
        scratch_.clear();
        collect(node, false, scratch_);
        ComputedStyle style;
        compute(node, scratch_, parent, style);
        // z-index takes effect on a flex item even without positioning, hence the look at the
        // parent's display.
        style.isFlexItemStacking = parent.display == Display::Flex && !style.zIndexAuto;
        // Has to come before the move below, which overwrites the old style.
        if (!sameLayout(node.computed_, style)) node.markLayoutDirty();
        node.computed_ = std::move(style);
        scratch_.clear();
        collect(node, true, scratch_);
        if (scratch_.empty()) node.placeholder_.reset();
        else {
            auto ph = std::make_unique<ComputedStyle>();
            // The placeholder inherits from the node itself, so the node's new style must already
            // be stored.
            compute(node, scratch_, node.computed_, *ph);
            node.placeholder_ = std::move(ph);
        }
        resolveTextBox(node);
        node.styleDirty_ = false;
    }
    // Clean nodes are still walked through, since a dirty one may sit deeper. A recomputed node
    // forces its children, as the values they inherit may have changed.
    for (auto& child : node.children_) resolveNode(*child, node.computed_, changed);
}

void StyleResolver::collect(const Node& node, bool placeholder, std::vector<Matched>& out) const {
    int order = 0;
    for (const StyleSheet* sheet : sheets_) {
        for (const auto& rule : sheet->rules()) {
            // A rule counts once however many of its selectors match, with the highest specificity
            // among those that do.
            const Selector* best = nullptr;
            for (const auto& sel : rule.selectors)
                if (sel.placeholder() == placeholder && sel.matches(node) && (!best || best->specificity() < sel.specificity())) best = &sel;
            ++order;
            if (!best) continue;
            // Declarations of one rule share an order value; the stable sort then keeps them as
            // written. The pointer refers into the sheet.
            for (const auto& d : rule.declarations) out.push_back({d.important ? 2 : 0, best->specificity(), order, &d, {}});
        }
    }
    std::string where;
    if (!placeholder && !node.inlineStyle().empty())
        where = node.id().empty() ? fmt::format("<{}> inline style", node.tag()) : fmt::format("#{} inline style", node.id());
    // Inline style belongs to the node itself, so the placeholder pass loops over an empty
    // container.
    for (const auto& [name, val] : placeholder ? decltype(node.inlineStyle()){} : node.inlineStyle()) {
        Declaration d;
        if (!StyleSheet::parseDeclaration(name, val, where, d)) continue;
        bool important = d.important;
        out.push_back({important ? 3 : 1, {}, ++order, nullptr, std::move(d)});
    }
    // Ascending, because a later entry overwrites an earlier one when applied. An important sheet
    // declaration (tier 2) thus beats plain inline style (tier 1) whatever the specificities.
    std::stable_sort(out.begin(), out.end(), [](const Matched& a, const Matched& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.specificity != b.specificity) return a.specificity < b.specificity;
        return a.order < b.order;
    });
    for (auto& m : out)  // inline declarations point into their own entry, which sorting moved
        if (m.tier == 1 || m.tier == 3) m.declaration = &m.owned;
}

// Expects `decls` already sorted by collect(), weakest first.
void StyleResolver::compute(const Node& node, const std::vector<Matched>& decls, const ComputedStyle& parent, ComputedStyle& style) const {
    const ComputedStyle& initial = PropertyTable::initialStyle();
    style = initial;
    for (const auto& p : PropertyTable::all())
        if (p.inherited && p.copy) p.copy(style, parent);

    LengthContext parentCtx{parent.fontSize, base_.rootFontSize, base_.viewportWidth, base_.viewportHeight};
    auto applyOne = [&](const Declaration& d, const LengthContext& ctx) {
        const PropertyInfo& p = *d.property;
        const std::string& v = d.value;
        if (value::equalsIgnoreCase(v, "inherit")) copyProperty(p, style, parent);
        else if (value::equalsIgnoreCase(v, "initial")) copyProperty(p, style, initial);
        else if (value::equalsIgnoreCase(v, "unset")) copyProperty(p, style, p.inherited ? parent : initial);
        else p.apply(style, v, ctx);  // values were checked at parse time; a failing one writes nothing
    };
    // Font size first: em in every other property depends on it.
    for (const auto& m : decls)
        if (isFontProperty(m.declaration->property)) applyOne(*m.declaration, parentCtx);
    // An em in font-size refers to the parent's size, elsewhere to the node's own. With a parent
    // at 20px, "font-size: 2em; padding: 1em" gives a 40px font and 40px padding.
    LengthContext ownCtx = parentCtx;
    ownCtx.fontSize = style.fontSize;
    for (const auto& m : decls)
        if (!isFontProperty(m.declaration->property)) applyOne(*m.declaration, ownCtx);
    fixOverflow(style);
    // Borders that follow the text colour are filled in last, once no declaration can change that
    // colour.
    for (int i = 0; i < 4; ++i)
        if (style.borderColorIsCurrent[i]) style.borderColor[i] = style.color;
    (void)node;
}

// The node's text lives in a separate box that takes only inherited properties from the node, so
// its padding or borders are not applied twice. The box is reused between calls and dropped when
// the text is empty.
void StyleResolver::resolveTextBox(Node& node) {
    if (node.text_.empty()) {
        node.textBox_.reset();
        return;
    }
    if (!node.textBox_) node.textBox_ = std::make_unique<Node>("#text");
    Node& box = *node.textBox_;
    box.parent_ = &node;
    box.text_ = node.text_;
    ComputedStyle style = PropertyTable::initialStyle();
    for (const auto& p : PropertyTable::all())
        if (p.inherited && p.copy) p.copy(style, node.computed_);
    style.display = Display::Block;
    box.computed_ = std::move(style);
    box.styleDirty_ = false;
    // Cached layout results may stem from the previous text or style.
    if (box.cache_) box.cache_->clear();
}

}  // namespace platform::ui
