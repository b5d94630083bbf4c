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
    // Empty for the free row; otherwise the id the claims use as their analytics item id.
    const std::string& ProductId() const { return dRShop->ProductId(); }
    // The rewarded-video placement id.
    const std::string& AdId() const { return dRShop->AdId(); }
    // The price in gems.
    int Diamond() const { return dRShop->Diamond(); }
    // The price text as the table gives it.
    const std::string& PriceShow() const { return dRShop->PriceShow(); }

private:
    const DRShop* dRShop;
};

}  // namespace Quillo
