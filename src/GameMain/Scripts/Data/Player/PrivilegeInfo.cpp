#include "GameMain/Scripts/Data/Player/PrivilegeInfo.h"

namespace Quillo {

std::string PrivilegeInfo::ToString() const {
    return "PrivilegeInfo { enumPrivilege = " + std::to_string(static_cast<int32_t>(enumPrivilege)) +
           ", endTimeStamp = " + std::to_string(endTimeStamp) +
           ", isClaimToDay = " + (isClaimToDay ? "True" : "False") + " }";
}

}  // namespace Quillo
