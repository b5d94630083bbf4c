/*
 * Draws the world by walking the scenes' object trees, collecting drawable components into a list,
 * sorting it and passing each item to the routine for its kind. Those routines project points
 * through the camera into layout units and send geometry to the renderer, textured quads going
 * through DrawQuad. One static pass state holds the item list, a scratch buffer for skeleton quads
 * and the lines queued by DrawLine. The queued lines are drawn after the sorted items and then
 * dropped, so they have to be queued again for each frame.
 */
#include "Engine/Render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "Engine/Loop.h"
#include "Engine/Object.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/SpriteSource.h"
#include "Engine/Render/WorldText.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "Engine/UI/Canvas.h"
#include "Engine/World.h"

namespace Engine {

namespace {
enum class Kind : uint8_t { Sprite, Line, Text, Skeleton, Particles };

// The component pointer is borrowed from the scene tree, so an item is good only during the pass
// that collected it.
struct Item {
    int layer;
    int order;
    uint32_t seq;  // hierarchy order
    Kind kind;
    Component* component;
};

// The ends are in world units but the width is already in layout units, so it is not multiplied by
// the camera's scale.
struct ImmediateLine {
    Vector3 a, b;
    Color color;
    float width;
};

// Kept between frames so that the vectors reuse their storage. The items left after a pass are
// stale and are cleared before the next collection.
struct PassState {
    std::vector<Item> items;
    std::vector<SkeletonQuad> quads;
    std::vector<ImmediateLine> lines;
    int lastCount = 0;
};
PassState& P() {
    static PassState p;
    return p;
}

// Layout units of slack around the screen before something counts as out of view.
constexpr float kCullMargin = 4;
// Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given in
// order around the quad.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Tests the bounding box of the corners, not the quad itself. A rotated quad that misses the
// screen may be kept when its box touches it, but one that reaches the screen is not dropped.
bool Offscreen(const Vector2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return x1 < -kCullMargin || y1 < -kCullMargin || x0 > kLayoutWidth + kCullMargin ||
           y0 > kLayoutHeight + kCullMargin;
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// underCanvas: UI emitters simulate in layout units; the UI pass draws those.
void Collect(GameObject* o, uint32_t& seq, std::vector<Item>& out, bool underCanvas) {
    // Returning here skips the children too, so an inactive or destroyed object hides its whole
    // subtree.
    if (!o->activeSelf() || o->IsDestroyed()) return;
    // Once set, the flag is passed down to all descendants, however deep the emitter sits below
    // the canvas.
    if (!underCanvas && o->GetComponent<Canvas>()) underCanvas = true;
    for (auto& cp : o->components()) {
        Component* c = cp.get();
        if (!c->enabled() || c->IsDestroyed()) continue;
        // The first type that matches decides the kind, and the draw loop's static_cast relies on
        // that pairing. A component with nothing to show is left out and uses up no sequence
        // number.
        if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            if (s->sprite())
                out.push_back({SortingLayerRank(s->sortingLayerName), s->sortingOrder, seq++, Kind::Sprite, c});
        } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
            if (l->positionCount() >= 2)
                out.push_back({SortingLayerRank(l->sortingLayerName), l->sortingOrder, seq++, Kind::Line, c});
        } else if (auto* t = dynamic_cast<WorldText*>(c)) {
            if (!t->text().empty())
                out.push_back({SortingLayerRank(t->sortingLayerName), t->sortingOrder, seq++, Kind::Text, c});
        } else if (auto* k = dynamic_cast<SkeletonAnimation*>(c)) {
            if (k->valid())
                out.push_back({SortingLayerRank(k->sortingLayer), k->sortingOrder, seq++, Kind::Skeleton, c});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (!underCanvas && !ps->Particles().empty())
                out.push_back({SortingLayerRank(ps->sortingLayer), ps->sortingOrder, seq++, Kind::Particles, c});
        }
    }
    // Children come after the object's own components, so at equal layer and order a child draws
    // over its parent.
    for (auto& ch : o->children()) Collect(ch.get(), seq, out, underCanvas);
}

void DrawSprite(IRenderer& r, const Camera& cam, const SpriteRenderer& s) {
    const Sprite& sp = *s.sprite();
    Texture* tex = r.LoadTexture(sp.texturePath);
    Vector2 texSize = r.TextureSize(tex);
    // A size of zero would make the texture coordinates below divide by zero.
    if (!tex || texSize.x <= 0 || texSize.y <= 0) return;
    Vector3 w[4];
    s.WorldCorners(texSize, w);
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = cam.WorldToScreen(w[i]);
    if (Offscreen(c)) return;
    // Without a rectangle of its own the sprite shows the whole texture. Pixels are then divided
    // by the texture size: x = 128 and width 64 in a 512 pixel texture give u from 0.25 to 0.375.
    Rect px = sp.rect.width > 0 && sp.rect.height > 0 ? sp.rect : Rect{0, 0, texSize.x, texSize.y};
    float u0 = px.x / texSize.x, u1 = (px.x + px.width) / texSize.x;
    float v0 = px.y / texSize.y, v1 = (px.y + px.height) / texSize.y;
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // inside its box and does not move, even with an off-centre pivot.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    WorldRenderer::DrawQuad(r, tex, c, uv, Mul(s.color, s.material.Tint()), s.material.Overlay(), s.material.IsGray());
}

// One band per segment between screen points, widths and colours interpolated along the length.
void DrawPolyline(IRenderer& r, const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1) {
    if (pts.size() < 2) return;
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += Vector2::Distance(pts[i - 1], pts[i]);
    // When the points all coincide there is no length to interpolate along, and the fractions
    // below would divide by zero.
    if (total <= 0) return;
    auto lerpColor = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    float run = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        Vector2 a = pts[i - 1], b = pts[i];
        float len = Vector2::Distance(a, b);
        // A segment this short has no usable direction, since the normal divides by its length.
        if (len <= 1e-4f) continue;
        // Fractions of the whole length, not of the point count: segments of 3 and 1 cover 0 to
        // 0.75 and 0.75 to 1, so width and colour change evenly along the line.
        float ta = run / total, tb = (run + len) / total;
        run += len;
        // The segment's direction turned by a quarter and scaled to length 1; a segment along (4,
        // 0) gives (0, 1). Half the width is then laid off on either side.
        Vector2 n{-(b.y - a.y) / len, (b.x - a.x) / len};
        float ha = (w0 + (w1 - w0) * ta) * 0.5f, hb = (w0 + (w1 - w0) * tb) * 0.5f;
        Color ca = lerpColor(c0, c1, ta), cb = lerpColor(c0, c1, tb);
        Vertex v[4] = {{a + n * ha, ca, {}}, {b + n * hb, cb, {}}, {b - n * hb, cb, {}}, {a - n * ha, ca, {}}};
        r.DrawGeometry(nullptr, v, 4, kQuadIndices, 6);
    }
}

