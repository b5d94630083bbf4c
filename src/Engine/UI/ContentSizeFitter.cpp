/*
 * Sizes a node from the first source it has: layout group, text, or the bounds of its active
 * children. LayoutRebuilder asks the fitter first, because Rebuild already arranges the layout
 * group on the way.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include <algorithm>

#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"

namespace Engine {

void ContentSizeFitter::Rebuild() {
    ++rebuildCount;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 want{};
    if (auto* g = gameObject()->GetComponent<LayoutGroup>()) {
        want = g->Arrange();
    } else if (auto* t = gameObject()->GetComponent<Text>()) {
        want = t->PreferredSize();
    } else {
        bool any = false;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (auto& child : gameObject()->children()) {
            if (!child->activeSelf() || child->IsDestroyed()) continue;
            auto* r = child->GetComponent<RectTransform>();
            if (!r) continue;
            Vector2 ap = r->anchoredPosition(), s = r->size();
            // The pivot is a fraction of the size: position 10, width 20 and pivot 0.5 span 0 to
            // 20.
            float x0 = ap.x - s.x * r->pivot().x, y0 = ap.y - s.y * r->pivot().y;
            float x1 = x0 + s.x, y1 = y0 + s.y;
            // The first child seeds the bounds, so the origin isn't counted: children spanning 50
            // to 80 give 30, not 80.
            if (!any) {
                minX = x0;
                maxX = x1;
                minY = y0;
                maxY = y1;
                any = true;
            }
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x1);
            minY = std::min(minY, y0);
            maxY = std::max(maxY, y1);
        }
        want = any ? Vector2{maxX - minX, maxY - minY} : Vector2{};
    }
    // Axis 0 is the width and 1 the height. MinSize and PreferredSize both take the measured size;
    // an unconstrained axis keeps its own.
    if (horizontalFit != FitMode::Unconstrained) rect->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit != FitMode::Unconstrained) rect->SetSizeWithCurrentAnchors(1, want.y);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    GameObject* go = rect->gameObject();
    if (auto* fitter = go->GetComponent<ContentSizeFitter>())
        fitter->Rebuild();
    else if (auto* g = go->GetComponent<LayoutGroup>())
        g->Arrange();
}

}  // namespace Engine
