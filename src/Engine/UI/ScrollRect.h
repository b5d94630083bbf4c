// A scroll view: a content rectangle moved inside a clipping viewport by drags (with a little
// inertia) or by code through the normalised position (0 = left / bottom, 1 = right / top).
// Movement is clamped so the content never leaves a gap inside the viewport.
#pragma once
#include <string>

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

// Clips the drawing and the hit test of its subtree to its rectangle.
class RectMask2D : public CloneableComponent<RectMask2D> {};

class ScrollRect : public CloneableComponent<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's rectangle
    std::string contentPath, viewportPath;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetHorizontalNormalizedPosition(p.x);
        SetVerticalNormalizedPosition(p.y);
    }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity_ = {}; }
    Vector2 velocity() const { return velocity_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o)
        : CloneableComponent<ScrollRect>(o),
          contentPath(o.contentPath),
          viewportPath(o.viewportPath),
          horizontal(o.horizontal),
          vertical(o.vertical),
          inertia(o.inertia),
          decelerationRate(o.decelerationRate) {}

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Rect ViewRect() const;
    Rect ContentRect() const;
    // Moves the content by a UI world offset, clamped, and tells the listeners.
    void MoveContent(Vector2 delta);
    Vector2 Clamp(Vector2 delta) const;
    Vector2 dragStartContent_{};
    Vector2 lastDragPoint_{};
    Vector2 velocity_{};
    bool dragging_ = false;
};

}  // namespace Engine
