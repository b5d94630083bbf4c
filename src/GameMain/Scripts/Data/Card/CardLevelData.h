// One card level (a CardLevel row): the copies needed and the unit factor by rarity.
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class CardLevelData {
public:
    explicit CardLevelData(const DRCardLevel* dRCardLevel) : dRCardLevel(dRCardLevel) {}

    // The card level.
    int Id() const { return dRCardLevel->Id(); }
    int Count() const { return dRCardLevel->Count(); }
    float Multiple1() const { return dRCardLevel->Multiple1(); }
    float Multiple2() const { return dRCardLevel->Multiple2(); }
    float Multiple3() const { return dRCardLevel->Multiple3(); }
    float Multiple4() const { return dRCardLevel->Multiple4(); }

private:
    const DRCardLevel* dRCardLevel;
};

}  // namespace Quillo
