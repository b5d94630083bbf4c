// A canvas: a node whose subtree draws as one layer, ordered by its sorting order when it
// overrides the sorting of the canvas above it.
#pragma once
#include "Engine/Object.h"

namespace Engine {

class Canvas : public CloneableComponent<Canvas> {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
};

}  // namespace Engine
