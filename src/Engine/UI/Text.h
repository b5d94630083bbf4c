// A rich-text label, laid out by the renderer's rich-text layout (Engine/Render/RichText.h:
// <b>, <color>, <size>, <link>, <br>). Alignment is "left", "center" or "right", optionally
// prefixed by "top-" or "bottom-" (default middle). Labels are not raycast targets unless the
// layout says so (a label that takes presses is one with links).
#pragma once
#include <string>

#include "Engine/Render/RichText.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutTrees.h"

namespace Engine {

class Text : public CloneableComponent<Text, Graphic>, public LayoutInput {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        ++textVersion_;
    }
    float fontSize = 32;
    bool bold = false;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    std::string alignment = "center";
    bool richText = true;  // kept for layouts; the markup is always read
    bool wordWrap = true;
    float lineSpacing = 1;
    // Every label shrinks its font (down to fontSizeMin, or its own size when that is smaller) until
    // the text fits its rectangle with no word cut between characters. enableAutoSizing is kept
    // for layouts that name it.
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    // Whether the text, at the size it is drawn, lies within its box with no word cut.
    bool FitsBox() const;
    // Words still cut between characters at the size drawn (0 when the label fits its width).
    int CutWords() const;

    // Index of the link under a UI world point, -1 when none.
    int FindIntersectingLink(Vector2 uiWorldPoint) const;
    std::string LinkId(int index) const;
    // Size the text wants at the current width (unbounded width when wrapping is off).
    Vector2 PreferredSize() const;

    void Draw(UIDrawContext& ctx) override;

    // What its preferred size is made from, read where a fitter or a parent's group asks it.
    uint64_t LayoutDigest() const override;
    const GameObject* LayoutObject() const override { return gameObject(); }
    bool ReadByLayout() const override;

private:
    RichLayout Layout(IRenderer& measure) const;
    static bool Fits(const RichLayout& l, const Rect& box);
    std::string text_;
    uint64_t textVersion_ = 0;
    mutable std::vector<std::string> linkIds_;
    // The last layout and what it was made from: labels are laid out again only on a change.
    struct CacheKey {
        std::string text;
        TextStyle style;
        RichLayoutOptions options;
        float size = 0;
        float sizeMin = 0;
        const IRenderer* renderer = nullptr;
        bool operator==(const CacheKey& o) const;
    };
    mutable CacheKey cacheKey_;
    mutable RichLayout cache_;
    mutable bool cached_ = false;
    mutable CacheKey prefKey_;
    mutable Vector2 prefCache_;
    mutable bool prefCached_ = false;
};

}  // namespace Engine
