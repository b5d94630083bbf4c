/*
 * Keeps the Shop rows as records and picks sprites for coin offers and items. The two icon
 * functions are static and use fixed names, so they work without the table being loaded and ignore
 * its Icon column. The records are built in OnLoad and dropped in OnUnload ahead of the rows they
 * point into.
 */
#include "GameMain/Scripts/Data/Shop/DataShop.h"

#include "Engine/Debug.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {

const Engine::Sprite* DataShop::GetShopCoinIcon(EnumShop enumShop) {
    // The default branch only logs, so this preset is what an unlisted entry shows; Gold300, for
    // one, replaces it with icon_newcoin_002.
    const char* name = "icon_newcoin_001";
    switch (enumShop) {
        case EnumShop::Gold50:
            name = "icon_newcoin_001";
            break;
        case EnumShop::Gold300:
            name = "icon_newcoin_002";
            break;
        case EnumShop::Gold1800:
            name = "icon_newcoin_003";
            break;
        default:
            Engine::Debug::LogError("MyError :错误的品质类型");
            break;
    }
    return SpriteLoadManage::Sprite("Optimize1104", name);
}

// The names follow no common pattern, so each item needs its own case; a new EnumItem value
// without one ends in the error branch.
const Engine::Sprite* DataShop::GetItemIcon(EnumItem enumItem) {
    const char* name = "";
    switch (enumItem) {
        case EnumItem::Gem:
            name = "icon_baoshi_xiao";
            break;
        case EnumItem::Coin:
            name = "icon_jinbi_xiao";
            break;
        case EnumItem::BlueBottle:
            name = "icon_lanping";
            break;
        case EnumItem::GreenKey:
            name = "dljm_lvyaoshi";
            break;
        case EnumItem::AdTicket:
            name = "icon_guanggaoquan_xiao";
            break;
        case EnumItem::RedBottle:
            name = "icon_hongping";
            break;
        case EnumItem::RedKey:
            name = "dljm_hongyaoshi";
            break;
        default:
            Engine::Debug::LogError("MyError: 错误的枚举值");
            break;
    }
    return SpriteLoadManage::Sprite("Icons", name);
}

void DataShop::OnPreload() {
    LoadDataTable("Shop");
}

void DataShop::OnLoad() {
    drShop = RequireDataTable<DRShop>("shop");
    // Emptied first so that a repeated load starts from the current rows alone.
    dicShopData.Clear();
    for (const DRShop* row : drShop->GetAllDataRows()) dicShopData.Add(row->Id(), std::make_unique<ShopData>(row));
}

void DataShop::OnUnload() {
    dicShopData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRShop>();
    drShop = nullptr;
}

}  // namespace Quillo
