// Sprite atlases: named frames cut from an image (".spriteatlas" JSON beside a PNG); a frame may lie
// on a page of its own, another image beside it, so a screen loads only the pages it draws.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Engine/Math.h"

namespace Engine {

struct Sprite {
    std::string atlas;
    std::string name;
    std::string texturePath;  // full path of the atlas image
    Rect rect;                // pixels in the atlas image
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels (left, bottom, right, top); all 0 for a plain sprite.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

class SpriteAtlas {
public:
    // Null (and error set) when the text is not an atlas; imageDir is where the atlas image lies.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& name, const std::string& text,
                                              const std::string& imageDir, std::string* error = nullptr);
    const std::string& Name() const { return name_; }
    // Null when the atlas has no sprite of that name.
    const Sprite* GetSprite(const std::string& spriteName) const;
    size_t SpriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::map<std::string, Sprite> sprites_;
};

}  // namespace Engine
