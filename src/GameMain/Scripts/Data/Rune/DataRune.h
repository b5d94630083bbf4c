// The runes and the rune tree.
#pragma once
#include <utility>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Data/Rune/EnumRune.h"
#include "GameMain/Scripts/Data/Rune/RuneData.h"
#include "GameMain/Scripts/Data/Rune/RuneTreeData.h"

namespace Quillo {

class DataRune : public DataBase {
public:
    // Every effect type's rune of the same name (CoinsGained's is Coins), in this order.
    static const std::vector<std::pair<EffectType, EnumRune>> EffectType2Rune;
    // The runes that act by being bought at all and have no per-level value.
    static const std::vector<EnumRune> NoValueRune;

    const RuneData* GetRuneData(int id) const { return dicRuneData.Find(id); }
    const RuneTreeData* GetRuneTreeData(int id) const { return dicRuneTreeData.Find(id); }
    const RecordMap<RuneTreeData>& GetAllRuneTree() const { return dicRuneTreeData; }
    // The ids of the root nodes, in table order.
    std::vector<int> GetRuneTreeRootNode() const;
    // The ids of every node whose dependencies contain treeNodeId, in table order.
    std::vector<int> GetParentNode(int treeNodeId) const;

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRRune>* drRune = nullptr;
    RecordMap<RuneData> dicRuneData;
    GameFramework::DataTable<DRRuneTree>* drRuneTree = nullptr;
    RecordMap<RuneTreeData> dicRuneTreeData;
};

}  // namespace Quillo
