// One shop entry or rewarded-video placement (a Shop row).
#pragma once
#include <string>
#include <vector>

#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"

namespace Quillo {

class ShopData {
public:
    explicit ShopData(const DRShop* dRShop) : dRShop(dRShop) {}

    // The EnumShop value.
    int Id() const { return dRShop->Id(); }
    const std::string& Name() const { return dRShop->Name(); }
    const std::string& UITitle() const { return dRShop->UITitle(); }
    std::string UITitleKey() const { return LocalizedText(dRShop->UITitleKey()); }
    const std::string& Desc() const { return dRShop->Desc(); }
    const std::string& Icon() const { return dRShop->Icon(); }
    // EnumItem ids of the goods; ItemsNum holds their amounts.
    const std::vector<int>& ItemsId() const { return dRShop->ItemsId(); }
    const std::vector<int>& ItemsNum() const { return dRShop->ItemsNum(); }
    // The rewarded-video placement id.
    const std::string& AdId() const { return dRShop->AdId(); }
    // The price in gems.
    int Diamond() const { return dRShop->Diamond(); }

private:
    const DRShop* dRShop;
};

}  // namespace Quillo
