// One level of the card draw (a Gacha row): the experience needed and the chance of each quality.
#pragma once
#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class GachaData {
public:
    explicit GachaData(const DRGacha* dRGacha) : dRGacha(dRGacha) {}

    // The draw level.
    int Id() const { return dRGacha->Id(); }
    int Count() const { return dRGacha->Count(); }
    float Chance1() const { return dRGacha->Chance1(); }
    float Chance2() const { return dRGacha->Chance2(); }
    float Chance3() const { return dRGacha->Chance3(); }
    float Chance4() const { return dRGacha->Chance4(); }

private:
    const DRGacha* dRGacha;
};

}  // namespace Quillo
