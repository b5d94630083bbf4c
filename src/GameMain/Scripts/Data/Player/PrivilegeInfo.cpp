#include "GameMain/Scripts/Data/Player/PrivilegeInfo.h"

namespace Quillo {

namespace {
// The card's name in log lines; an id the game does not know shows as its number.
std::string PrivilegeName(EnumPrivilege privilege) {
    switch (privilege) {
        case EnumPrivilege::None:
            return "None";
        case EnumPrivilege::WeekCard:
            return "WeekCard";
        case EnumPrivilege::MonthCard:
            return "MonthCard";
    }
    return std::to_string(static_cast<int32_t>(privilege));
}
}  // namespace

std::string PrivilegeInfo::ToString() const {
    return "PrivilegeInfo { enumPrivilege = " + PrivilegeName(enumPrivilege) +
           ", endTimeStamp = " + std::to_string(endTimeStamp) +
           ", isClaimToDay = " + (isClaimToDay ? "True" : "False") + " }";
}

}  // namespace Quillo
