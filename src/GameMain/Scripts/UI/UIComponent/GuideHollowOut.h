// Masks that cover their rectangle with a flat colour except one rectangular hole, to dim the
// screen around a highlighted target. GuideHollowOut's hole follows a UI rectangle and lets
// presses through the hole only; HollowOutRoom's follows a scene object's box collider and
// blocks every press.
#pragma once
#include <functional>
#include <string>

#include "Engine/UI/Graphic.h"

namespace Quillo {

class GuideHollowOut : public Engine::CloneableComponent<GuideHollowOut, Engine::Graphic>,
                       public Engine::ICanvasRaycastFilter {
public:
    Engine::RectTransform* inner_trans = nullptr;
    Engine::RectTransform* outer_trans = nullptr;
    Engine::Vector2 inner_rt, inner_lb, outer_rt, outer_lb;
    bool realtimeRefresh = false;
    bool alwaysFilter = false;
    std::string innerPath;  // the target by path from this object, for layouts

    GuideHollowOut() = default;
    GuideHollowOut(const GuideHollowOut& o)
        : Engine::CloneableComponent<GuideHollowOut, Engine::Graphic>(o),
          realtimeRefresh(o.realtimeRefresh),
          alwaysFilter(o.alwaysFilter),
          innerPath(o.innerPath) {}

    bool IsFilter() const { return isFilter_; }
    void SetInnerRect(Engine::RectTransform* rtf) { inner_trans = rtf; }
    void CalcBounds();
    void OnPopulateMesh(Engine::UIMesh& mesh) override;
    bool IsRaycastLocationValid(Engine::Vector2 uiWorldPoint) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool isFilter_ = false;
};

class HollowOutRoom : public Engine::CloneableComponent<HollowOutRoom, Engine::Graphic>,
                      public Engine::ICanvasRaycastFilter {
public:
    Engine::Transform* inner_trans = nullptr;
    Engine::RectTransform* outer_trans = nullptr;
    Engine::Vector2 inner_rt, inner_lb, outer_rt, outer_lb;
    bool realtimeRefresh = false;

    // Overrides for tools and tests: the world bounds (centre, half-size) of a scene object's box
    // (default: its BoxCollider2D) and the screen centre's world point (default: the main camera).
    static inline std::function<bool(Engine::Transform*, Engine::Vector2& centre, Engine::Vector2& extents)>
        colliderBounds;
    static inline std::function<Engine::Vector2()> cameraPosition;

    void SetInnerRect(Engine::Transform* tf) { inner_trans = tf; }
    void CalcBounds();
    void OnPopulateMesh(Engine::UIMesh& mesh) override;
    bool IsRaycastLocationValid(Engine::Vector2) override { return true; }

protected:
    void Awake() override;
    void Update() override;
};

// The eight-vertex band mesh around a hole, shared by both masks.
void BuildHollowMesh(Engine::UIMesh& mesh, Engine::Color color, Engine::Vector2 outer_lb, Engine::Vector2 outer_rt,
                     Engine::Vector2 inner_lb, Engine::Vector2 inner_rt);

}  // namespace Quillo
