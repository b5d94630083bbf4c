#include "Engine/UI/LayoutTrees.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {
struct State {
    std::vector<LayoutTrees::Tree> trees;
    std::vector<LayoutTrees::Tree> nextTrees;  // scratch
    std::vector<LayoutInput*> inputs;
    // What each pass compares: the settings the pass reads, and the positions of rectangles
    // whose parent places or fits its children. Collected again with the trees.
    std::vector<LayoutInput*> readInputs;
    std::vector<RectTransform*> watched;
    // Rectangles whose anchors, pivot or size changed since the last pass.
    std::vector<RectTransform*> reported;
    std::vector<RectTransform*> reportedScratch;
    std::vector<GameObject*> roots;  // scratch
    bool stale = true;
    bool listening = false;
    uint64_t generation = ~0ull;
    uint64_t walks = 0;
    uint64_t compared = 0;
};
// Never freed: components of the world singleton outlive function statics at exit.
State& S() {
    static auto* s = new State();
    return *s;
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// A parent that places or fits its children reads their rectangles and positions.
bool ReadsChildren(const GameObject* p) {
    return p && (p->GetComponent<LayoutGroup>() || p->GetComponent<ContentSizeFitter>());
}

bool ParentReadsPosition(const GameObject* o) {
    const GameObject* p = o->parent();
    return p && p->GetComponent<RectTransform>() && ReadsChildren(p);
}

void MarkWhole(LayoutTrees::Tree& t) {
    t.dirty = true;
    t.parts.clear();
}

// Whether a change of parents or components at the object can change a tree of rectangles: the
// objects of the game's world (units, coins, shots) lie in none and hold none. Unless the list
// of trees is out of date already, a tree holding the object or lying below it is listed.
bool TouchesTrees(const GameObject* o) {
    State& s = S();
    if (s.stale || s.generation != RectTransform::Generation()) return true;
    for (auto& t : s.trees)
        if (IsAncestorOrSelf(t.root, o) || IsAncestorOrSelf(o, t.root)) return true;
    return false;
}

// Marks the part of the tree that a change at the object can move: its subtree, from the
// highest ancestor reached through parents that place or fit their children.
void MarkPart(LayoutTrees::Tree& t, const GameObject* o) {
    if (t.dirty) return;
    const GameObject* top = o;
    while (top != t.root && ReadsChildren(top->parent())) top = top->parent();
    if (top->IsDestroyed()) return;  // goes at the end of the frame, with all below it
    if (top == t.root) {
        // A parent above the tree that places it is laid out with the trees around it.
        if (ReadsChildren(top->parent()))
            LayoutTrees::MarkTree(o);
        else
            MarkWhole(t);
        return;
    }
    for (GameObject* p : t.parts)
        if (IsAncestorOrSelf(p, top)) return;
    std::erase_if(t.parts, [top](GameObject* p) { return IsAncestorOrSelf(top, p); });
    t.parts.push_back(const_cast<GameObject*>(top));
}

// Marks the change in the innermost tree holding the object, or, while the list of trees may be
// out of date (parents changed since it was made), in every tree holding it. Trees below it are
// marked whole.
void Mark(const GameObject* o, bool everyTree) {
    if (!o) return;
    State& s = S();
    LayoutTrees::Tree* innermost = nullptr;
    for (const GameObject* a = o; a && !innermost; a = a->parent())
        for (auto& t : s.trees)
            if (t.root == a) innermost = &t;
    for (auto& t : s.trees) {
        if (t.dirty) continue;
        if (t.root != o && IsAncestorOrSelf(o, t.root))
            MarkWhole(t);
        else if (&t == innermost || (everyTree && IsAncestorOrSelf(t.root, o)))
            MarkPart(t, o);
    }
}

void Rebuild() {
    State& s = S();
    RectTransform::CollectRoots(s.roots);
    auto& next = s.nextTrees;
    next.clear();
    for (GameObject* r : s.roots) {
        RectTransform* rect = r->GetComponent<RectTransform>();
        LayoutTrees::Tree tree{r, rect, true, {}};
        for (auto& t : s.trees)
            if (t.root == r && t.rect == rect) {
                tree.dirty = t.dirty;
                tree.parts = std::move(t.parts);
            }
        next.push_back(std::move(tree));
    }
    s.trees.swap(next);
    s.watched.clear();
    for (RectTransform* r : RectTransform::All()) {
        GameObject* o = r->gameObject();
        if (o && !r->IsDestroyed() && ParentReadsPosition(o)) s.watched.push_back(r);
    }
    s.readInputs.clear();
    for (LayoutInput* in : s.inputs)
        if (in->LayoutObject() && in->ReadByLayout()) s.readInputs.push_back(in);
    s.stale = false;
    s.generation = RectTransform::Generation();
}
}  // namespace

