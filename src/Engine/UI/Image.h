// An image drawn from a sprite, named as in its atlas.
#pragma once
#include <string>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class Image : public CloneableComponent<Image> {
public:
    std::string sprite;
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace Engine
