/*
 * Holds the sprite a component shows and works out where its quad lies in the world, from the
 * sprite's rectangle and pivot or the component's overrides.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Render/SpriteSource.h"

namespace Engine {

bool SpriteRenderer::SetSprite(const std::string& atlas, const std::string& name) {
    sprite_ = SpriteSource::Find(atlas, name);
    return sprite_.has_value();
}

void SpriteRenderer::SetTexture(const std::string& path) {
    Sprite s;
    s.name = path;
    s.texturePath = path;
    sprite_ = s;
}

void SpriteRenderer::WorldCorners(Vector2 imagePixels, Vector3 out[4]) const {
    Vector2 px = imagePixels;
    if (sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0)
        px = {sprite_->rect.width, sprite_->rect.height};
    // The override counts only when both sides are positive; otherwise 200 x 100 pixels become 2 x
    // 1 units.
    Vector2 sz = size.x > 0 && size.y > 0 ? size : px / kPixelsPerUnit;
    Vector2 pv = pivot ? *pivot : (sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f});
    // Edges relative to the pivot, y up: pivot (0.5, 0) on 2 x 1 units gives l = -1, r = 1, b = 0,
    // t = 1.
    float l = -pv.x * sz.x, r = (1 - pv.x) * sz.x, b = -pv.y * sz.y, t = (1 - pv.y) * sz.y;
    const Transform* tr = transform();
    out[0] = tr->TransformPoint({l, t, 0});
    out[1] = tr->TransformPoint({r, t, 0});
    out[2] = tr->TransformPoint({r, b, 0});
    out[3] = tr->TransformPoint({l, b, 0});
}

}  // namespace Engine
