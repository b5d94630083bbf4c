// A canvas: a node whose subtree draws as one layer. A canvas with no canvas above it, or one
// that overrides sorting, is a layer of its own ordered by its sorting order (then hierarchy);
// a nested canvas without the override draws inline with its parent's layer.
#pragma once
#include "Engine/Object.h"

namespace Engine {

class Canvas : public CloneableComponent<Canvas> {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;

protected:
    void Awake() override;
};

}  // namespace Engine
