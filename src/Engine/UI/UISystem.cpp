/*
 * Lays out the UI, draws it and finds what lies under a point, all by walking the live objects of
 * the loaded scenes. Two loop hooks drive it: the input phase runs layout and then pointer events,
 * the overlay phase runs layout again and then draws. Drawing and hit collection both start from
 * the sorted canvas layers and go down each layer parent first, leaving out canvases that form
 * layers of their own. Hit targets therefore come out in draw order, and the raycast reads them
 * backwards to get the topmost first.
 */
#include "Engine/UI/UISystem.h"

#include <algorithm>

#include "Engine/Loop.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutTrees.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/World.h"

namespace Engine {

void Canvas::Awake() {
    UISystem::EnsureInstalled();
}

// The hook ids are kept between calls and checked against the loop, so a repeated call adds
// nothing while the hooks stand, and puts them back if the loop has lost them.
void UISystem::EnsureInstalled() {
    static int inputHook = 0, overlayHook = 0;
    Loop& loop = Loop::Instance();
    if (!loop.HasHook(inputHook)) inputHook = loop.AddHook(FramePhase::Input, [](float) { BeforeUpdate(); });
    if (!loop.HasHook(overlayHook))
        overlayHook = loop.AddHook(FramePhase::Overlay, [](float) {
            if (IRenderer* r = Loop::Instance().Renderer()) Draw(*r);
        });
}
namespace {

// A canvas nested under an enabled one draws as part of that layer unless it overrides sorting. A
// disabled canvas above does not count, so the nested one then becomes a root itself.
bool IsLayerRoot(const GameObject* o, const Canvas* c) {
    if (c->overrideSorting) return true;
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (auto* pc = p->GetComponent<Canvas>(); pc && pc->enabled()) return false;
    return true;
}

template <class F>
void ForEachRoot(F&& f) {
    for (Scene* s : World::Instance().Scenes())
        for (auto& r : s->roots())
            if (!r->IsDestroyed()) f(r.get());
}

// Climbs from the object itself and multiplies every enabled group met. A group that ignores its
// parents is the last level counted: 0.5 here under 0.8 gives 0.4, but 0.5 if the lower group
// ignores parents.
float InheritedAlpha(const GameObject* o) {
    float a = 1;
    for (const GameObject* p = o; p; p = p->parent()) {
        bool stop = false;
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha();
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return a;
}

// Climbs like InheritedAlpha. One enabled group within reach that does not block is enough for
// false, and it is tested before ignoreParentGroups can end the climb.
bool BlocksRaycasts(const GameObject* o) {
    for (const GameObject* p = o; p; p = p->parent()) {
        bool stop = false;
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

// Starts at the parent because the object's own mask is added by DrawNode or CollectHits when the
// walk reaches it.
std::vector<Rect> InheritedClips(const GameObject* o) {
    std::vector<Rect> out;
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (auto* m = p->GetComponent<RectMask2D>(); m && m->enabled())
            if (auto* rt = p->GetComponent<RectTransform>()) out.push_back(rt->WorldRect());
    return out;
}

// Flips from y up to y down by measuring from the rectangle's top edge. With a screen height of
// 1080, y 100 and height 50 become y 930.
Rect ToLayoutRect(Rect w) {
    return {w.x, UIScreen::Height - (w.y + w.height), w.width, w.height};
}

bool IsSeparateLayer(const GameObject* o, const GameObject* layerRoot) {
    if (o == layerRoot) return false;
    auto* c = o->GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting;
}

// Draws the object's own graphics first and its children after them, so children land on top.
// Alpha and clip changes made here reach the whole subtree and are undone before returning, which
// leaves siblings unaffected.
void DrawNode(GameObject* o, const GameObject* layerRoot, UIDrawContext& ctx) {
    if (!o->activeSelf() || o->IsDestroyed() || IsSeparateLayer(o, layerRoot)) return;
    float savedAlpha = ctx.alpha;
    // The layer root's groups are already in the alpha that Draw passes in; counting them again
    // would turn 0.5 into 0.25.
    if (o != layerRoot)
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) ctx.alpha = g->ignoreParentGroups ? g->alpha() : ctx.alpha * g->alpha();
    for (auto& c : o->components())
        if (!c->IsDestroyed() && c->enabled())
            if (auto* v = dynamic_cast<IUIVisual*>(c.get())) v->UpdateVisuals();
    bool clipped = false;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled())
        if (auto* rt = o->GetComponent<RectTransform>()) {
            ctx.renderer->PushClip(ToLayoutRect(rt->WorldRect()));
            clipped = true;
        }
    // Alpha 0 skips only this object's graphics. The children are still walked, since a group
    // below that ignores its parents can bring alpha back above 0.
    if (ctx.alpha > 0) {
        for (auto* g : o->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            float a = ctx.alpha;
            // Fade and tint belong to this one graphic, so both are put back before the next
            // graphic or any child draws.
            ctx.alpha = a * g->crossFadeAlpha;
            ctx.tint = g->stateTint;
            if (ctx.alpha > 0) g->Draw(ctx);
            ctx.alpha = a;
            ctx.tint = Color::white();
        }
    }
    for (size_t i = 0; i < o->children().size(); ++i) DrawNode(o->children()[i].get(), layerRoot, ctx);
    if (clipped) ctx.renderer->PopClip();
    ctx.alpha = savedAlpha;
}

// Must visit objects in the same order as DrawNode, or the entries stop matching what is seen on
// top. The clips vector serves as a stack during the walk, and each entry takes a copy of it as it
// stands. Alpha plays no part here.
void CollectHits(GameObject* o, const GameObject* layerRoot, int order, std::vector<Rect>& clips,
                 std::vector<UISystem::HitEntry>& out) {
    if (!o->activeSelf() || o->IsDestroyed() || IsSeparateLayer(o, layerRoot)) return;
    bool clipped = false;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled())
        if (auto* rt = o->GetComponent<RectTransform>()) {
            clips.push_back(rt->WorldRect());
            clipped = true;
        }
    for (auto* g : o->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) out.push_back({g, order, clips});
    for (size_t i = 0; i < o->children().size(); ++i) CollectHits(o->children()[i].get(), layerRoot, order, clips, out);
    if (clipped) clips.pop_back();
}

}  // namespace

std::vector<UISystem::Layer> UISystem::CollectLayers() {
    std::vector<Layer> layers;
    int index = 0;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && IsLayerRoot(o, c))
            layers.push_back({c, c->sortingOrder, index});
        ++index;
        for (size_t i = 0; i < o->children().size(); ++i) walk(o->children()[i].get());
    };
    ForEachRoot(walk);
    // Stable, so layers of equal order keep hierarchy order: A, B, C with orders 1, 0, 1 come out
    // as B, A, C.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    return layers;
}

