// Random helpers over the engine's seeded gameplay stream, so runs replay with the same seed.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "Engine/Random.h"

namespace Quillo {

class RandomUtility {
public:
    // The shared generator: the engine's gameplay stream.
    static Engine::RandomGenerator& random() { return Engine::Random::Stream(Engine::RandomStream::Gameplay); }

    static float RandomFloat(float a, float b);
    // An integer in [min, max); min when the range is empty.
    static int RandomInt(int min, int max);
    // N split into M whole parts differing by at most one, in random order; empty for N or M <= 0.
    static std::vector<int> DistributeN2M(int N, int M);

    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = random().Range(0, n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }
};

}  // namespace Quillo
