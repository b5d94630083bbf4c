/*
 * Picks the main camera by a depth-first search of the scenes, and converts between world and
 * layout points. WorldToScreen and ScreenToWorld share one centre and scale, so they must change
 * together to remain inverses.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Renderer.h"
#include "Engine/World.h"

namespace Engine {

namespace {
Camera* FirstIn(GameObject* o) {
    // An inactive or destroyed object hides its whole subtree from the search.
    if (!o->activeSelf() || o->IsDestroyed()) return nullptr;
    for (auto& c : o->components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()))
            if (cam->enabled() && !cam->IsDestroyed()) return cam;
    for (auto& ch : o->children())
        if (Camera* cam = FirstIn(ch.get())) return cam;
    return nullptr;
}
}  // namespace

Camera* Camera::main() {
    for (Scene* s : World::Instance().Scenes())
        for (auto& r : s->roots())
            if (Camera* cam = FirstIn(r.get())) return cam;
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the view.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return rect.height * kLayoutHeight * 0.5f / size;
}

int Camera::pixelWidth() const {
    return static_cast<int>(rect.width * kLayoutWidth + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(rect.height * kLayoutHeight + 0.5f);
}

Vector2 Camera::WorldToScreen(Vector3 w) const {
    Vector3 c = transform()->position();
    float ppu = PixelsPerUnit();
    float cx = (rect.x + rect.width * 0.5f) * kLayoutWidth;
    // rect.y counts from the bottom but layout y runs down: y 0 with height 0.5 gives 0.75 * 1560
    // = 1170.
    float cy = (1.0f - rect.y - rect.height * 0.5f) * kLayoutHeight;
    return {cx + (w.x - c.x) * ppu, cy - (w.y - c.y) * ppu};
}

Vector3 Camera::ScreenToWorld(Vector2 s) const {
    Vector3 c = transform()->position();
    float ppu = PixelsPerUnit();
    float cx = (rect.x + rect.width * 0.5f) * kLayoutWidth;
    float cy = (1.0f - rect.y - rect.height * 0.5f) * kLayoutHeight;
    return {c.x + (s.x - cx) / ppu, c.y - (s.y - cy) / ppu, 0};
}

}  // namespace Engine