std::vector<UISystem::HitEntry> UISystem::CollectHitTargets() {
    std::vector<HitEntry> out;
    for (auto& l : CollectLayers()) {
        GameObject* root = l.canvas->gameObject();
        std::vector<Rect> clips = InheritedClips(root);
        CollectHits(root, root, l.sortingOrder, clips, out);
    }
    return out;
}

namespace {
// Lays out a tree, or a part of one whose surroundings have settled.
void LayOut(GameObject* o) {
    ++LayoutTrees::Walks();
    RectTransform::SyncTree(o);
    // An inactive ancestor keeps the layouts below it as they are.
    bool active = true;
    // Only the ancestors are tested here, not the object's own flag.
    for (GameObject* a = o->parent(); a && active; a = a->parent()) active = a->activeSelf();
    if (active) RebuildLayouts(o);
    RectTransform::SyncTree(o);
}
}  // namespace

void UISystem::LayoutPass() {
    auto& trees = LayoutTrees::Refresh();
    static std::vector<GameObject*> parts;
    for (auto& t : trees) {
        GameObject* r = t.root;
        if (r->IsDestroyed()) continue;
        if (t.dirty) {
            // Cleared before the work, so a mark set while laying out survives for the next pass.
            t.dirty = false;
            LayOut(r);
            continue;
        }
        // A tree below an object without a rectangle still follows that object's place.
        if (r->parent()) t.rect->SyncIn(nullptr, {});
        if (t.parts.empty()) continue;
        // Swapping empties the tree's list first, so parts marked during the layout go there and
        // not into the vector being walked.
        parts.swap(t.parts);
        // A part destroyed since it was marked is left out (a new object may sit at its address).
        World& world = World::Instance();
        for (GameObject* p : parts) {
            if (!world.IsLive(p) || p->IsDestroyed()) continue;
            // The part must still sit under this tree's root; one moved elsewhere ends the climb
            // at null and is skipped.
            const GameObject* a = p;
            while (a && a != r) a = a->parent();
            if (a) LayOut(p);
        }
        parts.clear();
    }
}

void UISystem::Draw(IRenderer& renderer) {
    // Runs again although the input phase did it, because object updates in between may have
    // changed the layout.
    LayoutPass();
    for (auto& l : CollectLayers()) {
        GameObject* root = l.canvas->gameObject();
        UIDrawContext ctx;
        ctx.renderer = &renderer;
        ctx.alpha = InheritedAlpha(root);
        auto clips = InheritedClips(root);
        // Masks above the layer root are outside DrawNode's walk, so they are pushed here and the
        // same number popped afterwards.
        for (auto& c : clips) renderer.PushClip(ToLayoutRect(c));
        DrawNode(root, root, ctx);
        for (size_t i = 0; i < clips.size(); ++i) renderer.PopClip();
    }
}

void UISystem::BeforeUpdate() {
    LayoutPass();
    EventSystem::Process();
}

// Hit test helpers used by the event system.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    auto hits = UISystem::CollectHitTargets();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        Graphic* g = it->graphic;
        GameObject* go = g->gameObject();
        if (!go->activeInHierarchy()) continue;
        // With no clips this is true, so an unmasked graphic is limited only by its own Raycast.
        bool inside = std::all_of(it->clips.begin(), it->clips.end(), [&](const Rect& r) { return r.Contains(p); });
        if (!inside || !g->Raycast(p) || !BlocksRaycasts(go)) continue;
        bool valid = true;
        // Filters on the graphic's object and on its ancestors can each refuse the point. The
        // climb ends at a canvas that overrides sorting, after that canvas's own object has been
        // asked.
        for (GameObject* o = go; o && valid; o = o->parent()) {
            for (auto& c : o->components())
                if (!c->IsDestroyed() && c->enabled())
                    if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()); f && !f->IsRaycastLocationValid(p))
                        valid = false;
            if (auto* cv = o->GetComponent<Canvas>(); cv && cv->overrideSorting) break;
        }
        if (valid) out.push_back({g, go, it->sortingOrder});
    }
    return out;
}

}  // namespace Engine
