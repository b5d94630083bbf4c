// One feature gate (a Function row): the kind of condition and its threshold, as stored.
#pragma once
#include <string>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class FunctionData {
public:
    explicit FunctionData(const DRFunction* dRFunction) : dRFunction(dRFunction) {}

    // The EnumFunction value.
    int Id() const { return dRFunction->Id(); }
    const std::string& Function() const { return dRFunction->Function(); }
    // A FunctionCheckType value.
    int Type() const { return dRFunction->Type(); }
    int Value() const { return dRFunction->Value(); }

private:
    const DRFunction* dRFunction;
};

}  // namespace Quillo
