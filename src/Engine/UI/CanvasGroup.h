// Alpha and input switches for a UI subtree (alpha 0 transparent, 1 opaque). Alphas of nested
// groups multiply; a non-interactable group makes every selectable below it non-interactable;
// a group that does not block raycasts lets presses through all graphics below it.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class CanvasGroup : public CloneableComponent<CanvasGroup> {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    // With this set, groups above are not consulted.
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1;
};

}  // namespace Engine
