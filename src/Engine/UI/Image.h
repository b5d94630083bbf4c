// An image drawn from a sprite: simple (stretched over the rectangle, optionally keeping the
// sprite's aspect), sliced (nine-slice by the sprite's borders) or filled (a horizontal,
// vertical or radial part of it, for bars and clocks). Without a sprite it is a flat colour.
#pragma once
#include <string>

#include "Engine/Assets/SpriteAtlas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

class Image : public CloneableComponent<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Set by code; when null the layout's "Atlas/name" in spriteName is looked up on first use.
    const Sprite* sprite = nullptr;
    std::string spriteName;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top;
    // radial: 0 from the top, clockwise.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Scales the nine-slice borders (below 1 for thin bars).
    float pixelsPerUnitMultiplier = 1;
    // A sliced frame without its centre leaves what lies under it visible.
    bool fillCenter = true;

    const Sprite* ResolvedSprite() const;
    void SetSprite(const Sprite* s) { sprite = s; }
    void SetNativeSize() override;
    void OnPopulateMesh(UIMesh& mesh) override;
    std::string MeshTexture() const override;

private:
    void Sliced(UIMesh& mesh, Rect r, const Sprite& s) const;
    void Filled(UIMesh& mesh, Rect r, Rect uv) const;
    mutable const Sprite* resolved_ = nullptr;
    mutable std::string resolvedName_;
};

// An image drawn from a whole texture file.
class RawImage : public CloneableComponent<RawImage, Graphic> {
public:
    std::string texture;  // content-tree path
    Rect uvRect{0, 0, 1, 1};
    void OnPopulateMesh(UIMesh& mesh) override;
    std::string MeshTexture() const override;
};

}  // namespace Engine
