/*
 * Answers sprite look-ups through an installed resolver or, without one, from atlas files parsed
 * on first use. The resolver, the parsed atlases and the names already warned about live in one
 * static state that the calls share.
 */
#include "Engine/Render/SpriteSource.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/EngineSettings.h"

namespace Engine {

namespace {
struct State {
    SpriteSource::Resolver resolver;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;  // null: could not be read
    std::set<std::string> warned;
};
State& S() {
    // Built on the first call, so a look-up made while other statics are still being set up finds
    // it ready.
    static State s;
    return s;
}

std::shared_ptr<SpriteAtlas> ReadAtlas(const std::string& atlas) {
    auto& cache = S().atlases;
    auto it = cache.find(atlas);
    // A null entry is returned as well, so an atlas that failed is neither read nor logged again
    // until Clear.
    if (it != cache.end()) return it->second;
    namespace fs = std::filesystem;
    fs::path file =
        fs::path(Device::ContentRoot()) / EngineSettings::Current().atlasDirectory / (atlas + ".spriteatlas");
    std::shared_ptr<SpriteAtlas> parsed;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("Sprite atlas '" + atlas + "' not found at " + file.string());
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        parsed = SpriteAtlas::Parse(atlas, ss.str(), file.parent_path().string(), &error);
        if (!parsed) Debug::LogError("Sprite atlas '" + atlas + "' can not be read: " + error);
    }
    cache[atlas] = parsed;
    return parsed;
}
}  // namespace

void SpriteSource::SetResolver(Resolver resolver) {
    S().resolver = std::move(resolver);
}

std::optional<Sprite> SpriteSource::Find(const std::string& atlas, const std::string& name) {
    std::optional<Sprite> found;
    // An installed resolver has the last word: when it finds nothing, the atlas files are not
    // tried.
    if (S().resolver) {
        found = S().resolver(atlas, name);
    } else if (auto a = ReadAtlas(atlas)) {
        if (const Sprite* s = a->GetSprite(name)) found = *s;
    }
    // insert reports true only for a new key, so a sprite missed on every frame is logged once.
    if (!found && S().warned.insert(atlas + "/" + name).second)
        Debug::LogWarning("No sprite '" + name + "' in atlas '" + atlas + "'");
    return found;
}

std::optional<Sprite> SpriteSource::Find(const std::string& atlasSlashName) {
    // Splits at the first slash: "A/b/c" asks atlas "A" for "b/c".
    size_t slash = atlasSlashName.find('/');
    if (slash == std::string::npos) {
        if (S().warned.insert(atlasSlashName).second)
            Debug::LogWarning("Sprite name '" + atlasSlashName + "' has no atlas (expected \"Atlas/name\")");
        return std::nullopt;
    }
    return Find(atlasSlashName.substr(0, slash), atlasSlashName.substr(slash + 1));
}

// The resolver stays installed.
void SpriteSource::Clear() {
    S().atlases.clear();
    S().warned.clear();
}

}  // namespace Engine
