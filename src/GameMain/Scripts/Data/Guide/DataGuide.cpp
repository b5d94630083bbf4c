/*
 * Indexes the tutorial steps by id and by group, and remembers which group precedes each group.
 * The lookups by position build on each other: group list, then step id, then step record.
 * Positions are meaningful only after OnLoad has sorted the lists.
 */
#include "GameMain/Scripts/Data/Guide/DataGuide.h"

#include <algorithm>

namespace Quillo {

const std::vector<int>* DataGuide::GetGroup(int groupId) const {
    auto it = dicGroup.find(groupId);
    return it == dicGroup.end() ? nullptr : &it->second;
}

int DataGuide::GetGuideIdByGroupIndex(int groupId, int index) const {
    const std::vector<int>* group = GetGroup(groupId);
    // The size is cast to int so that the comparison with index stays signed.
    if (!group || index < 0 || index >= static_cast<int>(group->size())) return 0;
    return (*group)[static_cast<std::size_t>(index)];
}

const GuideData* DataGuide::GetGuideDataByGroupIndex(int groupId, int index) const {
    const int id = GetGuideIdByGroupIndex(groupId, index);
    // 0 means no step was found, so a step can be reached this way only if its id is above 0.
    return id > 0 ? GetGuideData(id) : nullptr;
}

int DataGuide::GetPrevGroup(int groupId) const {
    auto it = dicPrevGroup.find(groupId);
    return it == dicPrevGroup.end() ? -1 : it->second;
}

void DataGuide::OnPreload() {
    LoadDataTable("Guide");
}

void DataGuide::OnLoad() {
    drGuide = RequireDataTable<DRGuide>("DRGuide");
    dicGuideData.Clear();
    dicGroup.clear();
    dicPrevGroup.clear();
    for (const DRGuide* row : drGuide->GetAllDataRows()) {
        dicGuideData.Add(row->Id(), std::make_unique<GuideData>(row));
        dicGroup[row->Group()].push_back(row->Id());
        dicPrevGroup.try_emplace(row->Group(), row->PrevGroup());  // the group's first row decides
    }
    // The sort leaves dicPrevGroup alone: the predecessor comes from the first row in table order,
    // even if another row has a lower id.
    for (auto& [group, ids] : dicGroup) std::sort(ids.begin(), ids.end());
}

void DataGuide::OnUnload() {
    dicGuideData.Clear();
    dicGroup.clear();
    dicPrevGroup.clear();
    if (auto* component = GameEntry::DataTable()) component->DestroyDataTable<DRGuide>();
    drGuide = nullptr;
}

}  // namespace Quillo
