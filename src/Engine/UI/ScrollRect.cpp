/*
 * Turns drags, leftover velocity and normalised positions into content offsets, which MoveContent
 * limits through Clamp before it applies them and tells the listeners. A drag keeps the last
 * pointer point and a smoothed velocity; once it ends, LateUpdate spends that velocity frame by
 * frame. The rectangles come from WorldRect at each use and are not cached here.
 */
#include "Engine/UI/ScrollRect.h"

#include <cmath>

#include "Engine/Time.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

void ScrollRect::Awake() {
    if (!contentPath.empty()) content = FindByPath<RectTransform>(gameObject(), contentPath);
    if (!viewportPath.empty()) viewport = FindByPath<RectTransform>(gameObject(), viewportPath);
}

RectTransform* ScrollRect::View() const {
    if (viewport && !viewport->IsDestroyed()) return viewport;
    return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewRect() const {
    auto* v = View();
    return v ? v->WorldRect() : Rect{};
}

Rect ScrollRect::ContentRect() const {
    return content ? content->WorldRect() : Rect{};
}

Vector2 ScrollRect::Clamp(Vector2 d) const {
    Rect v = ViewRect(), c = ContentRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize, float delta) {
        float nMin = cMin + delta;
        if (cSize <= vSize) {
            // Content smaller than the view stays at the view's top / left edge.
            return 0.0f;
        }
        // Content is larger than the view here, so lo is below hi, as std::clamp requires. With a
        // view of 100 at 0 and content of 300 at -50, the range is -200 to 0; a delta of 80 aims
        // for 30, is held at 0 and comes back as 50.
        float lo = vMin + vSize - cSize, hi = vMin;
        float clamped = std::clamp(nMin, lo, hi);
        return clamped - cMin;
    };
    Vector2 out{};
    if (horizontal) out.x = axis(c.x, c.width, v.x, v.width, d.x);
    if (vertical) out.y = axis(c.y, c.height, v.y, v.height, d.y);
    return out;
}

void ScrollRect::MoveContent(Vector2 d) {
    if (!content) return;
    Vector2 c = Clamp(d);
    if (c.x == 0 && c.y == 0) return;
    Vector3 p = content->transform()->position();
    content->transform()->SetPosition({p.x + c.x, p.y + c.y, p.z});
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect v = ViewRect(), c = ContentRect();
    // Content that fits has no scroll range to divide by, so the answer is one end or the other.
    if (c.width <= v.width) return v.x > c.x ? 1.0f : 0.0f;
    return (v.x - c.x) / (c.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect v = ViewRect(), c = ContentRect();
    if (c.height <= v.height) return v.y > c.y ? 1.0f : 0.0f;
    return (v.y - c.y) / (c.height - v.height);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    Rect v = ViewRect(), c = ContentRect();
    if (!content || c.width <= v.width) return;
    float target = v.x - Mathf::Clamp01(n) * (c.width - v.width);
    bool h = horizontal;
    // Clamp drops a disabled axis, so the flag is raised for this one move to let code place a
    // locked axis.
    horizontal = true;
    MoveContent({target - c.x, 0});
    horizontal = h;
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    Rect v = ViewRect(), c = ContentRect();
    if (!content || c.height <= v.height) return;
    float target = v.y - Mathf::Clamp01(n) * (c.height - v.height);
    bool vv = vertical;
    vertical = true;
    MoveContent({0, target - c.y});
    vertical = vv;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    velocity_ = {};
    // The content follows the finger from where it went down.
    lastDragPoint_ = e.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vector2 d = e.position - lastDragPoint_;
    lastDragPoint_ = e.position;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    float dt = Time::unscaledDeltaTime();
    // Averaging with the last value smooths single frames: from rest, 10 units in 0.02 s is 500 a
    // second, stored as 250.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    if (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    MoveContent(velocity_ * dt);
    // The rate is the share of speed left after one second: at 0.135, 1000 falls to 135 whatever
    // the frame rate.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
}

}  // namespace Engine
