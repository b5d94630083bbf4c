// The resource data managers on small fixture tables: joins, shared group records, groups only
// where referenced, the failure texts, and the fallback pool settings of a missing PoolParam row.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "GameMain/Data/DataFixture.h"
#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Entity/DataEntity.h"
#include "GameMain/Scripts/Data/Item/DataItem.h"
#include "GameMain/Scripts/Data/PoolParam/DataPoolParam.h"
#include "GameMain/Scripts/Data/Scene/DataScene.h"
#include "GameMain/Scripts/Data/Setting/DataSetting.h"
#include "GameMain/Scripts/Data/Sound/DataSound.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"

namespace QuilloTest {
using namespace Quillo;

// Holds the tables that the tests share; Sound is left to each test because its rows decide which
// join succeeds or fails. A test writes its own tables first, then starts the managers, preloads,
// and loads. Records are joined by id, so changing an id in one table here means following it
// through the others.
class ResourceDataTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Each row starts with an empty column, followed by the id. The other tables refer to
        // these ids: the scene uses 1, the form 2, the units 3, the sounds 4 and the coin 5.
        WriteTable(
            "AssetsPath",
            {"\t1\tscene\tAssets/GameMain/Scenes/Main/Main.scene\t0", "\t2\tform\tAssets/GameMain/UI/UIForms/A.json\t0",
             "\t3\tunit\tAssets/GameMain/Entities/U.json\t0", "\t4\tsound\tAssets/GameMain/Sounds/s.wav\t0",
             "\t5\tcoin\tAssets/GameMain/Res/Prefab/Coin.json\t0"});
        // The only pool row: release interval 30 and capacity 8, which the join test reads back
        // through an entity's group.
        WriteTable("PoolParam", {"\t1\tunits\tUnit\t30\t8\t40\t2"});
        WriteTable("Scene", {"\t1\tmain\tMain\t1\tProcedureMain"});
        // The last two columns are the asset id and the group id. Units 10 and 11 share group 2
        // and unit 12 uses group 1, so group 2 is met first although its id is higher.
        WriteTable("Entity", {"\t10\t\tUnitA\t3\t2", "\t11\t\tUnitB\t3\t2", "\t12\t\tUnitC\t3\t1"});
        // Group 1 names a PoolParam row that does not exist.
        WriteTable("EntityGroup", {"\t1\t\tBullets\t99", "\t2\t\tUnits\t1", "\t3\t\tUnused\t1"});
        WriteTable("Item", {"\t1\t\tCoin\t5\t2"});
        // No item refers to group 1, so only Coins may get a record.
        WriteTable("ItemGroup", {"\t1\t\tNobody\t1", "\t2\t\tCoins\t1"});
        // Asset 2, group 2, then the two flags. TRUE and false differ in case, and both spellings
        // must be read.
        WriteTable("UIForm", {"\t100\t\tFormA\t2\t2\tTRUE\tfalse"});
        WriteTable("UIGroup", {"\t1\t\tDefault\t0", "\t2\t\tPopup\t10"});
        WriteTable("SoundGroup", {"\t1\t\tMusic\t1\tfalse\tfalse\t0.5", "\t2\t\tSFX\t4\ttrue\tfalse\t1"});
        WriteTable("SoundPlayParam", {"\t1\t\t0\tfalse\ttrue\t0\t1\t0\t1\t0\t0\t100\t1"});
    }
    // The resource managers head the configured list; the game's table managers follow them.
    void StartResourceManagers() {
        const auto& all = DataManagerNames();
        // Takes the first eight names by position. Moving a resource manager further down the
        // configured list, or putting another manager among them, changes what these tests start.
        Start({all.begin(), all.begin() + 8});
    }
    template <class T>
    T* Get() {
        return GameEntry::Data()->GetData<T>();
    }
};

