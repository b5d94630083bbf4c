/*
 * Holds a shader name with named floats and colours, and derives from them the grey flag and flat
 * overlay used for drawing. Properties live in small vectors searched linearly; the setters
 * overwrite an existing name, so each name occurs once per vector.
 */
#include "Engine/Render/MaterialEffect.h"

#include "Engine/Assets/SkeletonData.h"

namespace Engine {

MaterialEffect MaterialEffect::FromMaterial(const Material& m) {
    // An empty shader name falls back to the default sprite shader.
    MaterialEffect e(m.shader.empty() ? "Sprites/Default" : m.shader);
    for (auto& [k, v] : m.params) e.SetFloat(k, v);
    return e;
}

void MaterialEffect::SetFloat(const std::string& name, float value) {
    for (auto& p : floats_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    // Appending makes the order of first setting part of operator==, which compares the vectors
    // element by element.
    floats_.emplace_back(name, value);
}

float MaterialEffect::GetFloat(const std::string& name, float fallback) const {
    for (auto& p : floats_)
        if (p.first == name) return p.second;
    return fallback;
}

void MaterialEffect::SetColor(const std::string& name, Color value) {
    for (auto& p : colors_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    colors_.emplace_back(name, value);
}

Color MaterialEffect::GetColor(const std::string& name, Color fallback) const {
    for (auto& p : colors_)
        if (p.first == name) return p.second;
    return fallback;
}

bool MaterialEffect::HasProperty(const std::string& name) const {
    for (auto& p : floats_)
        if (p.first == name) return true;
    for (auto& p : colors_)
        if (p.first == name) return true;
    return false;
}

bool MaterialEffect::IsGray() const {
    return shader.find("Gray") != std::string::npos || shader.find("Grey") != std::string::npos;
}

Color MaterialEffect::Overlay() const {
    // This shader ignores the fill properties altogether.
    if (shader == "Custom/HitToWhite") return GetInt("_BeAttack") != 0 ? Color::white() : Color::clear();
    // An unset phase reads as 0, which means no overlay.
    float phase = Mathf::Clamp01(GetFloat("_FillPhase"));
    if (phase <= 0) return Color::clear();
    Color c = GetColor("_FillColor");
    // The phase replaces the fill colour's own alpha: phase 0.4 gives alpha 0.4 even if the colour
    // is opaque.
    return {c.r, c.g, c.b, phase};
}

}  // namespace Engine
