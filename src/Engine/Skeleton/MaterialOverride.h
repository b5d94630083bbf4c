// A material override of a drawn skeleton or sprite: a flat fill colour blended over the picture by a
// phase from 0 (none) to 1 (full), and a tint multiplied into every colour.
#pragma once
#include "Engine/Math.h"

namespace Engine {

struct MaterialOverride {
    Color fillColor = Color::white();
    float fillPhase = 0;
    Color tint = Color::white();
    bool operator==(const MaterialOverride&) const = default;
};

}  // namespace Engine
