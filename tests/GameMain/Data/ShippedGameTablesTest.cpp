// The game's own tables, compiled by the build, loaded through every static data manager the way
// preload does, and checked for what the battle and the profile rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Extensions/DataManager/Data.h"
#include "Framework/ClassRegistry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Dialogue/DataDialogue.h"
#include "GameMain/Scripts/Data/Function/DataFunction.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Guide/DataGuide.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/PiggyBank/DataPiggyBank.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "support/GameEntryFixture.h"

using namespace Quillo;

namespace {

// The list drives both the registration test and the fixture, which walks it in this order for
// each phase. A manager missing here is neither checked for registration nor reachable through
// Get.
const char* const kManagers[] = {
    "Quillo.Data.DataLevel",     "Quillo.Data.DataUnit",      "Quillo.Data.DataSkill",
    "Quillo.Data.DataCard",      "Quillo.Data.DataGacha",     "Quillo.Data.DataRune",
    "Quillo.Data.DataShop",      "Quillo.Data.DataPrivilege", "Quillo.Data.DataStarterPackage",
    "Quillo.Data.DataPiggyBank", "Quillo.Data.DataFunction",  "Quillo.Data.DataGuide",
    "Quillo.Data.DataDialogue",
};

}  // namespace

// Looks every name up in the registry's list, creates an instance from it, and checks that the
// instance reports the same name, so a class registered under another manager's name fails here.
TEST(GameDataManagers, AreRegisteredAndListedUnderTheirNames) {
    RegisterGameClasses();
    const auto& names = DataManagerNames();
    for (const char* name : kManagers) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        auto created = GameFramework::ClassRegistry<GameFramework::Data>::Create(name);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(created, nullptr) << name;
        EXPECT_EQ(created->Name(), name);
    }
}

// Takes the listed managers through Init, Preload and Load over the shipped tables before each
// test. Tests reach a manager by type through Get and read what the load reported from log.
class ShippedGameTables : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        // The capture starts before any manager exists, so the messages of all three phases land
        // in it.
        log = std::make_unique<Engine::LogCapture>();
        RegisterGameClasses();
        for (const char* name : kManagers) {
            auto created = GameFramework::ClassRegistry<GameFramework::Data>::Create(name);
            // Ownership moves from the registry's pointer to the vector. The cast is unchecked, so
            // every name in kManagers has to belong to a class derived from DataBase.
            managers.emplace_back(static_cast<DataBase*>(created.release()));
        }
        // One loop per phase: no manager preloads before all are initialised, and none loads
        // before all report ready.
        for (auto& m : managers) m->Init();
        for (auto& m : managers) m->Preload();
        // Preloading finishes over several frames, so the loop pumps them. The limit of 600 turns
        // a table that never arrives into a failed assertion instead of an endless wait.
        for (int i = 0; i < 600 && !AllReady(); ++i) Frame();
        // A fatal failure in SetUp keeps the test body from running, so no test reads half-loaded
        // managers.
        ASSERT_TRUE(AllReady());
        for (auto& m : managers) m->Load();
    }
    bool AllReady() const {
        return std::all_of(managers.begin(), managers.end(), [](const auto& m) { return m->IsPreloadReady(); });
    }
    // Searches the managers for the first one of type T. The reference belongs to the fixture and
    // lives as long as the test. A missing manager throws, which the test framework reports as a
    // failure, so callers need no null check.
    template <class T>
    const T& Get() const {
        for (const auto& m : managers) {
            if (auto* t = dynamic_cast<const T*>(m.get())) return *t;
        }
        throw std::runtime_error("manager missing");
    }
    // Declared before managers and therefore destroyed after them, so the capture is still in
    // place while they are torn down.
    std::unique_ptr<Engine::LogCapture> log;
    std::vector<std::unique_ptr<DataBase>> managers;
};

TEST_F(ShippedGameTables, LoadWithoutAWarningOrError) {
    // Without this check an empty log would let the loop below pass without testing anything.
    ASSERT_FALSE(log->Entries().empty());  // the load reports each table
    for (const auto& e : log->Entries()) {
        EXPECT_NE(e.type, Engine::LogType::Warning) << e.message;
        EXPECT_NE(e.type, Engine::LogType::Error) << e.message;
    }
}

