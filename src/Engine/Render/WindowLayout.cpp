/*
 * Sizes the first window, fits the layout into the output pixels and maps pointer positions back
 * through that same fit.
 */
#include "Engine/Render/WindowLayout.h"

#include <algorithm>

#include "Engine/Renderer.h"

namespace Engine {

namespace {
// Title bar and borders that the usable area does not yet leave out on most desktops.
constexpr int kFrameAllowance = 48;
}  // namespace

WindowSize FirstWindowSize(int usableWidth, int usableHeight) {
    constexpr int kMinW = kLayoutWidth / 4, kMinH = kLayoutHeight / 4;
    if (usableWidth <= 0 || usableHeight <= 0) return {kLayoutWidth / 2, kLayoutHeight / 2};
    // Height leads: 1440 x 900 usable gives h = 852 and w = 409. With 300 x 900 that is too wide,
    // so w = 300 and h = 624. The minimum wins over the usable area.
    int h = std::max(usableHeight - kFrameAllowance, kMinH);
    int w = h * kLayoutWidth / kLayoutHeight;
    if (w > usableWidth) {
        w = std::max(usableWidth, kMinW);
        h = w * kLayoutHeight / kLayoutWidth;
    }
    return {w, h};
}

Letterbox ComputeLetterbox(int outputWidth, int outputHeight) {
    // With no output yet, scale 1 keeps the division in WindowToLayout valid.
    if (outputWidth <= 0 || outputHeight <= 0) return {{0, 0, float(kLayoutWidth), float(kLayoutHeight)}, 1};
    float s = std::min(float(outputWidth) / kLayoutWidth, float(outputHeight) / kLayoutHeight);
    float w = kLayoutWidth * s, h = kLayoutHeight * s;
    return {{(outputWidth - w) * 0.5f, (outputHeight - h) * 0.5f, w, h}, s};
}

Vector2 WindowToLayout(Vector2 p, WindowSize window, WindowSize output) {
    float dx = window.width > 0 ? float(output.width) / window.width : 1;
    float dy = window.height > 0 ? float(output.height) / window.height : 1;
    Letterbox lb = ComputeLetterbox(output.width, output.height);
    // Order matters: window points become output pixels first, because the bars and the scale are
    // measured in those.
    return {(p.x * dx - lb.viewport.x) / lb.scale, (p.y * dy - lb.viewport.y) / lb.scale};
}

}  // namespace Engine
