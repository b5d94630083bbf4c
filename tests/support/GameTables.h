// Loads static data managers over the content tables through the data-manager base, frame by frame,
// as preload does.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Loop.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Function/DataFunction.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"

namespace TestSupport {

// Preloads the managers, runs frames until every requested table has arrived, then loads them;
// false after maxFrames.
inline bool PreloadAndLoad(const std::vector<Quillo::DataBase*>& managers, int maxFrames) {
    const auto ready = [&] {
        return std::all_of(managers.begin(), managers.end(),
                           [](const Quillo::DataBase* m) { return m->IsPreloadReady(); });
    };
    for (auto* m : managers) m->Preload();
    for (int i = 0; i < maxFrames && !ready(); ++i) Engine::Loop::Instance().Step(1.0f / 60.0f);
    if (!ready()) return false;
    for (auto* m : managers) m->Load();
    return true;
}

// Registers the managers with the game entry's data component and loads them over the content
// tables; false without the component or after maxFrames.
template <class... M>
bool LoadDataManagers(int maxFrames = 600) {
    auto* data = Quillo::GameEntry::Data();
    if (!data) return false;
    std::vector<Quillo::DataBase*> managers{data->AddData<M>()...};
    for (auto* m : managers) m->Init();
    return PreloadAndLoad(managers, maxFrames);
}

// Every static data manager the profile reads.
inline bool LoadProfileDataManagers() {
    using namespace Quillo;
    return LoadDataManagers<DataFunction, DataGacha, DataCard, DataSkill, DataRune, DataPrivilege, DataStarterPackage,
                            DataLevel>();
}

}  // namespace TestSupport
