// Finds sprites by atlas and name for the world and UI drawing. By default atlases are read from
// the content tree ("<EngineSettings::atlasDirectory>/<atlas>.spriteatlas") on first use and kept;
// the game may install its own look-up (its load caches) instead.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Engine/Assets/SpriteAtlas.h"

namespace Engine {

class SpriteSource {
public:
    using Resolver = std::function<std::optional<Sprite>(const std::string& atlas, const std::string& name)>;
    // Null restores the default look-up.
    static void SetResolver(Resolver resolver);
    // Empty (with one console warning per missing name) when there is no such sprite.
    static std::optional<Sprite> Find(const std::string& atlas, const std::string& name);
    // "Atlas/name" as layout files write it.
    static std::optional<Sprite> Find(const std::string& atlasSlashName);
    // Forgets the atlases read so far and the warnings given.
    static void Clear();
};

}  // namespace Engine
