/*
 * Turns JSON text into sprite atlases and materials, and hex strings into colors. Both parsers
 * fill a fresh shared object inside Guarded, so malformed JSON or an absent required member ends
 * as a null result and a message rather than an exception. Optional numbers and vectors go through
 * Num and Vec, which fall back to a default when the value is absent or of another type.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Assets/SpriteAtlas.h"

namespace Engine {
using json = nlohmann::json;

namespace {
// Runs the body and turns a thrown std::exception into false plus its text. The error pointer may
// be null, in which case the text is dropped.
template <class F>
bool Guarded(std::string* error, F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}
float Num(const json& j, const char* key, float def = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
Vector2 Vec(const json& j, Vector2 def = {}) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return def;
    return {j[0].get<float>(), j[1].get<float>()};
}
}  // namespace

Color ParseColor(const std::string& hex, Color fallback) {
    std::string h = hex.size() && hex[0] == '#' ? hex.substr(1) : hex;
    if (h.size() != 6 && h.size() != 8) return fallback;
    // "#ff8000" loses its # and gives 1, about 0.502, 0 and alpha 1, since six digits carry no
    // alpha. std::stoi throws on a pair such as "zz", so the calls sit inside the try.
    auto byte = [&](size_t i) { return static_cast<float>(std::stoi(h.substr(i, 2), nullptr, 16)) / 255.0f; };
    try {
        return {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
    } catch (...) {
        return fallback;
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& name, const std::string& text,
                                                const std::string& imageDir, std::string* error) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = name;
    bool ok = Guarded(error, [&] {
        json j = json::parse(text);
        std::string tex = imageDir + "/" + j.at("texture").get<std::string>();
        for (auto& [key, f] : j.at("sprites").items()) {
            Sprite s;
            s.atlas = name;
            s.name = key;
            s.texturePath = tex;
            // A frame may lie on a page of its own: an image beside the atlas's, never elsewhere.
            if (auto page = f.find("texture"); page != f.end()) {
                const std::string file = page->is_string() ? page->get<std::string>() : std::string();
                if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\") != std::string::npos)
                    throw std::runtime_error("sprite '" + key + "' names a page outside the atlas's folder");
                s.texturePath = imageDir + "/" + file;
            }
            s.rect = {Num(f, "x"), Num(f, "y"), Num(f, "w"), Num(f, "h")};
            // Passing the current pivot as the default keeps it when the array is malformed.
            if (f.contains("pivot")) s.pivot = Vec(f["pivot"], s.pivot);
            if (auto b = f.find("border"); b != f.end() && b->is_array() && b->size() == 4) {
                // The order is left, bottom, right, top. A negative or non-numeric entry counts as
                // 0, so [4, -2, 4, 3] gives a bottom border of 0.
                auto at = [&](size_t i) { return (*b)[i].is_number() ? std::max(0.0f, (*b)[i].get<float>()) : 0.0f; };
                s.borderLeft = at(0);
                s.borderBottom = at(1);
                s.borderRight = at(2);
                s.borderTop = at(3);
            }
            atlas->sprites_.emplace(key, std::move(s));
        }
    });
    return ok ? atlas : nullptr;
}

const Sprite* SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<Material> Material::Parse(const std::string& name, const std::string& text, std::string* error) {
    auto m = std::make_shared<Material>();
    m->name = name;
    bool ok = Guarded(error, [&] {
        json j = json::parse(text);
        m->shader = j.value("shader", "");
        const json params = j.value("params", json::object());
        // Parameters that are not numbers are left out without failing the parse.
        for (auto& [k, v] : params.items())
            if (v.is_number()) m->params[k] = v.get<float>();
    });
    return ok ? m : nullptr;
}

}  // namespace Engine
