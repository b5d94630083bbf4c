// An immediate-mode GUI for tool panels: the whole panel is laid out again in every pass, widgets
// are plain calls that draw at once, and a button reports a tap in the pass that sees its
// release. Coordinates are the caller's own pixels; a scale maps them onto the layout frame the
// renderer draws (and pointer positions back).
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

class IRenderer;

struct GuiStyle {
    float fontSize = 28;
    Color textColor = Color::white();
    bool wordWrap = true;
    bool centred = false;
    bool background = false;
    Color backgroundColor{0.22f, 0.24f, 0.3f, 0.92f};
};

// What the pointer did this pass, in the caller's pixels.
struct GuiPointer {
    Vector2 position;
    bool down = false;  // pressed this pass
    bool up = false;    // released this pass
    bool held = false;  // held during this pass
    Vector2 delta;      // movement since the last pass while held
};

class ImmediateGui {
public:
    // scale: layout units per caller pixel (x, y).
    void Begin(IRenderer* renderer, Vector2 scale, const GuiPointer& pointer);
    void End();

    // A clipped area showing content scrolled by scroll (content starts at content's own x, y).
    void BeginScrollView(const Rect& view, const Rect& content, Vector2 scroll);
    void EndScrollView();

    void Label(const Rect& r, const std::string& text, const GuiStyle& style);
    // True once per tap: pressed and released inside the same button.
    bool Button(const Rect& r, const std::string& text, const GuiStyle& style);

    // Lines of text broken at spaces to fit width; a word wider than the width is cut.
    std::vector<std::string> Wrap(const std::string& text, float width, float fontSize) const;

    // The pointer as read from the engine's input this frame (layout units back to caller
    // pixels); the movement is measured from the last reading.
    GuiPointer ReadPointer(Vector2 scale);

private:
    Rect ToLayout(const Rect& r) const;
    Vector2 Offset() const;
    bool Visible(const Rect& callerRect) const;

    IRenderer* renderer_ = nullptr;
    Vector2 scale_{1, 1};
    GuiPointer pointer_;
    struct Scroll {
        Rect view;
        Vector2 offset;
    };
    std::vector<Scroll> scrolls_;
    // The button pressed in an earlier pass, by its rectangle and label (widgets have no ids).
    bool pressed_ = false;
    Rect pressedRect_{};
    std::string pressedText_;
    Vector2 lastPointer_;
    bool lastHeld_ = false;
};

}  // namespace Engine
