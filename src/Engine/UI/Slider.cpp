/*
 * Shows the slider's value by anchoring the fill to a share of its parent: at 0.25, a horizontal
 * fill spans the left quarter.
 */
#include "Engine/UI/Slider.h"

#include "Engine/UI/Selectable.h"

namespace Engine {

void Slider::Awake() {
    if (!fillRectPath.empty()) fillRect = FindByPath<RectTransform>(gameObject(), fillRectPath);
}

void Slider::UpdateVisuals() {
    if (!fillRect || fillRect->IsDestroyed()) return;
    float n = Mathf::Clamp01(normalizedValue());
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax(vertical ? Vector2{1, n} : Vector2{n, 1});
    // With no extra size or offset, the anchors alone set the rectangle.
    fillRect->SetSizeDelta({});
    fillRect->SetAnchoredPosition({});
}

}  // namespace Engine
