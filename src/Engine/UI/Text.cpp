/*
 * Lays a label's markup out in renderer space, shrinking the font until the text fits, and answers
 * drawing, link and size queries from the result. Draw, FitsBox, CutWords and FindIntersectingLink
 * go through Layout, which keeps its last result and rebuilds the link id list only when its
 * inputs change. PreferredSize measures separately, in unscaled units and without shrinking, with
 * a cache of its own.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/Loop.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {
namespace {
IRenderer& Measurer() {
    static NullRenderer null;
    IRenderer* r = Loop::Instance().Renderer();
    return r ? *r : null;
}

}  // namespace

bool Text::Fits(const RichLayout& l, const Rect& box) {
    return l.cutWords == 0 && l.size.x <= box.width + 0.5f && l.size.y <= box.height + 0.5f;
}

bool Text::FitsBox() const {
    if (!rectTransform() || text_.empty()) return true;
    Rect w = rectTransform()->WorldRect();
    return Fits(Layout(Measurer()), {0, 0, w.width, w.height});
}

int Text::CutWords() const {
    return rectTransform() && !text_.empty() ? Layout(Measurer()).cutWords : 0;
}

// Floats are compared exactly, and the box position counts as well as its size: the layout carries
// placed text, which Draw passes on without an offset, so a moved label must be laid out again.
bool Text::CacheKey::operator==(const CacheKey& o) const {
    auto sameStyle = [](const TextStyle& a, const TextStyle& b) {
        return a.size == b.size && a.color == b.color && a.bold == b.bold && a.outline == b.outline &&
               a.outlineColor == b.outlineColor;
    };
    auto sameRect = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return text == o.text && sameStyle(style, o.style) && sameRect(options.box, o.options.box) &&
           options.align == o.options.align && options.verticalAlign == o.options.verticalAlign &&
           options.wrap == o.options.wrap && options.lineSpacing == o.options.lineSpacing && size == o.size &&
           sizeMin == o.sizeMin && renderer == o.renderer;
}

RichLayout Text::Layout(IRenderer& measure) const {
    RichLayoutOptions o;
    auto* rt = rectTransform();
    Vector3 ls = transform()->lossyScale();
    float scale = std::fabs(ls.y) > 0 ? std::fabs(ls.y) : 1;
    Rect w = rt ? rt->WorldRect() : Rect{};
    // World y runs up and layout y down: with a screen height of 1560, a rectangle at y 100 that
    // is 60 high has its top at 1400.
    o.box = {w.x, UIScreen::Height - (w.y + w.height), w.width, w.height};
    o.align = alignment.find("left") != std::string::npos    ? TextAlign::Left
              : alignment.find("right") != std::string::npos ? TextAlign::Right
                                                             : TextAlign::Center;
    o.verticalAlign = alignment.rfind("top", 0) == 0      ? TextVerticalAlign::Top
                      : alignment.rfind("bottom", 0) == 0 ? TextVerticalAlign::Bottom
                                                          : TextVerticalAlign::Middle;
    o.wrap = wordWrap;
    o.lineSpacing = lineSpacing;
    TextStyle st;
    st.size = fontSize * scale;
    st.color = color;
    st.bold = bold;
    st.outline = outlineWidth * scale;
    st.outlineColor = outlineColor;
    const std::string& markup = text_;
    // Taken before the loop below changes st, so it holds the inputs, not the shrunken result. The
    // unscaled size is part of it because 32 at scale 0.5 and 16 at scale 1 give the same style
    // size yet shrink differently.
    CacheKey key{markup, st, o, fontSize, fontSizeMin, &measure};
    if (cached_ && key == cacheKey_) return cache_;
    RichLayout l = LayoutRichText(measure, markup, st, o);
    // A label too small for its text shrinks the text rather than cut a word or run outside its box.
    float floor = std::min(fontSizeMin, fontSize);
    float size = fontSize;
    while (!Fits(l, o.box) && size > floor) {
        // Steps are 2 unscaled units and the last is clamped: from 19 with a minimum of 18 the
        // next size is 18, not 17. At the floor the loop ends even if the text still does not fit.
        size = std::max(floor, size - 2);
        st.size = size * scale;
        st.outline = outlineWidth * scale * size / fontSize;
        l = LayoutRichText(measure, markup, st, o);
    }
    // Repeated ids share one index: links a, b, a give the list a, b.
    linkIds_.clear();
    for (auto& a : l.links)
        if (std::find(linkIds_.begin(), linkIds_.end(), a.id) == linkIds_.end()) linkIds_.push_back(a.id);
    cacheKey_ = std::move(key);
    cache_ = l;
    cached_ = true;
    return l;
}

// textVersion_ stands in for the string, as SetText raises it only on a real change. Colour and
// alignment are left out because they do not alter the preferred size.
uint64_t Text::LayoutDigest() const {
    return LayoutHasher()
        .Add(textVersion_)
        .Add(fontSize)
        .Add(bold)
        .Add(outlineWidth)
        .Add(wordWrap)
        .Add(lineSpacing)
        .Add(&Measurer())  // another renderer measures text otherwise
        .value();
}

bool Text::ReadByLayout() const {
    const GameObject* o = gameObject();
    if (!o) return false;
    if (o->GetComponent<ContentSizeFitter>()) return true;
    return o->parent() && o->parent()->GetComponent<LayoutGroup>();
}

Vector2 Text::PreferredSize() const {
    RichLayoutOptions o;
    auto* rt = rectTransform();
    o.box = {0, 0, wordWrap && rt ? rt->size().x : 100000.0f, 100000.0f};
    o.wrap = wordWrap;
    o.lineSpacing = lineSpacing;
    TextStyle st;
    st.size = fontSize;
    st.bold = bold;
    st.outline = outlineWidth;
    CacheKey key{text_, st, o, fontSize, 0, &Measurer()};
    if (prefCached_ && key == prefKey_) return prefCache_;
    prefCache_ = LayoutRichText(Measurer(), text_, st, o).size;
    prefKey_ = std::move(key);
    prefCached_ = true;
    return prefCache_;
}

void Text::Draw(UIDrawContext& ctx) {
    if (!ctx.renderer || text_.empty() || !rectTransform()) return;
    Vector3 ls = transform()->lossyScale();
    // Layout treats a zero y scale as 1, so without this return a collapsed label would be drawn
    // at full size.
    if (ls.x == 0 || ls.y == 0) return;
    RichLayout l = Layout(*ctx.renderer);
    float alpha = ctx.alpha * ctx.tint.a;
    DrawRichText(*ctx.renderer, l, alpha);
}

int Text::FindIntersectingLink(Vector2 p) const {
    if (!rectTransform()) return -1;
    RichLayout l = Layout(Measurer());
    const std::string* id = l.LinkAt(UIScreen::ToLayout(p));
    if (!id) return -1;
    auto it = std::find(linkIds_.begin(), linkIds_.end(), *id);
    return it == linkIds_.end() ? -1 : static_cast<int>(it - linkIds_.begin());
}

// Indexes refer to the last layout built, so use one before the text changes and is laid out
// again.
std::string Text::LinkId(int index) const {
    if (index < 0 || index >= static_cast<int>(linkIds_.size())) return {};
    return linkIds_[index];
}

}  // namespace Engine
