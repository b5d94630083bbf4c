/*
 * Loads sprite atlases by name on first use, keeps them in one shared cache, and turns sprite
 * rectangles into texture coordinates. Find reads and parses the atlas file if the name is new,
 * then asks the atlas for the sprite. Failures are remembered too, so a missing atlas or sprite is
 * logged once until Clear empties the cache.
 */
#include "Engine/UI/UISprites.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/EngineSettings.h"
#include "Engine/Loop.h"

namespace Engine {
namespace {
struct State {
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;  // null: tried and missing
    std::set<std::string> reported;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

// Splits at the first slash: "UIKit/glow" is sprite glow in atlas UIKit. A key without a slash
// gives null and logs nothing.
const Sprite* UISprites::Find(const std::string& key) {
    auto slash = key.find('/');
    if (slash == std::string::npos) return nullptr;
    return Find(key.substr(0, slash), key.substr(slash + 1));
}

const Sprite* UISprites::Find(const std::string& atlasName, const std::string& name) {
    State& s = S();
    auto it = s.atlases.find(atlasName);
    if (it == s.atlases.end()) {
        std::filesystem::path dir =
            std::filesystem::path(Device::ContentRoot()) / EngineSettings::Current().atlasDirectory;
        std::ifstream in(dir / (atlasName + ".spriteatlas"), std::ios::binary);
        std::shared_ptr<SpriteAtlas> atlas;
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            std::string error;
            atlas = SpriteAtlas::Parse(atlasName, ss.str(), dir.string(), &error);
            if (!atlas) Debug::LogError("UI atlas '" + atlasName + "' can not be read: " + error);
        } else {
            Debug::LogWarning("UI atlas '" + atlasName + "' is missing; its sprites draw as plain colour.");
        }
        it = s.atlases.emplace(atlasName, atlas).first;
    }
    if (!it->second) return nullptr;
    const Sprite* sp = it->second->GetSprite(name);
    if (!sp && s.reported.insert(atlasName + "/" + name).second)
        Debug::LogWarning("UI sprite '" + atlasName + "/" + name + "' is missing.");
    return sp;
}

struct Texture* UISprites::GetTexture(IRenderer& r, const std::string& path) {
    // The back-ends keep their textures by path; a cache here would outlive a renderer.
    return r.LoadTexture(path);
}

Rect UISprites::UVOf(const Sprite& s) {
    IRenderer* r = Loop::Instance().Renderer();
    Vector2 size = r && !s.texturePath.empty() ? r->TextureSize(GetTexture(*r, s.texturePath)) : Vector2{};
    if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
    // Sprite rectangles count y down from the top, texture coordinates up from the bottom: on a
    // 256 x 128 texture, a 64 x 32 rectangle at (64, 32) gives 0.25, 0.5 with width and height
    // 0.25.
    return {s.rect.x / size.x, 1 - (s.rect.y + s.rect.height) / size.y, s.rect.width / size.x, s.rect.height / size.y};
}

// Sprite pointers from Find belong to the cached atlases, so let go of them before calling this.
void UISprites::Clear() {
    State& s = S();
    s.atlases.clear();
    s.reported.clear();
}

}  // namespace Engine
