// The engine's one seeded random source, with separate streams so that cosmetic draws
// (particles, shakes) never change the gameplay sequence. Mappings are our own, so the
// same seed gives the same draws on every standard library.
#pragma once
#include <cstdint>

namespace Engine {

enum class RandomStream { Gameplay = 0, Cosmetic = 1 };

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // Double in [0, 1).
    double NextDouble();

private:
    uint64_t s_[4];
};

class Random {
public:
    // Seeds every stream from one seed (each stream gets its own derived seed).
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    static RandomGenerator& Stream(RandomStream stream);

    // Gameplay stream shorthands.
    static int Range(int minInclusive, int maxExclusive) {
        return Stream(RandomStream::Gameplay).Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Stream(RandomStream::Gameplay).Range(minInclusive, maxInclusive);
    }
    static float Value() { return Stream(RandomStream::Gameplay).Value(); }
};

}  // namespace Engine
