// Rich-text layout of a label: the tags <b>, <color=#RRGGBB[AA]>, <size=N> (or N%), <link="id">,
// <br> and their closing forms; other tags are dropped. Words wrap at the box width; lines
// align left, centre or right. Measuring goes through the renderer, so the null renderer gives
// the same line breaks in every run.
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Render/RichText.h"
#include "Engine/Renderer.h"

namespace Engine {

struct TextPiece {
    std::string text;
    TextStyle style;
    Rect box;      // from the layout box's top-left, y down
    int link = -1;  // index into TextLayoutResult::links
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    std::vector<std::string> links;  // link ids in order of appearance
    Vector2 size;                    // width of the widest line, total height
};

struct TextLayoutInput {
    std::string text;
    TextStyle style;
    bool richText = true;
    bool wordWrap = true;
    float width = 0;        // box width; 0 or less: no wrapping
    float lineSpacing = 1;  // line height factor
    int horizontalAlign = 1;  // 0 left, 1 centre, 2 right
};

TextLayoutResult LayoutText(IRenderer& measure, const TextLayoutInput& in);

}  // namespace Engine
