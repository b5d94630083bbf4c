// Layout rectangle of a UI node: anchors, pivot, anchored position and size offset, in
// reference units of the 750 x 1560 layout. The node's Transform keeps position, rotation, scale.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class RectTransform : public CloneableComponent<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Stretches the rectangle over its parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }
};

}  // namespace Engine
