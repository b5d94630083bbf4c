// Readers of the property values in layout and template descriptions: each gives the fallback
// when the key is missing or holds the wrong kind of value, so one bad field never stops a load.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Math.h"

namespace GameFramework::LayoutValues {

template <class T>
T Get(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

// [x, y]
inline std::optional<Engine::Vector2> Vec2If(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return Engine::Vector2{j[0].get<float>(), j[1].get<float>()};
}
inline Engine::Vector2 Vec2(const nlohmann::json& j, Engine::Vector2 fallback) {
    return Vec2If(j).value_or(fallback);
}
inline Engine::Vector2 Vec2(const nlohmann::json& j, const char* key, Engine::Vector2 fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : Vec2(*it, fallback);
}

// [x, y] or [x, y, z]
inline Engine::Vector3 Vec3(const nlohmann::json& j, Engine::Vector3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    for (auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

// [r, g, b(, a)] in 0..1, or "#RRGGBB(AA)"
inline Engine::Color Col(const nlohmann::json& j, Engine::Color fallback) {
    if (j.is_string()) return Engine::ParseColor(j.get<std::string>(), fallback);
    if (!j.is_array() || j.size() < 3) return fallback;
    for (auto& e : j)
        if (!e.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}
inline Engine::Color Col(const nlohmann::json& j, const char* key, Engine::Color fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : Col(*it, fallback);
}

}  // namespace GameFramework::LayoutValues
