// A privilege card as the profile keeps it: when its period ends and whether today's reward is taken.
#pragma once
#include <cstdint>
#include <string>

#include "GameMain/Scripts/Data/Player/ProfileEnums.h"

namespace Quillo {

class PrivilegeInfo {
public:
    EnumPrivilege enumPrivilege = static_cast<EnumPrivilege>(0);
    int64_t endTimeStamp = 0;  // Unix seconds; 0 when the card never ran
    bool isClaimToDay = false;

    PrivilegeInfo() = default;
    explicit PrivilegeInfo(EnumPrivilege privilege) : enumPrivilege(privilege), endTimeStamp(0), isClaimToDay(true) {}

    std::string ToString() const;
    bool operator==(const PrivilegeInfo&) const = default;
};

}  // namespace Quillo
