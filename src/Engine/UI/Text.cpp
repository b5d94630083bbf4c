#include "Engine/UI/Text.h"

#include "Engine/Loop.h"

namespace Engine {
namespace {
IRenderer& Measurer() {
    static NullRenderer null;
    IRenderer* r = Loop::Instance().Renderer();
    return r ? *r : null;
}
}  // namespace

int Text::HorizontalAlign() const {
    if (alignment.find("left") != std::string::npos) return 0;
    if (alignment.find("right") != std::string::npos) return 2;
    return 1;
}

int Text::VerticalAlign() const {
    if (alignment.rfind("top", 0) == 0) return 0;
    if (alignment.rfind("bottom", 0) == 0) return 2;
    return 1;
}

TextLayoutResult Text::Layout(IRenderer& measure, float* usedSize) const {
    TextLayoutInput in;
    in.text = text_;
    in.richText = richText;
    in.wordWrap = wordWrap;
    in.lineSpacing = lineSpacing;
    in.horizontalAlign = HorizontalAlign();
    in.style.size = fontSize;
    in.style.color = color;
    in.style.bold = bold;
    in.style.outline = outlineWidth;
    in.style.outlineColor = outlineColor;
    auto* rt = rectTransform();
    Vector2 box = rt ? rt->size() : Vector2{0, 0};
    in.width = wordWrap ? box.x : 0;
    TextLayoutResult res = LayoutText(measure, in);
    if (enableAutoSizing && rt) {
        while ((res.size.y > box.y + 0.5f || res.size.x > box.x + 0.5f) && in.style.size > fontSizeMin) {
            in.style.size = std::max(fontSizeMin, in.style.size - 2);
            in.style.outline = outlineWidth * in.style.size / fontSize;
            res = LayoutText(measure, in);
        }
    }
    if (usedSize) *usedSize = in.style.size;
    return res;
}

Vector2 Text::PreferredSize() const { return Layout(Measurer(), nullptr).size; }

void Text::Draw(UIDrawContext& ctx) {
    if (!ctx.renderer || text_.empty()) return;
    auto* rt = rectTransform();
    if (!rt) return;
    Vector3 ls = transform()->lossyScale();
    if (ls.x == 0 || ls.y == 0) return;
    last_ = Layout(*ctx.renderer, nullptr);
    Rect r = rt->rect();
    int va = VerticalAlign();
    float top = r.y + r.height;
    if (va == 1) top -= (r.height - last_.size.y) / 2;
    if (va == 2) top -= r.height - last_.size.y;
    float scale = std::fabs(ls.y);
    for (auto& p : last_.pieces) {
        TextStyle st = p.style;
        st.color.a *= ctx.alpha;
        st.outlineColor.a *= ctx.alpha;
        st.size *= scale;
        st.outline *= scale;
        Vector2 at = UIDrawContext::ToLayout(transform(), {r.x + p.box.x, top - p.box.y, 0});
        ctx.renderer->DrawTextStyled(p.text, at, st);
    }
    // Piece boxes are kept relative to the label's top-left for the link hit test.
    for (auto& p : last_.pieces) {
        p.box.x += r.x;
        p.box.y = top - p.box.y;  // local y of the piece's top edge
    }
    lastScale_ = scale;
}

int Text::FindIntersectingLink(Vector2 p) const {
    if (last_.links.empty()) {
        // Never drawn (headless): lay out with the measuring renderer.
        auto* rt = rectTransform();
        if (!rt) return -1;
        last_ = Layout(Measurer(), nullptr);
        Rect r = rt->rect();
        float top = r.y + r.height;
        int va = VerticalAlign();
        if (va == 1) top -= (r.height - last_.size.y) / 2;
        if (va == 2) top -= r.height - last_.size.y;
        for (auto& piece : last_.pieces) {
            piece.box.x += r.x;
            piece.box.y = top - piece.box.y;
        }
    }
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, 0});
    for (auto& piece : last_.pieces) {
        if (piece.link < 0) continue;
        if (l.x >= piece.box.x && l.x <= piece.box.x + piece.box.width && l.y <= piece.box.y && l.y >= piece.box.y - piece.box.height)
            return piece.link;
    }
    return -1;
}

std::string Text::LinkId(int index) const {
    if (index < 0 || index >= static_cast<int>(last_.links.size())) return {};
    return last_.links[index];
}

}  // namespace Engine