// Every battle of every mode finds its sides and a schedule whose positions name enemy units.
TEST_F(ShippedGameTables, EveryBattleHasItsLevelUnitsAndSchedule) {
    const auto& level = Get<DataLevel>();
    const auto& unit = Get<DataUnit>();
    // A fatal assertion inside the lambda leaves only the lambda, so one missing wave is reported
    // and the outer loops go on to the next battle. The text in what tells which battle failed.
    const auto checkSchedule = [&](const WaveData* wave, const std::vector<int>& enemyUnits, const std::string& what) {
        ASSERT_NE(wave, nullptr) << what;
        EXPECT_GT(wave->EnemyCount(), 0) << what;
        for (const TimeTroop& t : wave->SpawnConfig()) {
            for (auto [position, count] : t.troops) {
                // A position equal to the number of units is still valid: with three units, 3
                // passes and 4 fails.
                EXPECT_LE(position, static_cast<int>(enemyUnits.size())) << what;
            }
        }
        // Each listed unit must exist, whether or not the schedule spawns it.
        for (int id : enemyUnits) EXPECT_NE(unit.GetUnitData(id), nullptr) << what << " unit " << id;
    };
    for (int timeline = 1; timeline <= 8; ++timeline) {
        for (int age = 1; age <= 6; ++age) {
            const LevelData* l = level.GetLevelData(timeline, age);
            const std::string what = "timeline " + std::to_string(timeline) + " age " + std::to_string(age);
            ASSERT_NE(l, nullptr) << what;
            EXPECT_EQ(l->Units().size(), 3u) << what;
            EXPECT_EQ(l->UnitFood().size(), 3u) << what;
            // The schedule is found through the id stored in the level row, not through timeline
            // and age.
            checkSchedule(level.GetWaveData(l->WaveConfig()), l->Units(), what);
        }
    }
    // A figure of its own, not the 8 x 6 = 48 timeline and age pairs walked above.
    EXPECT_EQ(level.MaxLevel(), 42);
    for (int L = 1; L <= 100; ++L) {
        // The dungeon row needs its id worked out by DungeonRowId, while the wave look-up below
        // takes the plain level number.
        const DungeonIData* zombie = level.GetDungeonIData(DataLevel::DungeonRowId(L));
        ASSERT_NE(zombie, nullptr) << L;
        checkSchedule(level.GetDungeonIWaveData(L), zombie->EnemyUnits(), "zombie rush " + std::to_string(L));
        const DungeonIIData* legends = level.GetDungeonIIData(DataLevel::DungeonRowId(L));
        ASSERT_NE(legends, nullptr) << L;
        // A legends row holds no unit list here but names level rows by id. Both must exist, and
        // the enemy's one is dereferenced for its units just below.
        ASSERT_NE(level.GetLevelData(legends->EnermyAge()), nullptr) << L;
        ASSERT_NE(level.GetLevelData(legends->PlayerAge()), nullptr) << L;
        checkSchedule(level.GetDungeonIIWaveData(L), level.GetLevelData(legends->EnermyAge())->Units(),
                      "legends " + std::to_string(L));
    }
}

TEST_F(ShippedGameTables, EveryFeatureGateSkillShopEntryAndOfferExists) {
    const auto& function = Get<DataFunction>();
    // The ids must run from 1 to 58 without a gap.
    for (int id = 1; id <= 58; ++id) {
        const FunctionData* f = function.GetFunctionData(id);
        ASSERT_NE(f, nullptr) << id;
        // 0 marks a feature that never unlocks.
        EXPECT_GE(f->Type(), 0) << id;
        // BattleNum is the highest type accepted, so a check type added after it needs this bound
        // raised.
        EXPECT_LE(f->Type(), static_cast<int>(FunctionCheckType::BattleNum)) << id;
    }
    const auto& skill = Get<DataSkill>();
    for (int id = 1; id <= 8; ++id) {
        const SkillData* s = skill.GetSkillData(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_NE(skill.GetSkillLevelData(id, 1), nullptr) << id;
        // The passive row is reached through the type stored in the skill row, not through the
        // skill's own id.
        EXPECT_NE(skill.GetSkillPassiveData(s->PassiveType(), 1), nullptr) << id;
    }
    const auto& shop = Get<DataShop>();
    for (int id = 1; id <= 28; ++id) EXPECT_NE(shop.GetShopData(id), nullptr) << id;
    const auto& privilege = Get<DataPrivilege>();
    // Comparing the whole list also fails on an additional card or a changed order.
    EXPECT_EQ(privilege.GetAllDataKeys(), (std::vector<int>{1, 2}));
    for (const PrivilegeData* p : privilege.GetAllDataValues()) {
        // A malformed reward text parses to an empty reward, so a kind other than 0 shows the
        // shipped text was readable.
        EXPECT_NE(p->InstantReward().kind, 0) << p->Id();
        EXPECT_FALSE(p->DailyRewards().empty()) << p->Id();
        // Duration counts whole days, so a shipped time of less than 86400 seconds would give 0
        // and fail.
        EXPECT_GT(p->Duration(), 0) << p->Id();
    }
    const auto& starter = Get<DataStarterPackage>();
    EXPECT_EQ(starter.GetAllData().size(), 7u);
    // GetAllData returns the days that serve as look-up keys, so each one must lead back to its
    // row.
    for (int day : starter.GetAllData()) EXPECT_FALSE(starter.GetStarterPackageData(day)->Rewards().empty()) << day;
    const auto& card = Get<DataCard>();
    for (const auto& [id, c] : card.GetAllCardData()) EXPECT_TRUE(card.GetCardEffectValue(id, 1).has_value()) << id;
    EXPECT_NE(Get<DataGacha>().GetGachaData(1), nullptr);
    EXPECT_FALSE(Get<DataRune>().GetRuneTreeRootNode().empty());
    for (int group : {1, 2, 3, 4}) EXPECT_NE(Get<DataGuide>().GetGroup(group), nullptr) << group;
    EXPECT_FALSE(Get<DataPiggyBank>().GetAllData().empty());
    EXPECT_FALSE(Get<DataDialogue>().GetAllData().empty());
}
