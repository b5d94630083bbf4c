// One rune kind (a Rune row). Value holds the factor in thousandths by level (entry level - 1).
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class RuneData {
public:
    explicit RuneData(const DRRune* dRRune) : dRRune(dRRune) {}

    // The EnumRune value.
    int Id() const { return dRRune->Id(); }
    const std::string& Name() const { return dRRune->Name(); }
    std::string multilingualName() const { return LocalizedText(dRRune->NameKey()); }
    const std::string& Icon() const { return dRRune->Icon(); }
    // A format with one value slot.
    std::string multilingualDesc() const { return LocalizedText(dRRune->Desc()); }
    const std::vector<int>& Value() const { return dRRune->Value(); }

private:
    const DRRune* dRRune;
};

}  // namespace Quillo
