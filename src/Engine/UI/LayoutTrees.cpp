#include "Engine/UI/LayoutTrees.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {
struct State {
    std::vector<LayoutTrees::Tree> trees;
    std::vector<LayoutInput*> inputs;
    std::vector<GameObject*> roots;  // scratch
    bool stale = true;
    bool listening = false;
    uint64_t generation = ~0ull;
    uint64_t walks = 0;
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

// A parent that places or fits its children reads their positions.
bool ParentReadsPosition(const GameObject* o) {
    const GameObject* p = o->parent();
    return p && p->GetComponent<RectTransform>() &&
           (p->GetComponent<LayoutGroup>() || p->GetComponent<ContentSizeFitter>());
}

void Rebuild() {
    State& s = S();
    RectTransform::CollectRoots(s.roots);
    std::vector<LayoutTrees::Tree> next;
    next.reserve(s.roots.size());
    for (GameObject* r : s.roots) {
        RectTransform* rect = r->GetComponent<RectTransform>();
        bool dirty = true;
        for (auto& t : s.trees)
            if (t.root == r && t.rect == rect) dirty = t.dirty;
        next.push_back({r, rect, dirty});
    }
    s.trees.swap(next);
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
    auto& all = S().inputs;
    if (index_ < all.size() && all[index_] == this) {
        all[index_] = all.back();
        all[index_]->index_ = index_;
        all.pop_back();
    }
}

std::vector<LayoutTrees::Tree>& LayoutTrees::Refresh() {
    State& s = S();
    if (!s.listening) {
        SetHierarchyListener([](GameObject* o, bool structural) {
            if (structural) S().stale = true;
            MarkChanged(o);
        });
        s.listening = true;
    }
    if (s.stale || s.generation != RectTransform::Generation()) Rebuild();
    for (RectTransform* r : RectTransform::All()) {
        GameObject* o = r->gameObject();
        if (!o || r->IsDestroyed()) continue;
        auto c = r->TakeLayoutChange();
        if (c == RectTransform::LayoutChange::Layout ||
            (c == RectTransform::LayoutChange::Position && ParentReadsPosition(o)))
            MarkChanged(o);
    }
    for (LayoutInput* in : s.inputs) {
        uint64_t d = in->LayoutDigest();
        if (in->seen_ && d == in->seenDigest_) continue;
        in->seen_ = true;
        in->seenDigest_ = d;
        if (const GameObject* o = in->LayoutObject(); o && in->ReadByLayout()) MarkChanged(o);
    }
    return s.trees;
}

void LayoutTrees::MarkChanged(const GameObject* o) {
    if (!o) return;
    for (auto& t : S().trees)
        if (!t.dirty && (IsAncestorOrSelf(t.root, o) || IsAncestorOrSelf(o, t.root))) t.dirty = true;
}

void LayoutTrees::MarkAll() {
    for (auto& t : S().trees) t.dirty = true;
}

uint64_t& LayoutTrees::Walks() {
    return S().walks;
}

void LayoutTrees::Forget(const RectTransform* r) {
    State& s = S();
    std::erase_if(s.trees, [r](const Tree& t) { return t.rect == r; });
    s.stale = true;
}

}  // namespace Engine
