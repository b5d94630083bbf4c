// Sizes a UI node to its content: the size its layout group needs, else its label's text,
// else the bounds of its active children's rectangles.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI/LayoutTrees.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

class ContentSizeFitter : public CloneableComponent<ContentSizeFitter>, public LayoutInput {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
    int rebuildCount = 0;  // how often the layout was rebuilt (read by tests and tools)

    // Rebuilds the node's size from its content now.
    void Rebuild();

    uint64_t LayoutDigest() const override {
        return LayoutHasher().Add(horizontalFit).Add(verticalFit).Add(enabled()).value();
    }
    const GameObject* LayoutObject() const override { return gameObject(); }
};

class LayoutRebuilder {
public:
    // Rebuilds the layout of the node now: its layout group and its content-size fitter.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace Engine
