// Layout rectangle of a UI node: anchors, pivot, anchored position and size offset, in
// layout units (the 750 x 1560 reference screen). UI world space is layout units with the
// origin at the screen's lower-left corner and y up; a rectangle whose parent has none lies on
// the screen. The node's Transform stays the owner of position, rotation and scale (tweens move
// it freely); the anchored position is read back from it against the anchors' reference point,
// and the sync pass moves the node when its parent's rectangle changes.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class RectTransform : public CloneableComponent<RectTransform> {
public:
    RectTransform();
    RectTransform(const RectTransform& o);
    RectTransform& operator=(const RectTransform&) = delete;
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { Write(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Write(anchorMax_, v); }
    // Both anchors at one point.
    void SetAnchors(Vector2 v) {
        Write(anchorMin_, v);
        Write(anchorMax_, v);
    }
    void SetPivot(Vector2 v) { Write(pivot_, v); }
    void SetSizeDelta(Vector2 v) { Write(sizeDelta_, v); }

    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);

    // Stretches the rectangle over its parent.
    void Stretch();
    // Rectangle in local coordinates (relative to the pivot): x, y are the lower-left corner.
    Rect rect() const;
    Vector2 size() const;
    // Sets sizeDelta so the rectangle has that size on an axis whatever its anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in UI world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // True when the UI world point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Vector2 p) const;

    // Moves the node so its anchored position holds against the parent's current rectangle.
    void Sync();
    // Syncs every rectangle of the subtree, parents first.
    static void SyncTree(GameObject* root);
    // The objects that root a tree of rectangles (a rectangle whose parent has none), shallower
    // first; the layout pass visits only these, never the world's objects.
    static void CollectRoots(std::vector<GameObject*>& out);

    // The size and the sync against a parent rectangle whose size is already known (null: none).
    Vector2 SizeIn(Vector2 parentSize) const;
    void SyncIn(const RectTransform* parentRect, Vector2 parentSize);

    // Every rectangle alive, and a count that moves whenever one is made or destroyed.
    static const std::vector<RectTransform*>& All();
    static uint64_t Generation();
    // Whether the local position moved since the last call (asked only of rectangles whose
    // parent places or fits its children; the first call answers yes).
    bool TakePositionChange();

private:
    friend class LayoutTrees;
    Vector2 ParentSize() const;
    Vector2 ParentMin() const;  // lower-left of the parent rectangle in parent-local space
    Vector2 MinIn(const RectTransform* parentRect, Vector2 parentSize) const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(Vector2 parentSize, Vector2 parentMin) const;
    void ApplyReference(Vector2 ref);

    // Bytes, not values: the pass must run again for any change it could see, -0 and NaN included.
    void Write(Vector2& field, Vector2 v) {
        if (std::memcmp(&field, &v, sizeof v) == 0) return;
        field = v;
        if (!changeReported_) ReportChange();
    }
    void ReportChange();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 appliedRef_{};
    bool refValid_ = false;
    bool changeReported_ = false;  // on the layout pass's list of changed rectangles, at this index
    size_t reportIndex_ = 0;
    size_t registryIndex_ = 0;
    Vector3 seenPosition_{};
    bool seenPositionValid_ = false;
};

// The reference screen in UI world space and conversions to the renderer's layout space (y down).
namespace UIScreen {
constexpr float Width = 750;
constexpr float Height = 1560;
inline Vector2 ToLayout(Vector2 uiWorld) {
    return {uiWorld.x, Height - uiWorld.y};
}
inline Vector2 FromLayout(Vector2 layout) {
    return {layout.x, Height - layout.y};
}
// The real screen (window) size in pixels, for the rules that scale layouts on short screens.
Vector2 PixelSize();
void SetPixelSize(Vector2 pixels);
}  // namespace UIScreen

}  // namespace Engine
