/*
 * Checks how asset names become paths and how the sprite, material, prefab and spine caches report
 * that their preloads are done. A load call only registers a request; the assets arrive while
 * frames run, and lookups return null until then. The caches are static and outlive a test, so the
 * fixture empties them before each one.
 */
#include <gtest/gtest.h>

#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "support/GameEntryFixture.h"

using namespace Quillo;

class LoadManageTest : public TestSupport::GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        // Paths left from an earlier test would still count towards readiness and break the check
        // that an empty cache is ready.
        SpriteLoadManage::Clear();
        MaterialLoadManage::Clear();
        PrefabLoadManage::Clear();
        SpineLoadManage::Clear();
    }
};

// The flag of the table and config paths picks the extension: true gives .bytes, false gives .txt.
TEST(AssetUtilityTest, PathPatterns) {
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Level", true), "Assets/GameMain/DataTables/Level.bytes");
    EXPECT_EQ(AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt");
    EXPECT_EQ(AssetUtility::GetSkeletonDataAsset("Unit/1_01_01/1_01_01_SkeletonData"),
              "Assets/GameMain/Res/Spine/Unit/1_01_01/1_01_01_SkeletonData.skel");
    EXPECT_EQ(AssetUtility::GetUIAtlasAsset("Base"), "Assets/GameMain/Res/Atlas/Base.spriteatlas");
    EXPECT_EQ(AssetUtility::GetPrefabAsset("BattleBg/bg_101"), "Assets/GameMain/Res/Prefab/BattleBg/bg_101.json");
    EXPECT_EQ(AssetUtility::GetSceneAsset("Main"), "Assets/GameMain/Scenes/Main/Main.scene");
}

TEST_F(LoadManageTest, ReadinessFollowsEveryRequestedPath) {
    EXPECT_TRUE(SpriteLoadManage::IsPreloadReady());  // nothing requested
    SpriteLoadManage::LoadDefaultAtlas();
    EXPECT_FALSE(SpriteLoadManage::IsPreloadReady());
    EXPECT_EQ(SpriteLoadManage::Sprite("Base", "base_1_01"), nullptr);  // not loaded yet
    // This directory yields no requests, so the prefab cache stays ready, unlike the sprite cache
    // above.
    PrefabLoadManage::LoadAllPrefabInDirectory("Elsewhere");
    EXPECT_TRUE(PrefabLoadManage::IsPreloadReady());
    MaterialLoadManage::LoadDefaultMaterial();
    SpineLoadManage::LoadDefaultSKData();
    PrefabLoadManage::LoadDefaultPrefab();
    // All four default sets are requested before this point, and three frames are enough to finish
    // them.
    Frames(3);
    EXPECT_TRUE(SpriteLoadManage::IsPreloadReady());
    EXPECT_TRUE(MaterialLoadManage::IsPreloadReady());
    EXPECT_TRUE(SpineLoadManage::IsPreloadReady());
    EXPECT_TRUE(PrefabLoadManage::IsPreloadReady());
    ASSERT_NE(SpriteLoadManage::Sprite("Icons", "icon_jinbi_xiao"), nullptr);
    // A null sprite does not by itself mean that loading is pending: here the atlas is loaded and
    // just lacks the name.
    EXPECT_EQ(SpriteLoadManage::Sprite("Icons", "no_such_sprite"), nullptr);
    auto sk = SpineLoadManage::Spine("Unit/1_01_01/1_01_01_SkeletonData");
    ASSERT_NE(sk, nullptr);
    ASSERT_NE(sk->FindAnimation("atk"), nullptr);
    EXPECT_EQ(sk->FindAnimation("atk")->events.at(0).name, "atk");
    EXPECT_NE(PrefabLoadManage::Prefab("BattleBg/bg_706"), nullptr);
    EXPECT_EQ(MaterialLoadManage::Material("UIGray")->shader, "UI/Gray");
}

// One path that fails holds back the readiness of the whole cache, yet the atlas requested beside
// it still loads and can be used. Code that waits for readiness would therefore keep waiting.
TEST_F(LoadManageTest, AMissingAssetKeepsItsCacheWaiting) {
    Engine::LogCapture logs;
    SpriteLoadManage::LoadAtlas("NoSuchAtlas");
    SpriteLoadManage::LoadAtlas("Icons");
    Frames(3);
    EXPECT_FALSE(SpriteLoadManage::IsPreloadReady());
    EXPECT_TRUE(logs.Contains("NoSuchAtlas"));
    EXPECT_NE(SpriteLoadManage::Sprite("Icons", "icon_jinbi_xiao"), nullptr);
}
