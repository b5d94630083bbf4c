/*
 * Draws its numbers from the one shared gameplay stream, so the order of calls decides what later
 * calls get.
 */
#include "GameMain/Scripts/Utility/RandomUtility.h"

namespace Quillo {

float RandomUtility::RandomFloat(float a, float b) {
    double u = random().NextDouble();
    return static_cast<float>(u * static_cast<double>(b - a) + static_cast<double>(a));
}

int RandomUtility::RandomInt(int min, int max) {
    return random().Range(min, max);
}

std::vector<int> RandomUtility::DistributeN2M(int N, int M) {
    if (N <= 0 || M <= 0) return {};
    std::vector<int> parts(static_cast<std::size_t>(M), N / M);
    // Splitting 10 into 4 starts as 2, 2, 2, 2; the remainder 2 makes it 3, 3, 2, 2.
    for (int i = 0; i < N % M; ++i) ++parts[static_cast<std::size_t>(i)];
    ShuffleList(parts);
    return parts;
}

}  // namespace Quillo