TEST_F(ResourceDataTest, JoinedRecordsShareTheirGroupsAndFallBackOnAMissingPool) {
    // Both sounds use asset 4 and play setting 1 but different groups, which lets the test tell a
    // shared play setting from separate group records.
    WriteTable("Sound", {"\t1\t\tbgm\t4\t1\t1", "\t2\t\thit\t4\t2\t1"});
    StartResourceManagers();
    ASSERT_TRUE(PreloadAll());
    // Capturing starts after the preload, so the pool message found later must come from the load
    // step.
    Engine::LogCapture logs;
    GameEntry::Data()->LoadAllData();

    EXPECT_EQ(Get<DataAssetsPath>()->GetAssetsPathByAssetsId(3), "Assets/GameMain/Entities/U.json");
    EXPECT_EQ(Get<DataAssetsPath>()->GetAllAssetsPathDataRaw().size(), 5u);
    // This compares pointers: the manager hands out the data table component's own table, not a
    // copy.
    EXPECT_EQ(Get<DataAssetsPath>()->GetAssetsPathDataTable(), GameEntry::DataTable()->GetDataTable<DRAssetsPath>());

    const SceneData* scene = Get<DataScene>()->GetSceneData(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->AssetPath(), "Assets/GameMain/Scenes/Main/Main.scene");
    EXPECT_EQ(scene->Procedure(), "ProcedureMain");
    // An unknown scene id gives null. An unknown asset id throws instead, as the next test shows.
    EXPECT_EQ(Get<DataScene>()->GetSceneData(2), nullptr);

    auto* entities = Get<DataEntity>();
    const EntityAssetData* a = entities->GetEntityData(10);
    const EntityAssetData* b = entities->GetEntityData(11);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->EntityGroupData(), b->EntityGroupData());  // one record per group
    EXPECT_EQ(a->AssetPath(), "Assets/GameMain/Entities/U.json");
    EXPECT_EQ(a->Name(), "UnitA");
    // The value 8 is reached in three joins: unit 10 to group 2, group 2 to pool row 1.
    EXPECT_EQ(a->EntityGroupData()->PoolParamData()->InstanceCapacity(), 8);
    EXPECT_FLOAT_EQ(a->EntityGroupData()->PoolParamData()->InstanceAutoReleaseInterval(), 30.0f);
    // Groups in the order of first reference; the unused group gets no record.
    auto groups = entities->GetAllEntityGroupData();
    // Unit 10 brings in group 2 and unit 12 brings in group 1, hence Units before Bullets.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Name(), "Units");
    EXPECT_EQ(groups[1]->Name(), "Bullets");
    EXPECT_EQ(entities->GetEntityGroupData(3), nullptr);
    // The group whose PoolParam row is missing still has usable pool settings.
    const PoolParamData* fallback = groups[1]->PoolParamData();
    ASSERT_NE(fallback, nullptr);
    // A missing pool row does not stop the load. The group gets settings that report having no row
    // and answer with the default capacity, and the log names both the id and the group.
    EXPECT_FALSE(fallback->HasRow());
    EXPECT_EQ(fallback->InstanceCapacity(), PoolParamData::DefaultInstanceCapacity);
    EXPECT_TRUE(logs.Contains("Can not find PoolParam id 99 of EntityGroup 'Bullets'"));

    auto itemGroups = Get<DataItem>()->GetAllItemGroupData();
    ASSERT_EQ(itemGroups.size(), 1u);
    EXPECT_EQ(itemGroups[0]->Name(), "Coins");
    EXPECT_EQ(Get<DataItem>()->GetItemData(1)->AssetPath(), "Assets/GameMain/Res/Prefab/Coin.json");

    const UIData* form = Get<DataUI>()->GetUIData(100);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIGroupData()->Name(), "Popup");
    EXPECT_EQ(form->UIGroupData()->Depth(), 10);
    EXPECT_TRUE(form->AllowMultiInstance());
    EXPECT_FALSE(form->PauseCoveredUIForm());
    // The table has two groups, but the only form uses Popup.
    EXPECT_EQ(Get<DataUI>()->GetAllUIGroupData().size(), 1u);

    auto* sounds = Get<DataSound>();
    EXPECT_EQ(sounds->GetSoundDataBySoundId(3), nullptr);
    EXPECT_EQ(sounds->GetSoundGroupDataBySoundId(3), nullptr);
    ASSERT_NE(sounds->GetSoundDataBySoundId(2), nullptr);
    EXPECT_EQ(sounds->GetSoundDataBySoundId(2)->id(), 2);
    EXPECT_EQ(sounds->GetSoundGroupDataBySoundId(2)->Name(), "SFX");
    EXPECT_TRUE(sounds->GetSoundPlayParamDataBySoundId(1)->Loop());
    // Equal pointers: both sounds refer to one play setting record.
    EXPECT_EQ(sounds->GetSoundDataBySoundId(1)->SoundPlayParam(), sounds->GetSoundDataBySoundId(2)->SoundPlayParam());
    EXPECT_EQ(sounds->GetAllSoundGroupData().size(), 2u);
    EXPECT_EQ(sounds->GetAllSoundPlayParamData().size(), 1u);

    EXPECT_NE(Get<DataSetting>(), nullptr);
    EXPECT_EQ(Get<DataPoolParam>()->GetAllPoolParamData().size(), 1u);
}

