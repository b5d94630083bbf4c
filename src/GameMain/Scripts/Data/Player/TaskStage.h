// One stage of the day's task chain: which Task row, its target and progress, whether it was paid.
#pragma once
#include <cstdint>

namespace Quillo {

class TaskStage {
public:
    int32_t configId = 0;
    int32_t targetValue = 0;
    int32_t progressValue = 0;
    bool isRewardSended = false;

    TaskStage() = default;
    TaskStage(int32_t configId, int32_t targetValue, int32_t progressValue, bool isRewardSended)
        : configId(configId), targetValue(targetValue), progressValue(progressValue), isRewardSended(isRewardSended) {}

    bool operator==(const TaskStage&) const = default;
};

}  // namespace Quillo