void DrawLineRenderer(IRenderer& r, const Camera& cam, const LineRenderer& l) {
    std::vector<Vector3> world = l.WorldPoints();
    // Repeating the first point closes the loop. Two points stay open, as the closing segment
    // would only retrace the first.
    if (l.loop && world.size() > 2) world.push_back(world.front());
    std::vector<Vector2> pts;
    pts.reserve(world.size());
    for (auto& p : world) pts.push_back(cam.WorldToScreen(p));
    // Line widths are in world units and become layout units here, which is what DrawPolyline
    // expects.
    float ppu = cam.PixelsPerUnit();
    DrawPolyline(r, pts, l.startWidth * ppu, l.endWidth * ppu, l.startColor, l.endColor);
}

// The quads vector is a scratch buffer lent by the caller, and its earlier content is discarded.
void DrawSkeleton(IRenderer& r, const Camera& cam, const SkeletonAnimation& k, std::vector<SkeletonQuad>& quads) {
    quads.clear();
    k.BuildQuads(quads);
    const MaterialOverride& m = k.materialOverride();
    // The fill shader blends its fill colour over the picture by the phase.
    Color overlay = m.fillPhase > 0 ? Color{m.fillColor.r, m.fillColor.g, m.fillColor.b, Mathf::Clamp01(m.fillPhase)}
                                    : Color::clear();
    for (const SkeletonQuad& q : quads) {
        Vector2 c[4];
        for (int i = 0; i < 4; ++i) c[i] = cam.WorldToScreen(Vector3{q.corners[i].x, q.corners[i].y, 0});
        if (Offscreen(c)) continue;
        Color color = Mul(q.color, m.tint);
        // Such a quad takes the tint but not the fill overlay, which needs a picture's shape to
        // blend over.
        if (q.texturePath.empty()) {
            // Placeholder skeletons: flat quads.
            Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {c[i], color, {}};
            r.DrawGeometry(nullptr, v, 4, kQuadIndices, 6);
            continue;
        }
        Texture* tex = r.LoadTexture(q.texturePath);
        Vector2 ts = r.TextureSize(tex);
        if (!tex || ts.x <= 0 || ts.y <= 0) continue;
        Rect px = q.sourcePixels.width > 0 && q.sourcePixels.height > 0 ? q.sourcePixels : Rect{0, 0, ts.x, ts.y};
        float u0 = px.x / ts.x, u1 = (px.x + px.width) / ts.x, v0 = px.y / ts.y, v1 = (px.y + px.height) / ts.y;
        const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        WorldRenderer::DrawQuad(r, tex, c, uv, color, overlay);
    }
}