TEST_F(ResourceDataTest, LookUpAndJoinFailuresNameWhatIsMissing) {
    // Row 2 names a play setting 7 that has no row; row 1 is in before the failure.
    WriteTable("Sound", {"\t1\t\tbgm\t4\t1\t1", "\t2\t\thit\t4\t2\t7"});
    StartResourceManagers();
    ASSERT_TRUE(PreloadAll());
    auto* data = GameEntry::Data();
    // Everything except the sound manager is loaded first, so its joins find their asset paths and
    // the missing play setting is the only thing left to fail.
    for (auto* m : Managers()) {
        if (dynamic_cast<DataSound*>(m)) continue;
        m->Load();
    }
    try {
        Get<DataSound>()->Load();
        FAIL() << "no exception";
    } catch (const GameFramework::GameFrameworkException& e) {
        // Row 2 has a valid asset and group, so the play setting is what stops it. The text is
        // compared exactly, with the space before the colon.
        EXPECT_STREQ(e.what(), "Can not find SoundPlayParam id :7");
    }
    // Rows are added one at a time and a failure does not undo earlier ones: sound 1 stays and
    // sound 2 is absent.
    EXPECT_NE(Get<DataSound>()->GetSoundDataBySoundId(1), nullptr);
    EXPECT_EQ(Get<DataSound>()->GetSoundDataBySoundId(2), nullptr);

    try {
        data->GetData<DataAssetsPath>()->GetAssetsPathByAssetsId(404);
        FAIL() << "no exception";
    } catch (const GameFramework::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Can not find assetId 404 from data table AssetsPath");
    }
}

TEST_F(ResourceDataTest, AMissingGroupRowOrAssetStopsTheLoadAtThatRow) {
    WriteTable("Sound", {"\t1\t\tbgm\t4\t1\t1"});
    // Row 10 is complete and row 11 names group 8, which has no row.
    WriteTable("Entity", {"\t10\t\tUnitA\t3\t2", "\t11\t\tGhost\t3\t8"});
    WriteTable("UIForm", {"\t100\t\tFormA\t2\t77\tTRUE\tfalse"});
    StartResourceManagers();
    ASSERT_TRUE(PreloadAll());
    // Asset paths must be in place before the loads below, or unit 10 would already fail on its
    // asset and hide the missing group.
    Get<DataAssetsPath>()->Load();
    Get<DataPoolParam>()->Load();
    // Returns the text of the framework exception, or a fixed text if nothing is thrown, so a load
    // that wrongly succeeds fails the comparison with a readable message.
    const auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const GameFramework::GameFrameworkException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { Get<DataEntity>()->Load(); }), "Can not find EntityGroup id :8");
    EXPECT_NE(Get<DataEntity>()->GetEntityData(10), nullptr);
    EXPECT_EQ(message([&] { Get<DataUI>()->Load(); }), "Can not find assetId 77 from data table AssetsPath");
    // The form's group record was made before its asset failed.
    EXPECT_NE(Get<DataUI>()->GetUIGroupData(2), nullptr);
}

TEST_F(ResourceDataTest, TablesAreCheckedBeforeAnyRecordIsBuilt) {
    WriteTable("Sound", {"\t1\t\tbgm\t4\t1\t1"});
    StartResourceManagers();
    ASSERT_TRUE(PreloadAll());
    // The table is removed after the preload has built it, so the preload still succeeds and only
    // the load meets the gap.
    GameEntry::DataTable()->DestroyDataTable<DRSoundPlayParam>();
    Get<DataAssetsPath>()->Load();
    try {
        Get<DataSound>()->Load();
        FAIL() << "no exception";
    } catch (const GameFramework::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "Can not get data table SoundPlayParam");
    }
    // Sound row 1 is valid up to its play setting, yet nothing was built. A missing table stops
    // the load before the first row, while a missing row leaves the earlier records behind.
    EXPECT_TRUE(Get<DataSound>()->GetAllSoundData().empty());
}

}  // namespace QuilloTest
