#include "GameMain/Scripts/Data/Gacha/DataGacha.h"

namespace Quillo {

bool DataGacha::CheckGachaResultIsSSR(const GachaData& gachaData, Quality cardQuality) {
    switch (cardQuality) {
        case Quality::Legendary:
            return true;
        case Quality::Epic:
            return gachaData.Chance4() <= 0;
        case Quality::Rare:
            return gachaData.Chance3() <= 0;
        default:
            return false;
    }
}

void DataGacha::OnPreload() {
    LoadDataTable("Gacha");
}

void DataGacha::OnLoad() {
    drGacha = RequireDataTable<DRGacha>("Gacha");
    dicGachaData.Clear();
    for (const DRGacha* row : drGacha->GetAllDataRows()) dicGachaData.Add(row->Id(), std::make_unique<GachaData>(row));
}

void DataGacha::OnUnload() {
    dicGachaData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRGacha>();
    drGacha = nullptr;
}

}  // namespace Quillo
