// Layout groups place their active children in a row, a column or a grid (padding, spacing,
// alignment); a content-size fitter sizes its node to what the group, its label or its children
// need. The layout pass runs before each hit test and draw, children before parents, so a
// fitted list inside a fitted list settles in one pass.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/UI/LayoutTrees.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child settings: left out of layouts, or a preferred size other than its rectangle.
class LayoutElement : public CloneableComponent<LayoutElement>, public LayoutInput {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    uint64_t LayoutDigest() const override {
        return LayoutHasher().Add(ignoreLayout).Add(preferredWidth).Add(preferredHeight).Add(enabled()).value();
    }
    const GameObject* LayoutObject() const override { return gameObject(); }
    // Only a parent's group reads it.
    bool ReadByLayout() const override;
};

class LayoutGroup : public Component, public LayoutInput {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Places the children now and returns the size the group's content needs.
    virtual Vector2 Arrange() = 0;
    Vector2 preferredSize() const { return preferred_; }

    uint64_t LayoutDigest() const override { return Digest().value(); }
    const GameObject* LayoutObject() const override { return gameObject(); }

protected:
    // The settings every group reads; groups with more add theirs.
    LayoutHasher Digest() const { return LayoutHasher().Add(padding).Add(spacing).Add(childAlignment).Add(enabled()); }
    std::vector<RectTransform*> LayoutChildren() const;
    static Vector2 ChildSize(RectTransform* c);
    // Puts the child's top-left corner at (x, y) measured from the group's top-left (y down).
    void Place(RectTransform* child, float x, float y) const;
    float AlignX() const;  // 0, 0.5, 1
    float AlignY() const;
    Vector2 preferred_{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    uint64_t LayoutDigest() const override {
        return Digest()
            .Add(childControlWidth)
            .Add(childControlHeight)
            .Add(childForceExpandWidth)
            .Add(childForceExpandHeight)
            .Add(reverseArrangement)
            .value();
    }

protected:
    Vector2 ArrangeAxis(bool vertical);
};

class HorizontalLayoutGroup : public CloneableComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    Vector2 Arrange() override { return ArrangeAxis(false); }
};

class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    Vector2 Arrange() override { return ArrangeAxis(true); }
};

class GridLayoutGroup : public CloneableComponent<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing2{0, 0};
    bool startAxisVertical = false;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Vector2 Arrange() override;
    uint64_t LayoutDigest() const override {
        return Digest().Add(cellSize).Add(spacing2).Add(startAxisVertical).Add(constraint).Add(constraintCount).value();
    }
};

// Runs every layout group and fitter of the subtree, children first.
void RebuildLayouts(GameObject* root);

}  // namespace Engine
