// A picture in the world: a sprite from an atlas (or a whole image), placed by its object's
// transform, with colour, flips, size, pivot, sorting and a material.
#pragma once
#include <optional>
#include <string>

#include "Engine/Assets/SpriteAtlas.h"
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Render/MaterialEffect.h"

namespace Engine {

class SpriteRenderer : public CloneableComponent<SpriteRenderer> {
public:
    // Pixels of the art per world unit (the art is drawn at the layout's resolution).
    static constexpr float kPixelsPerUnit = 100.0f;

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Looks the sprite up through SpriteSource; false (and nothing drawn) when it is missing.
    bool SetSprite(const std::string& atlas, const std::string& name);
    // The whole image at a path, centred.
    void SetTexture(const std::string& path);

    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // Size in world units; zero draws the sprite at its own pixels (100 per world unit).
    Vector2 size{};
    // Overrides the sprite's pivot (fractions of its size from the bottom left).
    std::optional<Vector2> pivot;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaterialEffect material;

    // The quad's corners in world space, top-left, top-right, bottom-right, bottom-left, for a
    // sprite of the given pixel size (used when the sprite names no rectangle of its own).
    void WorldCorners(Vector2 imagePixels, Vector3 out[4]) const;

private:
    std::optional<Sprite> sprite_;
};

}  // namespace Engine
