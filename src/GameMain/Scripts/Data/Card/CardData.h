// One collectable card (a Card row); all columns as stored.
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"

namespace Quillo {

class CardData {
public:
    explicit CardData(const DRCard* dRCard) : dRCard(dRCard) {}

    int Id() const { return dRCard->Id(); }
    const std::string& Name() const { return dRCard->Name(); }
    const std::string& Desc() const { return dRCard->Desc(); }
    const std::string& Icon() const { return dRCard->Icon(); }
    // A Quality value.
    int Rarity() const { return dRCard->Rarity(); }
    // The EffectType ids the card improves, in order.
    const std::vector<int>& EffectType() const { return dRCard->EffectType(); }
    const std::string& EffectDesc() const { return dRCard->EffectDesc(); }

private:
    const DRCard* dRCard;
};

}  // namespace Quillo
