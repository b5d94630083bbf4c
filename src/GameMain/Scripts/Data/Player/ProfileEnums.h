// Enumerations the saved profile is built from. Those whose full lists belong to the tables
// or the forms are only declared here (same underlying type), so this header does not need them.
#pragma once
#include <cstdint>

namespace Quillo {

enum class SkillSlotState : int32_t { Lock = 1, Free = 2, Equipped = 3 };
enum class RuneTreeNodeState : int32_t { Lock = 1, NotFull = 2, Filled = 3 };
enum class GuideStep : int32_t { Battle = 1, SummonUnit = 2, UpgradeFoodSpeed = 3, Evolution = 4, SummonCard = 5 };

enum class EnumSkill : int32_t;      // None 0, Freeze 1 ... Meteors 8
enum class EnumShop : int32_t;       // Shop table ids
enum class EnumPrivilege : int32_t;  // WeekCard 1, MonthCard 2
enum class EnumUIForm : int32_t;     // UI table ids

inline constexpr EnumSkill EnumSkillNone = static_cast<EnumSkill>(0);
inline constexpr EnumUIForm UIStarterPackageFormId = static_cast<EnumUIForm>(135);
inline constexpr EnumUIForm UIPrivilegeFormId = static_cast<EnumUIForm>(136);

}  // namespace Quillo
