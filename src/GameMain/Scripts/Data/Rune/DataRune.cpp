/*
 * Builds the rune records and the rune tree from two tables and answers questions about the tree's
 * links. OnPreload requests both tables and OnLoad turns their rows into records, so the queries
 * give empty lists before that. The links are stored in one direction, from a node to its
 * dependencies; the opposite direction is found by scanning.
 */
#include "GameMain/Scripts/Data/Rune/DataRune.h"

#include <algorithm>

namespace Quillo {

const std::vector<std::pair<EffectType, EnumRune>> DataRune::EffectType2Rune = {
    {EffectType::BaseHealth, EnumRune::BaseHealth},         {EffectType::UnitDamage, EnumRune::UnitDamage},
    {EffectType::UnitHealth, EnumRune::UnitHealth},         {EffectType::CoinsGained, EnumRune::Coins},
    {EffectType::FoodProduction, EnumRune::FoodProduction}, {EffectType::CriticalChance, EnumRune::CriticalChance},
    {EffectType::CriticalDamage, EnumRune::CriticalDamage}, {EffectType::BlockChance, EnumRune::BlockChance},
    {EffectType::AdBooster, EnumRune::AdBooster},           {EffectType::ExtraCoins, EnumRune::ExtraCoins},
    {EffectType::ExtraFood, EnumRune::ExtraFood},
};

const std::vector<EnumRune> DataRune::NoValueRune = {EnumRune::AutoCompleteBoss, EnumRune::AutoCompleteZombieRush,
                                                     EnumRune::TimelineSkip, EnumRune::BattleRest};

std::vector<int> DataRune::GetRuneTreeRootNode() const {
    std::vector<int> out;
    for (const auto& [id, node] : dicRuneTreeData) {
        // A root lists exactly one dependency, 0; a node with an empty list is not returned.
        if (node->IsRoot()) out.push_back(id);
    }
    return out;
}

// The nodes returned are those that depend on treeNodeId, not those it depends on: if node 5 lists
// {2, 3}, asking for 2 or for 3 gives 5. A node appears once even if it lists the id twice. Asking
// for 0 gives the roots, plus a node that lists 0 beside other ids.
std::vector<int> DataRune::GetParentNode(int treeNodeId) const {
    std::vector<int> out;
    for (const auto& [id, node] : dicRuneTreeData) {
        const auto& deps = node->RuneDependencies();
        if (std::find(deps.begin(), deps.end(), treeNodeId) != deps.end()) out.push_back(id);
    }
    return out;
}

void DataRune::OnPreload() {
    LoadDataTable("Rune");
    LoadDataTable("RuneTree");
}

void DataRune::OnLoad() {
    drRune = RequireDataTable<DRRune>("Rune");
    dicRuneData.Clear();
    for (const DRRune* row : drRune->GetAllDataRows()) dicRuneData.Add(row->Id(), std::make_unique<RuneData>(row));
    drRuneTree = RequireDataTable<DRRuneTree>("RuneTree");
    dicRuneTreeData.Clear();
    for (const DRRuneTree* row : drRuneTree->GetAllDataRows()) {
        dicRuneTreeData.Add(row->Id(), std::make_unique<RuneTreeData>(row));
    }
}

// The records hold raw row pointers, so they go before the tables. The table pointers are reset
// even when the component is already gone.
void DataRune::OnUnload() {
    dicRuneData.Clear();
    dicRuneTreeData.Clear();
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRRune>();
        component->DestroyDataTable<DRRuneTree>();
    }
    drRune = nullptr;
    drRuneTree = nullptr;
}

}  // namespace Quillo
