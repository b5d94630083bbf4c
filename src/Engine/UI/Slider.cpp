#include "Engine/UI/Slider.h"

#include "Engine/UI/Selectable.h"

namespace Engine {

void Slider::Awake() {
    if (!fillRectPath.empty()) fillRect = FindByPath<RectTransform>(gameObject(), fillRectPath);
}

void Slider::UpdateVisuals() {
    if (!fillRect || fillRect->IsDestroyed()) return;
    float n = Mathf::Clamp01(normalizedValue());
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = vertical ? Vector2{1, n} : Vector2{n, 1};
    fillRect->sizeDelta = {};
    fillRect->SetAnchoredPosition({});
}

}  // namespace Engine
