// Sprites by "Atlas/name" for the UI, read from the atlas files in the content tree
// (EngineSettings::atlasDirectory) on first use and kept; and the renderer's textures by path (the
// back-end keeps those).
#pragma once
#include <string>

#include "Engine/Assets/SpriteAtlas.h"
#include "Engine/Renderer.h"

namespace Engine {

class UISprites {
public:
    // Null (logged once per name) when the atlas or the sprite does not exist.
    static const Sprite* Find(const std::string& atlasSlashName);
    static const Sprite* Find(const std::string& atlas, const std::string& name);
    static struct Texture* GetTexture(IRenderer& renderer, const std::string& path);
    // Drops every cached atlas.
    static void Clear();
    // Uvs (v up, 0..1) of a sprite in its atlas image, read against the loop's renderer; the whole
    // image when no renderer knows the texture's size.
    static Rect UVOf(const Sprite& s);
};

}  // namespace Engine
