// The tutorial steps, grouped into guide groups that run their steps in ascending id.
#pragma once
#include <unordered_map>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Guide/GuideData.h"

namespace Quillo {

class DataGuide : public DataBase {
public:
    const GuideData* GetGuideData(int id) const { return dicGuideData.Find(id); }
    std::vector<int> GetAllData() const { return dicGuideData.Keys(); }
    // The group's step ids, ascending; null when the group has no steps.
    const std::vector<int>* GetGroup(int groupId) const;
    // The step id at index (from 0) of the group; 0 when the group is absent or index is out of range.
    int GetGuideIdByGroupIndex(int groupId, int index) const;
    const GuideData* GetGuideDataByGroupIndex(int groupId, int index) const;
    // The group that must be finished first (from the group's first row in the table); -1 when
    // the group is absent.
    int GetPrevGroup(int groupId) const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRGuide>* drGuide = nullptr;
    RecordMap<GuideData> dicGuideData;
    std::unordered_map<int, std::vector<int>> dicGroup;
    std::unordered_map<int, int> dicPrevGroup;
};

}  // namespace Quillo
