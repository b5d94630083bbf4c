/*
 * Keeps a record per draw level and judges whether a drawn quality is the top one for its level.
 * Loading also cross-checks the draw levels against the cards and logs each mismatch without
 * stopping.
 */
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"

namespace Quillo {

bool DataGacha::CheckGachaResultIsSSR(const GachaData& gachaData, Quality cardQuality) {
    switch (cardQuality) {
        case Quality::Legendary:
            return true;
        case Quality::Epic:
            // An Epic counts as best with a Legendary chance of 0, but not with one of 0.01.
            return gachaData.Chance4() <= 0;
        case Quality::Rare:
            return gachaData.Chance3() <= 0;
        // Common is never reported as best, even if the other three chances are 0.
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
    // The cards load first; a level that could roll a quality without cards is a content error.
    auto* data = GameEntry::Data();
    // The check walks this object's own map, so it has to follow the loop that fills it; without
    // card data it is skipped.
    if (data && data->HasData<DataCard>())
        for (const auto& error : ImproveRules::CheckCardDrawContent(*this, *data->GetData<DataCard>()))
            Engine::Debug::LogError("Content error: " + error);
}

void DataGacha::OnUnload() {
    dicGachaData.Clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRGacha>();
    drGacha = nullptr;
}

}  // namespace Quillo
