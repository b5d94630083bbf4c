/*
 * Builds the two dimming masks. CalcBounds stores the corners of the mask and of its hole in the
 * mask's own space, and OnPopulateMesh later turns the stored corners into a mesh. After a target
 * moves, CalcBounds must therefore run before SetVerticesDirty; with realtimeRefresh on, Update
 * does both each frame.
 */
#include "GameMain/Scripts/UI/UIComponent/GuideHollowOut.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Selectable.h"

namespace Quillo {

// Vertices 0 to 3 are the outer corners, clockwise from the lower left, and 4 to 7 the inner ones
// in the same order. The triangles come in pairs for the left, top, right and bottom bands, and
// none covers the inner rectangle.
void BuildHollowMesh(Engine::UIMesh& mesh, Engine::Color c, Engine::Vector2 olb, Engine::Vector2 ort,
                     Engine::Vector2 ilb, Engine::Vector2 irt) {
    mesh.Clear();
    const Engine::Vector2 v[8] = {{olb.x, olb.y}, {olb.x, ort.y}, {ort.x, ort.y}, {ort.x, olb.y},
                                  {ilb.x, ilb.y}, {ilb.x, irt.y}, {irt.x, irt.y}, {irt.x, ilb.y}};
    for (auto& p : v) mesh.AddVert({{p.x, p.y, 0}, c, {0, 0}});
    static const int tris[8][3] = {{0, 1, 4}, {1, 4, 5}, {1, 5, 2}, {2, 5, 6},
                                   {2, 6, 3}, {6, 3, 7}, {4, 7, 3}, {0, 4, 3}};
    for (auto& t : tris) mesh.AddTriangle(t[0], t[1], t[2]);
}

void GuideHollowOut::Awake() {
    outer_trans = rectTransform();
    if (!innerPath.empty()) inner_trans = Engine::FindByPath<Engine::RectTransform>(gameObject(), innerPath);
    CalcBounds();
}

void GuideHollowOut::CalcBounds() {
    if (!inner_trans || !outer_trans) return;
    Engine::Vector3 corners[4];
    inner_trans->GetWorldCorners(corners);
    // Starting from reversed extremes lets the first corner set all four limits. A rotated target
    // yields the upright box around it.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : corners) {
        Engine::Vector3 l = outer_trans->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x);
        x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y);
        y1 = std::max(y1, l.y);
    }
    inner_rt = {x1, y1};
    inner_lb = {x0, y0};
    Engine::Rect r = outer_trans->rect();
    outer_rt = {r.x + r.width, r.y + r.height};
    outer_lb = {r.x, r.y};
}

void GuideHollowOut::Update() {
    if (realtimeRefresh) {
        CalcBounds();
        SetVerticesDirty();
    }
}

void GuideHollowOut::OnPopulateMesh(Engine::UIMesh& mesh) {
    if (!inner_trans) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    BuildHollowMesh(mesh, color, outer_lb, outer_rt, inner_lb, inner_rt);
}

// True means the mask takes the press, false lets it through the hole. The test uses the target's
// present rectangle, not the stored corners, and IsFilter() repeats the last answer.
bool GuideHollowOut::IsRaycastLocationValid(Engine::Vector2 p) {
    if (!inner_trans || alwaysFilter) {
        isFilter_ = true;
        return true;
    }
    isFilter_ = !inner_trans->ContainsWorldPoint(p);
    return isFilter_;
}

void HollowOutRoom::Awake() {
    outer_trans = rectTransform();
    CalcBounds();
}

void HollowOutRoom::CalcBounds() {
    if (!inner_trans || !outer_trans) return;
    Engine::Vector2 c{}, e{};
    // An override that returns false falls back to the collider.
    bool found = colliderBounds && colliderBounds(inner_trans, c, e);
    if (!found) {
        auto* box = inner_trans->gameObject()->GetComponent<Engine::BoxCollider2D>();
        if (!box) return;  // no collider: the hole stays where it was
        Engine::Vector3 s = inner_trans->lossyScale();
        Engine::Vector3 p = inner_trans->TransformPoint({box->offset.x, box->offset.y, 0});
        c = {p.x, p.y};
        // Half-sizes must be positive or the corners would swap: size 2 at scale -1.5 gives 1.5.
        e = {std::fabs(box->size.x * s.x) / 2, std::fabs(box->size.y * s.y) / 2};
    }
    Engine::Vector2 cam{};
    if (cameraPosition)
        cam = cameraPosition();
    else if (Engine::Camera* main = Engine::Camera::main())
        cam = {main->transform()->position().x, main->transform()->position().y};
    // Screen pixels from the screen's centre: one world unit is 100 layout units.
    auto project = [&](Engine::Vector2 w) { return Engine::Vector2{(w.x - cam.x) * 100, (w.y - cam.y) * 100}; };
    // Centre (3, 2), half-size (1, 0.5) and camera (1, 1) give the corners (300, 150) and (100,
    // 50).
    inner_rt = project(c + e);
    inner_lb = project(c - e);
    Engine::Rect r = outer_trans->rect();
    outer_rt = {r.x + r.width, r.y + r.height};
    outer_lb = {r.x, r.y};
}

void HollowOutRoom::Update() {
    if (realtimeRefresh) {
        CalcBounds();
        SetVerticesDirty();
    }
}

void HollowOutRoom::OnPopulateMesh(Engine::UIMesh& mesh) {
    if (!inner_trans) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    BuildHollowMesh(mesh, color, outer_lb, outer_rt, inner_lb, inner_rt);
}

}  // namespace Quillo
