/*
 * Works out rectangle sizes from the parent chain on demand and keeps each node's Transform in
 * step with its anchors. The position lives in the Transform, while appliedRef_ remembers which
 * anchor reference point is already included in it; a sync adds only the difference. Changes to
 * anchors, pivot or size are queued for LayoutTrees, which also uses the registry and generation
 * count here to notice rectangles that come and go. Code that reads or sets an anchored position
 * must sync first, as the methods here do.
 */
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

#include "Engine/UI/LayoutTrees.h"

namespace Engine {

namespace {
// Holds the reference size until SetPixelSize is called.
Vector2 g_pixelSize{UIScreen::Width, UIScreen::Height};
// Every rectangle alive, in no order; each knows its index for removal. Never freed: rectangles
// of the world singleton outlive function statics at exit.
std::vector<RectTransform*>& Registry() {
    static auto* all = new std::vector<RectTransform*>();
    return *all;
}
// LayoutTrees compares this with the value it last saw and collects its lists again when they
// differ, so each constructor and the destructor must raise it.
uint64_t g_generation = 0;

// Looks at the immediate parent only: an object without a rectangle in between cuts the link to
// rectangles further up.
RectTransform* ParentRect(const Component* c) {
    GameObject* p = c->gameObject() ? c->gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

RectTransform::RectTransform() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    ++g_generation;
}

// The applied reference is copied with the anchors, so the copy's next sync moves it by the
// difference and not by the whole reference again. List indices, the reported flag and the seen
// position start fresh, since they belong to one instance.
RectTransform::RectTransform(const RectTransform& o)
    : CloneableComponent<RectTransform>(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      appliedRef_(o.appliedRef_),
      refValid_(o.refValid_) {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    ++g_generation;
}

RectTransform::~RectTransform() {
    auto& all = Registry();
    // The last entry fills the gap and takes over this index, so removal needs no search but
    // changes the order.
    if (registryIndex_ < all.size() && all[registryIndex_] == this) {
        all[registryIndex_] = all.back();
        all[registryIndex_]->registryIndex_ = registryIndex_;
        all.pop_back();
    }
    ++g_generation;
    // The queue and the trees hold raw pointers to this rectangle, so both must drop it before it
    // is gone.
    if (changeReported_) LayoutTrees::Unreport(this);
    LayoutTrees::Forget(this);
}

const std::vector<RectTransform*>& RectTransform::All() {
    return Registry();
}

uint64_t RectTransform::Generation() {
    return g_generation;
}

// Asking consumes the change: the position is stored and a second call returns false until it
// moves again. Comparing bytes keeps an unchanged NaN from counting as a move every time.
bool RectTransform::TakePositionChange() {
    Vector3 p = transform()->localPosition();
    if (seenPositionValid_ && std::memcmp(&p, &seenPosition_, sizeof p) == 0) return false;
    seenPosition_ = p;
    seenPositionValid_ = true;
    return true;
}

// The flag keeps a rectangle on the list once however many fields are written;
// LayoutTrees::Refresh clears it when it takes the list.
void RectTransform::ReportChange() {
    changeReported_ = true;
    LayoutTrees::Report(this);
}

void RectTransform::CollectRoots(std::vector<GameObject*>& out) {
    out.clear();
    // Kept between calls to reuse its memory, so this must not run on two threads at once.
    static std::vector<std::tuple<int, size_t, GameObject*>> found;
    found.clear();
    for (RectTransform* r : Registry()) {
        GameObject* o = r->gameObject();
        if (!o || r->IsDestroyed()) continue;
        GameObject* p = o->parent();
        if (p && p->GetComponent<RectTransform>()) continue;
        int depth = 0;
        for (GameObject* a = p; a; a = a->parent()) ++depth;
        // The running index comes before the pointer in the tuple, so ties in depth never fall
        // through to comparing addresses.
        found.emplace_back(depth, found.size(), o);
    }
    // A tree nested below another (through an object without a rectangle) follows the outer one;
    // equal depths keep their order (a stable sort would allocate a buffer every frame).
    std::sort(found.begin(), found.end());
    for (auto& f : found) out.push_back(std::get<2>(f));
}

Vector2 UIScreen::PixelSize() {
    return g_pixelSize;
}
// Non-positive sizes are ignored and the last good one stays. Setting the same size again marks
// nothing for layout.
void UIScreen::SetPixelSize(Vector2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    if (pixels.x != g_pixelSize.x || pixels.y != g_pixelSize.y) LayoutTrees::MarkAll();
    g_pixelSize = pixels;
}

// Calls size() on the parent, which asks its own parent in turn, so the cost grows with depth;
// SyncDown passes sizes down to avoid this.
Vector2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect(this)) return p->size();
    return {UIScreen::Width, UIScreen::Height};
}

Vector2 RectTransform::ParentMin() const {
    const RectTransform* p = ParentRect(this);
    return MinIn(p, p ? p->size() : Vector2{});
}

// Local space has its origin at the parent's pivot: a 200 x 100 parent with a centred pivot has
// its lower-left corner at (-100, -50).
Vector2 RectTransform::MinIn(const RectTransform* parentRect, Vector2 parentSize) const {
    if (parentRect) return {-parentSize.x * parentRect->pivot_.x, -parentSize.y * parentRect->pivot_.y};
    // The screen's lower-left corner in the parent's space (the parent chain is usually identity).
    if (auto* pt = transform()->parent()) {
        Vector3 q = pt->InverseTransformPoint({0, 0, 0});
        return {q.x, q.y};
    }
    return {0, 0};
}

// Anchors at 0 and 1 in a parent 750 wide with a delta of -40 give 710; anchors that meet give the
// delta itself.
Vector2 RectTransform::SizeIn(Vector2 ps) const {
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector2 RectTransform::size() const {
    return SizeIn(ParentSize());
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(this);
    Vector2 ps = p ? p->size() : Vector2{UIScreen::Width, UIScreen::Height};
    return AnchorReferenceIn(ps, MinIn(p, ps));
}

// The reference lies between the anchors at the pivot's fraction: with anchors at -100 and 100 and
// a pivot of 0.25 it is -50.
Vector2 RectTransform::AnchorReferenceIn(Vector2 ps, Vector2 pm) const {
    Vector2 amin{pm.x + ps.x * anchorMin_.x, pm.y + ps.y * anchorMin_.y};
    Vector2 amax{pm.x + ps.x * anchorMax_.x, pm.y + ps.y * anchorMax_.y};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

void RectTransform::Sync() {
    if (!gameObject()) return;
    ApplyReference(AnchorReference());
}

// Shifts the position by the change in reference, which preserves any offset set directly on the
// Transform: at x = 60 with the reference going from 50 to 80, the node moves to 90.
void RectTransform::ApplyReference(Vector2 ref) {
    // Until the first sync the local position holds the anchored position.
    if (!refValid_) {
        appliedRef_ = {0, 0};
        refValid_ = true;
    }
    if (ref.x != appliedRef_.x || ref.y != appliedRef_.y) {
        Vector3 lp = transform()->localPosition();
        lp.x += ref.x - appliedRef_.x;
        lp.y += ref.y - appliedRef_.y;
        transform()->SetLocalPosition(lp);
        appliedRef_ = ref;
    }
}

namespace {
// Parents first, each size worked out once from its parent's instead of up the chain per node.
void SyncDown(GameObject* o, const RectTransform* parentRect, Vector2 parentSize) {
    RectTransform* r = o->GetComponent<RectTransform>();
    // A rectangle with no rectangle above lies on the screen.
    Vector2 size = parentRect ? parentSize : Vector2{UIScreen::Width, UIScreen::Height};
    if (r) {
        r->SyncIn(parentRect, size);
        size = r->SizeIn(size);
    }
    const auto& children = o->children();
    // Below an object without a rectangle the parent is passed as null, so rectangles there start
    // again from the screen. Inactive children are synced too.
    for (size_t i = 0; i < children.size(); ++i) SyncDown(children[i].get(), r, r ? size : Vector2{});
}
}  // namespace

// With a null parent rectangle the given size is ignored and the screen size is used.
void RectTransform::SyncIn(const RectTransform* parentRect, Vector2 parentSize) {
    if (!gameObject()) return;
    Vector2 ps = parentRect ? parentSize : Vector2{UIScreen::Width, UIScreen::Height};
    ApplyReference(AnchorReferenceIn(ps, MinIn(parentRect, ps)));
}

// The root may sit inside a larger tree, so its parent's size is worked out once up the chain
// before going down.
void RectTransform::SyncTree(GameObject* root) {
    if (!root) return;
    GameObject* p = root->parent();
    const RectTransform* parentRect = p ? p->GetComponent<RectTransform>() : nullptr;
    SyncDown(root, parentRect, parentRect ? parentRect->size() : Vector2{});
}

// Not const, because the sync may move the node; without it the offset would be taken from an
// outdated reference.
Vector2 RectTransform::anchoredPosition() {
    Sync();
    Vector3 lp = transform()->localPosition();
    return {lp.x - appliedRef_.x, lp.y - appliedRef_.y};
}

// Syncing first makes appliedRef_ current, so a later sync does not shift the node again. Depth is
// kept.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({appliedRef_.x + p.x, appliedRef_.y + p.y, lp.z});
}

// The position comes last because its reference depends on the anchors. The pivot stays as it was.
void RectTransform::Stretch() {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    SetSizeDelta({});
    SetAnchoredPosition({});
}

// Solves SizeIn for the delta: a width of 300 with anchors at 0 and 1 in a parent 750 wide stores
// -450. An axis other than 0 means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vector2 ps = ParentSize();
    Vector2 d = sizeDelta_;
    if (axis == 0)
        d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y, 0});
    out[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

// Checks all four corners, since rotation or a negative scale can make any of them the extreme
// one.
Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tests in local space, where the rectangle is upright even if the node is rotated. Edges count as
// inside, so a point on a shared edge hits both neighbours.
bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    Vector3 ls = transform()->lossyScale();
    if (ls.x == 0 || ls.y == 0) return false;  // a collapsed node covers nothing
    Vector3 l = transform()->InverseTransformPoint({p.x, p.y, 0});
    Rect r = rect();
    return l.x >= r.x && l.x <= r.x + r.width && l.y >= r.y && l.y <= r.y + r.height;
}

}  // namespace Engine
