// A text label.
#pragma once
#include <string>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class Text : public CloneableComponent<Text> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize = 32;
    Color color = Color::white();
    // "left", "center" or "right"
    std::string alignment = "center";

private:
    std::string text_;
};

}  // namespace Engine
