// The material of a drawn sprite, skeleton or image: a shader name and its named properties, as the
// game sets them ("_Color", "_FillColor", "_FillPhase", "_BeAttack"). Our renderer has no shaders;
// the draw pass turns the properties the game uses into tints, grey images and flat overlays.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Engine/Math.h"

namespace Engine {

struct Material;

class MaterialEffect {
public:
    MaterialEffect() = default;
    explicit MaterialEffect(std::string shaderName) : shader(std::move(shaderName)) {}
    // A material asset's shader and numeric parameters.
    static MaterialEffect FromMaterial(const Material& material);

    std::string shader = "Sprites/Default";

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name, int fallback = 0) const {
        return static_cast<int>(GetFloat(name, static_cast<float>(fallback)));
    }
    void SetColor(const std::string& name, Color value);
    Color GetColor(const std::string& name, Color fallback = Color::white()) const;
    bool HasProperty(const std::string& name) const;

    // What drawing makes of it.
    // "_Color": multiplies the vertex colour (tint and alpha fade).
    Color Tint() const { return GetColor("_Color"); }
    // Grey variants of the UI ("UIGray", shader "UI/Gray").
    bool IsGray() const;
    // Flat colour blended over the picture: the fill shader's "_FillColor" by "_FillPhase" (0 none,
    // 1 full), or white while "Custom/HitToWhite" has "_BeAttack" set. Alpha 0 means no overlay.
    Color Overlay() const;

    bool operator==(const MaterialEffect&) const = default;

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace Engine
