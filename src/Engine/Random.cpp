/*
 * Generates random numbers with xoshiro256**, its four state words filled by SplitMix from one
 * 64-bit seed. Each mapping consumes one 64-bit draw, except that an empty integer range consumes
 * none, so adding or removing a call shifts every later result of that stream.
 */
#include "Engine/Random.h"

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    // k must stay within 1 to 63, since shifting by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

uint64_t g_seed = 12345;
// Same derivation as InitState, so a program that never seeds behaves as after InitState(12345).
RandomGenerator g_streams[2] = {RandomGenerator(12345 * 2 + 1), RandomGenerator(12345 * 2 + 2)};
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t RandomGenerator::NextU64() {
    // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The high half of the product is always below span: a draw of 2^63 with span 6 gives 3.
    uint64_t r = static_cast<uint64_t>((static_cast<unsigned __int128>(NextU64()) * span) >> 64);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float RandomGenerator::Value() {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
    // The divisor is 2^24 - 1, the largest value of bits, so exactly 1 can occur.
    return static_cast<float>(bits) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

double RandomGenerator::NextDouble() {
    // Scales 53 bits by 2^-53, so the result stays below 1.
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    g_streams[0].Seed(seed * 2 + 1);
    g_streams[1].Seed(seed * 2 + 2);
}

uint64_t Random::Seed() {
    return g_seed;
}

RandomGenerator& Random::Stream(RandomStream stream) {
    return g_streams[static_cast<int>(stream)];
}

}  // namespace Engine