void DrawWorldText(IRenderer& r, const Camera& cam, WorldText& t) {
    Vector3 scale = t.transform()->lossyScale();
    // Only the vertical scale sizes the text, and its absolute value keeps a mirrored object from
    // giving a negative size. At 100 pixels per unit and a scale of 0.5, k is 50, so font size 0.4
    // becomes 20.
    float k = cam.PixelsPerUnit() * std::fabs(scale.y);
    if (k <= 0 || t.fontSize <= 0) return;
    Vector2 at = cam.WorldToScreen(t.transform()->position());
    TextStyle st;
    st.size = t.fontSize * k;
    st.color = t.color;
    st.bold = t.bold;
    st.outline = t.outlineWidth * k;
    st.outlineColor = t.outlineColor;
    RichLayoutOptions o;
    float w = t.width > 0 ? t.width * k : 0;
    // Without a positive width the box collapses to zero width and wrapping is turned off.
    o.wrap = w > 0;
    o.align = t.alignment;
    o.verticalAlign = TextVerticalAlign::Middle;
    // The box is centred on the object; without a width, alignment is about the object's x.
    float half = w > 0 ? w * 0.5f : 0;
    o.box = {at.x - half, at.y, w, 0};
    t.block().Set(t.text(), st, o);
    t.block().Draw(r);
}
}  // namespace

int WorldRenderer::Install() {
    // The hook calls the overload that looks up the main camera, so a change of camera takes
    // effect at the next frame.
    return Loop::Instance().AddRenderHook([](IRenderer& r) { Draw(r); });
}

void WorldRenderer::Draw(IRenderer& r) {
    // Without a camera the queued lines are still dropped; otherwise they would pile up and appear
    // together once a camera exists. The last draw count keeps its earlier value.
    if (const Camera* cam = Camera::main())
        Draw(r, *cam);
    else
        P().lines.clear();
}

void WorldRenderer::Draw(IRenderer& r, const Camera& cam) {
    PassState& p = P();
    p.items.clear();
    // One counter runs through the scenes in turn, so on ties a later scene draws over an earlier
    // one.
    uint32_t seq = 0;
    for (Scene* s : World::Instance().Scenes())
        for (auto& root : s->roots()) Collect(root.get(), seq, p.items, false);
    // std::sort does not keep equal elements in order, so the unique sequence number settles ties.
    // Without it, overlapping items of the same layer and order could swap between frames.
    std::sort(p.items.begin(), p.items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    for (const Item& it : p.items) {
        switch (it.kind) {
            case Kind::Sprite:
                DrawSprite(r, cam, *static_cast<SpriteRenderer*>(it.component));
                break;
            case Kind::Line:
                DrawLineRenderer(r, cam, *static_cast<LineRenderer*>(it.component));
                break;
            case Kind::Text:
                DrawWorldText(r, cam, *static_cast<WorldText*>(it.component));
                break;
            case Kind::Skeleton:
                DrawSkeleton(r, cam, *static_cast<SkeletonAnimation*>(it.component), p.quads);
                break;
            case Kind::Particles:
                // Only the world origin goes through the camera; particles are placed from it by
                // scale and a y flip, which treats their positions as world coordinates.
                DrawParticles(r, *static_cast<ParticleSystem*>(it.component), cam.WorldToScreen({0, 0, 0}),
                              cam.PixelsPerUnit(), true);
                break;
        }
    }
    for (const ImmediateLine& l : p.lines)
        DrawPolyline(r, {cam.WorldToScreen(l.a), cam.WorldToScreen(l.b)}, l.width, l.width, l.color, l.color);
    // Counts what was collected and queued, so items skipped as offscreen or for lack of a texture
    // are included.
    p.lastCount = static_cast<int>(p.items.size() + p.lines.size());
    p.lines.clear();
}

// Only queues the line; the camera of the next world pass projects it.
void WorldRenderer::DrawLine(Vector3 from, Vector3 to, Color color, float width) {
    P().lines.push_back({from, to, color, width});
}

void WorldRenderer::DrawQuad(IRenderer& r, Texture* tex, const Vector2 c[4], const Vector2 uv[4], Color color,
                             Color overlay, bool gray, BlendMode blend) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {c[i], color, uv[i]};
    r.DrawGeometry(tex, v, 4, kQuadIndices, 6, gray ? TextureVariant::Gray : TextureVariant::Normal, blend);
    // The overlay is a second draw of the same quad as a silhouette, so it needs a texture to take
    // its shape from.
    if (overlay.a <= 0 || !tex) return;
    // The overlay fades with the picture: an overlay of 0.4 on a colour with alpha 0.5 is drawn at
    // 0.2. Without this a fading sprite would leave its overlay behind.
    Color oc{overlay.r, overlay.g, overlay.b, overlay.a * color.a};
    for (auto& vx : v) vx.color = oc;
    r.DrawGeometry(tex, v, 4, kQuadIndices, 6, TextureVariant::Silhouette, blend);
}

