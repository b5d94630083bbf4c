// The privilege cards; the ids of the Privilege table.
#pragma once
#include <cstdint>

namespace Quillo {

enum class EnumPrivilege : int32_t { None = 0, WeekCard = 1, MonthCard = 2 };

}  // namespace Quillo
