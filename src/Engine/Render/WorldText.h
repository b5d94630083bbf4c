// A label in the world (health and money labels over units and bases): rich text centred on its
// object, sized in world units, sorted with the world's sprites. It is never drawn mirrored.
#pragma once
#include <string>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Render/RichText.h"

namespace Engine {

class WorldText : public CloneableComponent<WorldText> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    float fontSize = 0.3f;  // em height in world units
    Color color = Color::white();
    bool bold = false;
    float outlineWidth = 0;  // world units
    Color outlineColor = Color::black();
    TextAlign alignment = TextAlign::Center;
    // Wrapping width in world units; 0 keeps every line whole.
    float width = 0;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Laid out by the world pass.
    RichTextBlock& block() { return block_; }

private:
    std::string text_;
    RichTextBlock block_;
};

}  // namespace Engine
