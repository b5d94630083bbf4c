// The shop entries, video placements among them, and the icons of coin offers and items.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Shop/EnumShop.h"
#include "GameMain/Scripts/Data/Shop/ShopData.h"

namespace Engine {
struct Sprite;
}

namespace Quillo {

class DataShop : public DataBase {
public:
    const ShopData* GetShopData(int id) const { return dicShopData.Find(id); }
    const ShopData* GetShopData(EnumShop id) const { return GetShopData(static_cast<int>(id)); }
    const RecordMap<ShopData>& GetAllData() const { return dicShopData; }

    // The icon of a coin offer; any other entry logs an error and gives the first coin icon.
    static const Engine::Sprite* GetShopCoinIcon(EnumShop enumShop);
    // The icon of an item; any other value logs an error and asks the atlas for the empty name.
    static const Engine::Sprite* GetItemIcon(EnumItem enumItem);

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRShop>* drShop = nullptr;
    RecordMap<ShopData> dicShopData;
};

}  // namespace Quillo
