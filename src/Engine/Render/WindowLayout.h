// How the 750 x 1560 layout sits in a window: the first window size taken from the display, the
// letterbox viewport inside the window's pixels, and pointer positions mapped back to layout units.
#pragma once
#include "Engine/Math.h"

namespace Engine {

struct WindowSize {
    int width = 0, height = 0;
};

// Largest window of the layout's aspect ratio that fits the usable display area (screen
// coordinates), leaving room for the window frame; never below a quarter of the layout.
WindowSize FirstWindowSize(int usableWidth, int usableHeight);

// The layout's place in the drawable pixels: centred, uniformly scaled, bars on the long side.
struct Letterbox {
    Rect viewport;    // output pixels
    float scale = 1;  // output pixels per layout unit
};
Letterbox ComputeLetterbox(int outputWidth, int outputHeight);

// A window point (screen coordinates, as pointer events give them) in layout units. The window
// and output sizes differ on HiDPI displays, where one point covers several pixels.
Vector2 WindowToLayout(Vector2 windowPoint, WindowSize window, WindowSize output);

}  // namespace Engine
