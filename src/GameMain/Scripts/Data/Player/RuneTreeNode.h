// One node of the rune tree: its state and the rune levels bought on it.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Quillo {

struct RuneTreeNode {
    RuneTreeNodeState runeTreeNodeState = RuneTreeNodeState::Lock;
    int32_t currentNum = 0;

    RuneTreeNode() = default;
    RuneTreeNode(RuneTreeNodeState state, int32_t levels) : runeTreeNodeState(state), currentNum(levels) {}
    bool operator==(const RuneTreeNode&) const = default;
};

}  // namespace Quillo
