// Starts the looping animations of the scene's decorative skeletons out of step with each other.
#pragma once
#include <vector>

#include "Engine/Object.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Quillo {

class SceneSpineAnimMananger : public Engine::CloneableComponent<SceneSpineAnimMananger> {
public:
    // Filled by the scene's author.
    std::vector<Engine::SkeletonAnimation*> skeletonAnimations;

protected:
    void Start() override;
};

}  // namespace Quillo
