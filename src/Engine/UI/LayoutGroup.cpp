/*
 * Lays out a subtree from the leaves up, since a group measures its children and nested layouts
 * may just have resized them. At each active node an enabled fitter or layout group runs. A group
 * filters its children, measures them or counts grid cells, then writes anchors, sizes and
 * positions through RectTransform. The space its content needs stays in preferred_ for later
 * readers.
 */
#include "Engine/UI/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Text.h"

namespace Engine {

// Ignored children are left out even if their LayoutElement is disabled, because only ignoreLayout
// is tested.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& c : gameObject()->children()) {
        if (!c->activeSelf() || c->IsDestroyed()) continue;
        auto* le = c->GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        if (auto* r = c->GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

// A negative preference means unset, and each axis is decided alone: a 100 x 40 rectangle with
// preferredWidth 200 and preferredHeight -1 counts as 200 x 40. Zero is a real size.
Vector2 LayoutGroup::ChildSize(RectTransform* c) {
    Vector2 s = c->size();
    if (auto* le = c->gameObject()->GetComponent<LayoutElement>()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

bool LayoutElement::ReadByLayout() const {
    const GameObject* o = gameObject();
    return o && o->parent() && o->parent()->GetComponent<LayoutGroup>();
}

float LayoutGroup::AlignX() const {
    return static_cast<int>(childAlignment) % 3 * 0.5f;
}
float LayoutGroup::AlignY() const {
    return static_cast<int>(childAlignment) / 3 * 0.5f;
}

// Converts a y-down corner to a y-up pivot position: a 100 x 40 child with a centred pivot at (10,
// 20) gets the anchored position (60, -40).
void LayoutGroup::Place(RectTransform* child, float x, float y) const {
    Vector2 s = child->size();
    child->SetAnchors({0, 1});
    child->Sync();
    // The group's top-left corner relative to its anchors is handled by anchoring to (0, 1).
    child->SetAnchoredPosition({x + s.x * child->pivot().x, -(y + s.y * (1 - child->pivot().y))});
}

Vector2 HorizontalOrVerticalLayoutGroup::ArrangeAxis(bool vertical) {
    auto kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    auto* self = gameObject()->GetComponent<RectTransform>();
    Vector2 box = self ? self->size() : Vector2{};
    float innerW = box.x - padding.left - padding.right, innerH = box.y - padding.top - padding.bottom;
    // Sizes along and across the axis.
    std::vector<Vector2> sizes;
    float along = 0, across = 0;
    for (auto* k : kids) {
        Vector2 s = ChildSize(k);
        // A label's own measurement replaces both axes, LayoutElement preferences included, once
        // the group controls its size along the axis.
        if (auto* t = k->gameObject()->GetComponent<Text>(); t && (vertical ? childControlHeight : childControlWidth))
            s = t->PreferredSize();
        sizes.push_back(s);
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    // The empty check matters: size() - 1 is unsigned and would wrap to a huge count.
    if (!kids.empty()) along += spacing * (kids.size() - 1);
    float extra = 0;
    bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    float avail = vertical ? innerH : innerW;
    // Spare room is shared equally: three children of 50 with spacing 10 take 170, so 320
    // available gives each an extra 50.
    if (expandAlong && !kids.empty() && along < avail) extra = (avail - along) / kids.size();
    float start = 0;
    if (!expandAlong) start = (avail - along) * (vertical ? AlignY() : AlignX());
    // Content longer than the box starts at the padding edge and overflows at the far end,
    // whatever the alignment.
    if (start < 0) start = 0;
    float pos = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        bool controlAlong = vertical ? childControlHeight : childControlWidth;
        bool controlAcross = vertical ? childControlWidth : childControlHeight;
        bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
        if (controlAlong) {
            if (vertical)
                s.y += extra;
            else
                s.x += extra;
        }
        if (controlAcross && expandAcross) {
            if (vertical)
                s.x = innerW;
            else
                s.y = innerH;
        }
        // The anchors must meet at one point first, because only then does the size delta equal
        // the size. Controlling one axis writes both.
        if (controlAlong || controlAcross) {
            kids[i]->SetAnchors({0, 1});
            kids[i]->SetSizeDelta(s);
        }
        float crossAvail = vertical ? innerW : innerH;
        float crossSize = vertical ? s.x : s.y;
        float cross = (crossAvail - crossSize) * (vertical ? AlignX() : AlignY());
        if (vertical)
            Place(kids[i], padding.left + cross, padding.top + pos);
        else
            Place(kids[i], padding.left + pos, padding.top + cross);
        // A controlled child already has extra in its size; otherwise it widens the gap, so the
        // next child starts at the same place either way.
        pos += (vertical ? s.y : s.x) + spacing + (controlAlong ? 0 : extra);
    }
    // Uses the sizes measured at the start, without the extra or the cross-axis fill added in the
    // loop.
    preferred_ = vertical ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                          : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
    return preferred_;
}

Vector2 GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    auto* self = gameObject()->GetComponent<RectTransform>();
    Vector2 box = self ? self->size() : Vector2{};
    int n = static_cast<int>(kids.size());
    int cols = 1, rows = 1;
    float innerW = box.x - padding.left - padding.right, innerH = box.y - padding.top - padding.bottom;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = std::max(1, (n + cols - 1) / cols);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = std::max(1, (n + rows - 1) / rows);
    } else {
        // N columns need only N - 1 gaps, so one gap is added to the width before dividing: 320
        // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps rounding
        // from losing a column that just fits.
        cols = std::max(1, static_cast<int>(std::floor((innerW + spacing2.x + 0.001f) / (cellSize.x + spacing2.x))));
        rows = std::max(1, (n + cols - 1) / cols);
        if (startAxisVertical) {
            rows =
                std::max(1, static_cast<int>(std::floor((innerH + spacing2.y + 0.001f) / (cellSize.y + spacing2.y))));
            cols = std::max(1, (n + rows - 1) / rows);
        }
    }
    // A single unfilled row is aligned by the cells it really has: 2 children in 4 columns count
    // as 2 wide.
    int usedCols = std::min(cols, std::max(1, n)), usedRows = rows;
    if (startAxisVertical) usedRows = std::min(rows, std::max(1, n));
    float gridW = usedCols * cellSize.x + (usedCols - 1) * spacing2.x;
    float gridH = usedRows * cellSize.y + (usedRows - 1) * spacing2.y;
    float offX = std::max(0.0f, (innerW - gridW) * AlignX()), offY = std::max(0.0f, (innerH - gridH) * AlignY());
    for (int i = 0; i < n; ++i) {
        // With three per line, child 3 goes to column 0 of row 1, or to column 1 of row 0 when
        // filling vertically.
        int c = startAxisVertical ? i / rows : i % cols;
        int r = startAxisVertical ? i % rows : i / cols;
        kids[i]->SetAnchors({0, 1});
        kids[i]->SetSizeDelta(cellSize);
        Place(kids[i], padding.left + offX + c * (cellSize.x + spacing2.x),
              padding.top + offY + r * (cellSize.y + spacing2.y));
    }
    preferred_ = {gridW + padding.left + padding.right, gridH + padding.top + padding.bottom};
    // The counts above are at least 1, so an empty grid would otherwise ask for one cell.
    if (n == 0) preferred_ = {padding.left + padding.right, padding.top + padding.bottom};
    return preferred_;
}

void RebuildLayouts(GameObject* root) {
    if (!root || !root->activeSelf()) return;
    for (auto& c : root->children())
        if (!c->IsDestroyed()) RebuildLayouts(c.get());
    // An enabled fitter takes the node's turn, and the group's Arrange is not called from here; a
    // disabled one lets the group run.
    auto* fitter = root->GetComponent<ContentSizeFitter>();
    if (fitter && fitter->enabled())
        fitter->Rebuild();
    else if (auto* g = root->GetComponent<LayoutGroup>(); g && g->enabled())
        g->Arrange();
}

}  // namespace Engine
