// Rich-text labels: the markup the screens use (<color=#rrggbb> or #rrggbbaa, <b>, <size=n> or
// n%, <br> and newlines, <link=id> spans) parsed into styled runs and laid out in a box with
// alignment and word wrapping. The layout reports where each link lies, for taps on links.
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Renderer.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A piece of text in one style; link is the id of the <link> span around it, or empty.
struct RichRun {
    std::string text;
    TextStyle style;
    std::string link;
};

// Runs of the markup over a base style. A tag that is not one of ours stays in the text as it is.
std::vector<RichRun> ParseRichText(const std::string& markup, const TextStyle& base);
// The text without its tags (what the player reads).
std::string StripRichText(const std::string& markup);

struct RichLayoutOptions {
    Rect box;  // layout units
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // factor on each line's height
};

struct PlacedRun {
    std::string text;
    TextStyle style;
    Vector2 position;  // top-left, layout units
    float width = 0;
    std::string link;
};

struct LinkArea {
    std::string id;
    Rect rect;
};

struct RichLayout {
    std::vector<PlacedRun> runs;
    std::vector<LinkArea> links;  // one rectangle per line a link spans
    Vector2 size;                 // of the text itself (widest line, all lines)
    int lineCount = 0;
    int cutWords = 0;  // words wider than the box, cut between characters
    // The id of the link under a point, or null.
    const std::string* LinkAt(Vector2 point) const;
};

// Measures through the renderer (any back-end, the null one included).
RichLayout LayoutRichText(IRenderer& renderer, const std::string& markup, const TextStyle& base,
                          const RichLayoutOptions& options);
// alpha multiplies every run's colour and outline (canvas-group fades).
void DrawRichText(IRenderer& renderer, const RichLayout& layout, float alpha = 1.0f, Vector2 offset = {});

// A label's text with its layout kept until the text, style, box or renderer changes.
class RichTextBlock {
public:
    void Set(const std::string& markup, const TextStyle& base, const RichLayoutOptions& options);
    const RichLayout& Layout(IRenderer& renderer);
    void Draw(IRenderer& renderer, float alpha = 1.0f);

private:
    std::string markup_;
    TextStyle base_;
    RichLayoutOptions options_;
    RichLayout layout_;
    IRenderer* laidOutFor_ = nullptr;
    bool dirty_ = true;
};

}  // namespace Engine
