// A rich-text label, laid out by the renderer's rich-text layout (Engine/Render/RichText.h:
// <b>, <color>, <size>, <link>, <br>). Alignment is "left", "center" or "right", optionally
// prefixed by "top-" or "bottom-" (default middle). Labels are not raycast targets unless the
// layout says so (a label that takes presses is one with links).
#pragma once
#include <string>

#include "Engine/Render/RichText.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

class Text : public CloneableComponent<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize = 32;
    bool bold = false;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    std::string alignment = "center";
    bool richText = true;  // kept for layouts; the markup is always read
    bool wordWrap = true;
    float lineSpacing = 1;
    // Shrinks the font (down to fontSizeMin) until the text fits the rectangle.
    bool enableAutoSizing = false;
    float fontSizeMin = 18;

    // Index of the link under a UI world point, -1 when none.
    int FindIntersectingLink(Vector2 uiWorldPoint) const;
    std::string LinkId(int index) const;
    // Size the text wants at the current width (unbounded width when wrapping is off).
    Vector2 PreferredSize() const;

    void Draw(UIDrawContext& ctx) override;

private:
    RichLayout Layout(IRenderer& measure) const;
    std::string text_;
    mutable std::vector<std::string> linkIds_;
};

}  // namespace Engine
