// The card-draw levels.
#pragma once
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Card/Quality.h"
#include "GameMain/Scripts/Data/Gacha/GachaData.h"

namespace Quillo {

class DataGacha : public DataBase {
public:
    const GachaData* GetGachaData(int id) const { return dicGachaData.Find(id); }
    const RecordMap<GachaData>& GetAllData() const { return dicGachaData; }

    // Whether a drawn quality is the best this draw level can give: Legendary always; Epic
    // when no Legendary can come; Rare when no Epic can come (only the next quality is tested).
    static bool CheckGachaResultIsSSR(const GachaData& gachaData, Quality cardQuality);

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRGacha>* drGacha = nullptr;
    RecordMap<GachaData> dicGachaData;
};

}  // namespace Quillo
