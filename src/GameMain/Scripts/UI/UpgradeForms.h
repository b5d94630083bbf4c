// Registers the upgrade page, the coin popup with its cells and the timeline screens for layouts.
#pragma once
#include <string>

#include "Engine/Object.h"

namespace Quillo {

void RegisterUpgradeForms();

}  // namespace Quillo
