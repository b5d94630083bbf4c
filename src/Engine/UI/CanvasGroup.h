// Alpha and input switch for a UI subtree (0 transparent, 1 opaque).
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

private:
    float alpha_ = 1;
};

}  // namespace Engine
