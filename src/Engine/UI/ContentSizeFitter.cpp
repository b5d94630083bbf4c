#include "Engine/UI/ContentSizeFitter.h"

#include <algorithm>

namespace Engine {

void ContentSizeFitter::Rebuild() {
    ++rebuildCount;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        auto* r = child->GetComponent<RectTransform>();
        if (!r) continue;
        float x0 = r->anchoredPosition.x - r->sizeDelta.x * r->pivot.x;
        float y0 = r->anchoredPosition.y - r->sizeDelta.y * r->pivot.y;
        float x1 = x0 + r->sizeDelta.x, y1 = y0 + r->sizeDelta.y;
        if (!any) { minX = x0; maxX = x1; minY = y0; maxY = y1; any = true; }
        minX = std::min(minX, x0); maxX = std::max(maxX, x1);
        minY = std::min(minY, y0); maxY = std::max(maxY, y1);
    }
    if (horizontalFit != FitMode::Unconstrained) rect->sizeDelta.x = any ? maxX - minX : 0;
    if (verticalFit != FitMode::Unconstrained) rect->sizeDelta.y = any ? maxY - minY : 0;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    if (auto* fitter = rect->gameObject()->GetComponent<ContentSizeFitter>()) fitter->Rebuild();
}

}  // namespace Engine
