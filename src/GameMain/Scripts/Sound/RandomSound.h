// A weighted pick among sounds.
#pragma once
#include <vector>

#include "Engine/Object.h"
#include "GameMain/Scripts/Sound/EnumSound.h"

namespace Quillo {

struct WeightedSound {
    EnumSound sound = EnumSound::None;
    int weight = 1;
};

class RandomSound : public Engine::CloneableComponent<RandomSound> {
public:
    std::vector<WeightedSound> weightedItems;
    // Draws on the cosmetic stream; an empty list gives None.
    EnumSound GetRandomSound() const;
};

}  // namespace Quillo