void WorldRenderer::DrawParticles(IRenderer& r, const ParticleSystem& ps, Vector2 origin, float scale, bool yUp) {
    std::optional<Sprite> sprite;
    Texture* tex = nullptr;
    Vector2 ts;
    if (!ps.sprite.empty()) {
        sprite = SpriteSource::Find(ps.atlas, ps.sprite);
        if (sprite) tex = r.LoadTexture(sprite->texturePath);
        ts = r.TextureSize(tex);
        // A missing sprite or an unusable texture ends with a null texture here, and the particles
        // fall back to soft discs.
        if (ts.x <= 0 || ts.y <= 0) tex = nullptr;
    }
    for (const Particle& pt : ps.Particles()) {
        if (pt.color.a <= 0 || pt.size <= 0) continue;
        // With origin (375, 780), scale 100 and yUp, a particle at (1, 2) lands at (475, 580).
        Vector2 at{origin.x + pt.position.x * scale, origin.y + (yUp ? -pt.position.y : pt.position.y) * scale};
        float half = pt.size * scale * 0.5f;
        if (at.x + half < -kCullMargin || at.x - half > kLayoutWidth + kCullMargin || at.y + half < -kCullMargin ||
            at.y - half > kLayoutHeight + kCullMargin)
            continue;
        if (tex) {
            // Counter-clockwise in the world is clockwise on the y-down screen.
            float rad = pt.rotation * Mathf::Deg2Rad * (yUp ? -1.0f : 1.0f), cs = std::cos(rad), sn = std::sin(rad);
            auto corner = [&](float x, float y) { return Vector2{at.x + x * cs - y * sn, at.y + x * sn + y * cs}; };
            Vector2 c[4] = {corner(-half, -half), corner(half, -half), corner(half, half), corner(-half, half)};
            Rect px = sprite->rect.width > 0 ? sprite->rect : Rect{0, 0, ts.x, ts.y};
            float u0 = px.x / ts.x, u1 = (px.x + px.width) / ts.x, v0 = px.y / ts.y, v1 = (px.y + px.height) / ts.y;
            const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            DrawQuad(r, tex, c, uv, pt.color);
            continue;
        }
        // No sprite: a soft disc, full colour in the middle fading out to the rim.
        constexpr int kRim = 14;
        // Vertex 0 is the centre and 1 to 14 are the rim, with one triangle for each rim step.
        Vertex v[kRim + 1];
        int idx[kRim * 3];
        v[0] = {at, pt.color, {}};
        Color rim{pt.color.r, pt.color.g, pt.color.b, 0};
        for (int i = 0; i < kRim; ++i) {
            float a = 6.2831853f * i / kRim;
            v[i + 1] = {{at.x + std::cos(a) * half, at.y + std::sin(a) * half}, rim, {}};
            // The remainder closes the fan: the last step, i = 13, joins vertices 0, 14 and 1.
            idx[i * 3] = 0, idx[i * 3 + 1] = i + 1, idx[i * 3 + 2] = (i + 1) % kRim + 1;
        }
        r.DrawGeometry(nullptr, v, kRim + 1, idx, kRim * 3);
    }
}

int WorldRenderer::LastDrawCount() {
    return P().lastCount;
}

}  // namespace Engine
