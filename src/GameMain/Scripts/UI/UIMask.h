// An empty mask form: nothing opens it; it only runs the form base.
#pragma once
#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Quillo {

class UIMask : public UGuiFormEx {};

}  // namespace Quillo
