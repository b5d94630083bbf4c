// The UI passes of the main loop: layout (rectangle sync, layout groups, fitters), pointer
// routing (EventSystem) and drawing. Canvases draw after the world, in sorting order (then
// hierarchy order); alpha of canvas groups multiplies down the tree; RectMask2D clips.
#pragma once
#include <vector>

#include "Engine/Renderer.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

class Graphic;

class UISystem {
public:
    // A canvas that draws as a layer of its own, in draw order.
    struct Layer {
        Canvas* canvas;
        int sortingOrder;
        int hierarchyIndex;
    };
    static std::vector<Layer> CollectLayers();
    // Every raycast-able graphic, in draw order, with what limits its hits.
    struct HitEntry {
        Graphic* graphic;
        int sortingOrder;
        std::vector<Rect> clips;  // UI world rectangles the point must lie in
    };
    static std::vector<HitEntry> CollectHitTargets();

    static void LayoutPass();
    static void Draw(IRenderer& renderer);
    // Loop use: layout and pointer events before the objects' updates.
    static void BeforeUpdate();
    // Puts the UI into the loop's input and overlay phases unless it is there already (a canvas
    // does it when it wakes).
    static void EnsureInstalled();
};

}  // namespace Engine