LayoutInput::LayoutInput() {
    index_ = S().inputs.size();
    S().inputs.push_back(this);
}

LayoutInput::LayoutInput(const LayoutInput&) : LayoutInput() {}

LayoutInput::~LayoutInput() {
    State& s = S();
    auto& all = s.inputs;
    if (index_ < all.size() && all[index_] == this) {
        all[index_] = all.back();
        all[index_]->index_ = index_;
        all.pop_back();
    }
    std::erase(s.readInputs, this);
}

std::vector<LayoutTrees::Tree>& LayoutTrees::Refresh() {
    State& s = S();
    if (!s.listening) {
        SetHierarchyListener([](GameObject* o, bool structural) {
            State& st = S();
            if (structural) {
                if (!TouchesTrees(o)) return;
                st.stale = true;
            }
            Mark(o, st.stale);
        });
        s.listening = true;
    }
    if (s.stale || s.generation != RectTransform::Generation()) Rebuild();
    s.reportedScratch.swap(s.reported);
    for (RectTransform* r : s.reportedScratch) {
        r->changeReported_ = false;
        if (GameObject* o = r->gameObject(); o && !r->IsDestroyed()) MarkChanged(o);
    }
    s.reportedScratch.clear();
    for (RectTransform* r : s.watched) {
        ++s.compared;
        if (!r->IsDestroyed() && r->TakePositionChange()) MarkChanged(r->gameObject());
    }
    for (LayoutInput* in : s.readInputs) {
        ++s.compared;
        uint64_t d = in->LayoutDigest();
        if (in->seen_ && d == in->seenDigest_) continue;
        in->seen_ = true;
        in->seenDigest_ = d;
        MarkChanged(in->LayoutObject());
    }
    return s.trees;
}

void LayoutTrees::MarkChanged(const GameObject* o) {
    Mark(o, S().stale);
}

void LayoutTrees::MarkTree(const GameObject* o) {
    if (!o) return;
    for (auto& t : S().trees)
        if (!t.dirty && (IsAncestorOrSelf(t.root, o) || IsAncestorOrSelf(o, t.root))) MarkWhole(t);
}

void LayoutTrees::MarkAll() {
    for (auto& t : S().trees) MarkWhole(t);
}

uint64_t& LayoutTrees::Walks() {
    return S().walks;
}

uint64_t LayoutTrees::Compared() {
    return S().compared;
}

void LayoutTrees::Forget(const RectTransform* r) {
    State& s = S();
    std::erase_if(s.trees, [r](const Tree& t) { return t.rect == r; });
    s.stale = true;
}

void LayoutTrees::Report(RectTransform* r) {
    auto& list = S().reported;
    r->reportIndex_ = list.size();
    list.push_back(r);
}

void LayoutTrees::Unreport(RectTransform* r) {
    auto& list = S().reported;
    if (r->reportIndex_ >= list.size() || list[r->reportIndex_] != r) return;
    list[r->reportIndex_] = list.back();
    list[r->reportIndex_]->reportIndex_ = r->reportIndex_;
    list.pop_back();
}

}  // namespace Engine
