/*
 * Queues the first clip of each listed skeleton as a loop, passing over null entries and skeletons
 * without data or clips.
 */
#include "GameMain/Scripts/Scene/SceneSpineAnimMananger.h"

#include "Engine/Random.h"
#include "Engine/Skeleton/SkeletonAnimation.h"

namespace Quillo {

void SceneSpineAnimMananger::Start() {
    if (skeletonAnimations.empty()) return;
    // Only the look depends on these offsets: cosmetic draws.
    Engine::RandomGenerator& rng = Engine::Random::Stream(Engine::RandomStream::Cosmetic);
    for (Engine::SkeletonAnimation* anim : skeletonAnimations) {
        if (!anim || !anim->skeletonDataAsset()) continue;
        const auto& clips = anim->skeletonDataAsset()->AnimationNames();
        if (clips.empty()) continue;
        // Each skeleton draws its own delay between 0 and 1, which keeps equal clips out of step.
        anim->AddAnimation(0, clips.front(), true, rng.Range(0.0f, 1.0f));
    }
}

}  // namespace Quillo
