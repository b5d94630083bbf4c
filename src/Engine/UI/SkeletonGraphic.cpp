#include "Engine/UI/SkeletonGraphic.h"

#include <cmath>

#include "Engine/Time.h"
#include "Engine/UI/UISprites.h"

namespace Engine {

void SkeletonGraphic::Update() {
    time_ += Time::unscaledDeltaTime() * timeScale;
}

std::string SkeletonGraphic::MeshTexture() const {
    if (resolved_ != fallbackSprite) {
        resolved_ = fallbackSprite;
        sprite_ = fallbackSprite.empty() ? nullptr : UISprites::Find(fallbackSprite);
    }
    return sprite_ ? sprite_->texturePath : std::string();
}

void SkeletonGraphic::OnPopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    auto* rt = rectTransform();
    MeshTexture();
    if (!rt || !sprite_) return;
    // The fallback keeps the sprite's aspect inside the rectangle and bobs along its up axis.
    Rect r = rt->rect();
    float sa = sprite_->rect.height > 0 ? sprite_->rect.width / sprite_->rect.height : 1;
    float w = r.width, h = r.width / sa;
    if (h > r.height) {
        h = r.height;
        w = h * sa;
    }
    float bob = bobAmplitude * 0.5f * (1 - std::cos(time_ * 6.2831855f));
    Rect q{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2 - bob, w, h};
    mesh.AddRect(q, color, UISprites::UVOf(*sprite_));
}

}  // namespace Engine
