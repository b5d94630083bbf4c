// Loads content tables through the data-manager base, frame by frame, as preload does.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Loop.h"
#include "GameMain/Scripts/Data/Base/DataBase.h"

namespace TestSupport {

class TableRequester : public Quillo::DataBase {
public:
    explicit TableRequester(std::vector<std::string> names) : names_(std::move(names)) {}

protected:
    void OnPreload() override {
        for (const auto& name : names_) LoadDataTable(name);
    }

private:
    std::vector<std::string> names_;
};

// Requests the tables and runs frames until they have all arrived; false after maxFrames.
inline bool LoadTables(const std::vector<std::string>& names, int maxFrames = 600) {
    TableRequester requester(names);
    requester.Preload();
    for (int i = 0; i < maxFrames && !requester.IsPreloadReady(); ++i) Engine::Loop::Instance().Step(1.0f / 60.0f);
    if (!requester.IsPreloadReady()) return false;
    requester.Load();
    return true;
}

// Every table the profile and the daily tasks read.
inline const std::vector<std::string>& ProfileTableNames() {
    static const std::vector<std::string> names = {"Function", "Gacha",  "Card",      "CardLevel",      "Skill",
                                                   "SkillLevel", "SkillPassive", "Rune", "RuneTree", "Privilege",
                                                   "StarterPackage", "Task", "Level", "Wave"};
    return names;
}

}  // namespace TestSupport
