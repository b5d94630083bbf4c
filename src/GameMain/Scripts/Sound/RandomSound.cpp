/*
 * Picks a sound with a chance proportional to its weight.
 */
#include "GameMain/Scripts/Sound/RandomSound.h"

#include "Engine/Random.h"

namespace Quillo {

EnumSound RandomSound::GetRandomSound() const {
    if (weightedItems.empty()) return EnumSound::None;
    int total = 0;
    for (auto& w : weightedItems) total += w.weight;
    float r = Engine::Random::Stream(Engine::RandomStream::Cosmetic).Range(0.0f, static_cast<float>(total));
    int sum = 0;
    for (auto& w : weightedItems) {
        sum += w.weight;
        // Weights 1 and 3 total 4: a draw of 0.5 picks the first, 2.0 the second.
        if (static_cast<float>(sum) > r) return w.sound;
    }
    // Reached when no sum exceeds the draw, as with all weights 0.
    return weightedItems.front().sound;
}

}  // namespace Quillo
