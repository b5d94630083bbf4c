/*
 * Lays out, draws and hit-tests widgets in one pass between Begin and End. Widget rectangles are
 * in caller pixels; the open scroll views add their offsets, and the scale is applied last, just
 * before the renderer is called. Hit tests stay in caller pixels, which is why ReadPointer divides
 * by the same scale. Only the pressed button and the last pointer reading carry over from pass to
 * pass, since a tap usually spans several.
 */
#include "Engine/UI/ImmediateGui.h"

#include "Engine/Input.h"
#include "Engine/Renderer.h"

namespace Engine {

// Leaves pressed_ alone, because the release that completes a tap comes in a later pass.
void ImmediateGui::Begin(IRenderer* renderer, Vector2 scale, const GuiPointer& pointer) {
    renderer_ = renderer;
    scale_ = scale;
    pointer_ = pointer;
    scrolls_.clear();
}

// Runs after the widgets, so a button has already compared itself with the stored press. Scroll
// views left open are closed here to keep the renderer's clip stack balanced.
void ImmediateGui::End() {
    // A release anywhere ends the press, also when its button was not laid out this pass.
    if (pointer_.up || !pointer_.held) pressed_ = false;
    while (!scrolls_.empty()) EndScrollView();
}

Vector2 ImmediateGui::Offset() const {
    Vector2 o{0, 0};
    for (const auto& s : scrolls_) o = o + s.offset;
    return o;
}

Rect ImmediateGui::ToLayout(const Rect& r) const {
    const Vector2 o = Offset();
    return {(r.x + o.x) * scale_.x, (r.y + o.y) * scale_.y, r.width * scale_.x, r.height * scale_.y};
}

// Tests against the innermost scroll view only, in caller pixels; a rectangle that merely touches
// its edge counts as hidden.
bool ImmediateGui::Visible(const Rect& r) const {
    if (scrolls_.empty()) return true;
    const Vector2 o = Offset();
    const Rect& v = scrolls_.back().view;
    return r.x + o.x < v.x + v.width && r.x + o.x + r.width > v.x && r.y + o.y < v.y + v.height &&
           r.y + o.y + r.height > v.y;
}

void ImmediateGui::BeginScrollView(const Rect& view, const Rect& content, Vector2 scroll) {
    // Inside, content.x/y sits at the view's corner, moved by the scroll offset.
    const Vector2 outer = Offset();
    Rect clipped{view.x + outer.x, view.y + outer.y, view.width, view.height};
    // Offsets of nested views add up, so this one is relative to the enclosing view. With the view
    // at y 100, content at 0 and a scroll of 40 it is 60, and a row at 50 lands at 110, 10 below
    // the view's top.
    scrolls_.push_back({clipped, {view.x - content.x - scroll.x, view.y - content.y - scroll.y}});
    if (renderer_)
        renderer_->PushClip(
            {clipped.x * scale_.x, clipped.y * scale_.y, clipped.width * scale_.x, clipped.height * scale_.y});
}

void ImmediateGui::EndScrollView() {
    if (scrolls_.empty()) return;
    scrolls_.pop_back();
    if (renderer_) renderer_->PopClip();
}

std::vector<std::string> ImmediateGui::Wrap(const std::string& text, float width, float fontSize) const {
    std::vector<std::string> lines;
    // Without a renderer the width is estimated as half the font size per byte: 10 bytes at size
    // 20 measure 100.
    auto measure = [&](const std::string& s) {
        return renderer_ ? renderer_->MeasureText(s, fontSize).x : static_cast<float>(s.size()) * fontSize * 0.5f;
    };
    size_t start = 0;
    // Equality is let through so that empty text, or text ending in a newline, still yields a
    // final empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            // Words are added greedily. The space at a break is dropped, as are leading spaces of
            // a paragraph, while repeated spaces inside a line survive as empty words.
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            // A word wider than the whole width (a JSON record, an identifier) is cut where it
            // fills the line, never inside a UTF-8 sequence.
            while (line.size() > 1 && measure(line) > width) {
                // The whole line is known not to fit, so hi starts one byte short of it. Starting
                // lo at 1 takes at least one byte per cut, so the loop ends even at a width of
                // zero.
                size_t lo = 1, hi = line.size() - 1;  // the longest prefix that fits
                while (lo < hi) {
                    // Rounds up so that lo = mid makes progress when hi is lo + 1.
                    size_t mid = (lo + hi + 1) / 2;
                    if (measure(line.substr(0, mid)) <= width)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                size_t cut = lo;
                while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
                lines.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void ImmediateGui::Label(const Rect& r, const std::string& text, const GuiStyle& style) {
    if (!renderer_ || !Visible(r)) return;
    const Rect l = ToLayout(r);
    if (style.background) renderer_->FillRect(l, style.backgroundColor);
    const float size = style.fontSize * scale_.y;
    std::vector<std::string> lines = style.wordWrap ? Wrap(text, l.width, size) : std::vector<std::string>{text};
    const float lineHeight = size * 1.2f;
    float y = l.y;
    // Two lines of 24 in a height of 60 start 6 down. When the lines are taller than the
    // rectangle, y starts above it, and the loop skips lines that end before the top.
    if (style.centred) y = l.y + (l.height - lineHeight * static_cast<float>(lines.size())) / 2;
    renderer_->PushClip(l);
    for (const auto& line : lines) {
        if (y > l.y + l.height) break;
        float x = l.x;
        if (style.centred) x = l.x + (l.width - renderer_->MeasureText(line, size).x) / 2;
        if (y + lineHeight >= l.y) renderer_->DrawText(line, {x, y}, size, style.textColor);
        y += lineHeight;
    }
    renderer_->PopClip();
}

bool ImmediateGui::Button(const Rect& r, const std::string& text, const GuiStyle& style) {
    const Vector2 o = Offset();
    const Rect onScreen{r.x + o.x, r.y + o.y, r.width, r.height};
    bool inside = onScreen.Contains(pointer_.position);
    if (inside && !scrolls_.empty()) inside = scrolls_.back().view.Contains(pointer_.position);
    // Compares the rectangle before scroll offsets, so a button is still recognised when its view
    // scrolled between press and release. It is read before a new press is stored, so the
    // highlight starts in the next pass.
    const bool same = pressed_ && pressedText_ == text && pressedRect_.x == r.x && pressedRect_.y == r.y;
    bool clicked = false;
    if (pointer_.down && inside) {
        pressed_ = true;
        pressedRect_ = r;
        pressedText_ = text;
    } else if (pointer_.up && same) {
        clicked = inside;
        // Cleared at once, so a later button with the same corner and label does not report the
        // same release.
        pressed_ = false;
    }
    if (renderer_ && Visible(r)) {
        GuiStyle s = style;
        s.background = true;
        if (same && inside) s.backgroundColor = {0.36f, 0.4f, 0.5f, 0.95f};
        Label(r, text, s);
    }
    return clicked;
}

GuiPointer ImmediateGui::ReadPointer(Vector2 scale) {
    GuiPointer p;
    const Vector2 layout = Input::mousePosition();
    p.position = {scale.x != 0 ? layout.x / scale.x : layout.x, scale.y != 0 ? layout.y / scale.y : layout.y};
    p.down = Input::GetMouseButtonDown();
    p.up = Input::GetMouseButtonUp();
    p.held = Input::GetMouseButton();
    // No movement is reported in the pass of the press, or a new touch far from the last one would
    // look like a jump. Each call replaces the last reading, so a second call in the same frame
    // would return a zero delta.
    if (p.held && lastHeld_ && !p.down) p.delta = p.position - lastPointer_;
    lastPointer_ = p.position;
    lastHeld_ = p.held;
    return p;
}

}  // namespace Engine
