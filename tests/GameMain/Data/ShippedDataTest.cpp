// Every configured data manager over the shipped content: preloaded through the data component,
// ready after a few frames, then loaded; and every asset the AssetsPath table names exists.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Framework/Components/ResourceComponent.h"
#include "GameMain/Data/DataFixture.h"
#include "GameMain/Scripts/Data/AssetsPath/DataAssetsPath.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Scene/DataScene.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Task/DataTask.h"
#include "GameMain/Scripts/Data/UI/DataUI.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "Platform/LocalizationPackage.h"

namespace QuilloTest {
using namespace Quillo;

// Runs the managers on the real content in place of small fixture tables. The ids, texts and
// sprite names expected below are therefore values of that content, and a change to the content
// can require a change here.
class ShippedDataTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Set after the base SetUp, so that the shipped content is the root in force when a test
        // starts its managers.
        Engine::Device::SetContentRoot(QUILLO_CONTENT_DIR);
    }
};

TEST_F(ShippedDataTest, EveryConfiguredManagerIsReadyThenLoads) {
    // Capturing begins before the managers start, so messages from starting, preloading and
    // loading all count.
    Engine::LogCapture logs;
    Start(DataManagerNames());
    // The counts must match first, because the loop below pairs managers and names by index.
    ASSERT_EQ(GameEntry::Data()->DataCount(), static_cast<int>(DataManagerNames().size()));
    const auto managers = Managers();
    for (std::size_t i = 0; i < managers.size(); ++i) {
        // Stops the test on a null manager, since the next check reads its name.
        ASSERT_NE(managers[i], nullptr) << DataManagerNames()[i] << " is not a data manager";
        EXPECT_EQ(managers[i]->Name(), DataManagerNames()[i]);  // registry order is the configured order
    }
    ASSERT_TRUE(PreloadAll(20));
    // Checked between preload and load, so a table that failed to load is reported here and not as
    // a join error later.
    EXPECT_FALSE(logs.Contains("can not be loaded"));
    ASSERT_NO_THROW(GameEntry::Data()->LoadAllData());
    // A group with a missing pool row falls back to default settings and throws nothing, so the
    // check above cannot notice it. The log is the only sign that a shipped group names a pool row
    // that is not there.
    EXPECT_FALSE(logs.Contains("Can not find PoolParam id"));

    const SceneData* main = GameEntry::Data()->GetData<DataScene>()->GetSceneData(2);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->AssetPath(), "Assets/GameMain/Scenes/Main/Main.scene");
    EXPECT_FALSE(GameEntry::Data()->GetData<DataUI>()->GetAllUIGroupData().empty());

    for (const DRAssetsPath* row : GameEntry::Data()->GetData<DataAssetsPath>()->GetAllAssetsPathDataRaw()) {
        // A missing file does not end the loop, so one run lists every bad row with its id and
        // path.
        EXPECT_TRUE(GameEntry::Resource()->HasAsset(row->AssetPath())) << row->Id() << " " << row->AssetPath();
    }

    // The form, sound and entity operations read these managers.
    auto fly = ResourceRecordLookup::UIForm(128);
    ASSERT_TRUE(fly.has_value());
    EXPECT_TRUE(fly->AllowMultiInstance);
    EXPECT_FALSE(ResourceRecordLookup::UIForm(102)->AllowMultiInstance);
    EXPECT_FALSE(ResourceRecordLookup::UIForm(99).has_value());
    auto tap = ResourceRecordLookup::Sound(214);
    ASSERT_TRUE(tap.has_value());
    EXPECT_FALSE(tap->SoundGroupName.empty());
    EXPECT_TRUE(ResourceRecordLookup::Entity(210102).has_value());
}

}  // namespace QuilloTest

namespace QuilloTest {

// Every table a manager can request is built; Attribute and Booster have row classes but no requester.
TEST_F(ShippedDataTest, TheBuildWritesEveryRequestedTable) {
    // No managers are started: the test only asks whether the table files exist and reads none of
    // them.
    Start({});
    int tables = 0;
    // Walks the registered row types, so a newly registered table is checked without being named
    // here.
    for (const auto& type : Quillo::DataRowTypes()) {
        if (type.TableName == "Attribute" || type.TableName == "Booster") continue;
        ++tables;
        EXPECT_TRUE(GameEntry::Resource()->HasAsset(AssetUtility::GetDataTableAsset(type.TableName, true)))
            << type.TableName;
    }
    // Guards the loop itself: with an empty or shortened type list it would pass while checking
    // little. Adding a table that managers request means raising this number; the two skipped
    // types are not counted.
    EXPECT_EQ(tables, 33);
}

}  // namespace QuilloTest

namespace QuilloTest {

// Table words are read from the localization package in the current language, never as raw keys
// or the framework dictionary's "<NoKey>" marks.
TEST_F(ShippedDataTest, TaskTextsAndTheNotReadyBannerComeFromTheLocalizationPackage) {
    Start(DataManagerNames());
    ASSERT_TRUE(PreloadAll(20));
    ASSERT_NO_THROW(GameEntry::Data()->LoadAllData());
    using Platform::LocalizationPackage;
    using Platform::PackageLanguage;
    // One language with the texts expected in it. The {0} in the task text stays as it is, because
    // the description is returned with its placeholder unfilled.
    struct Case {
        PackageLanguage language;
        const char* task1;
        const char* notReady;
    };
    for (const Case& c : {Case{PackageLanguage::English, "Collect coins in battle {0}",
                               "The video is not ready yet. Please try again later."},
                          Case{PackageLanguage::Portuguese, "Colete moedas em batalha {0}",
                               "O vídeo ainda não está pronto. Tente novamente mais tarde."}}) {
        // The language changes after the tables are loaded, and nothing is loaded again. The same
        // task records must then give the Portuguese text, so a description stored once at load
        // time would fail the second case.
        LocalizationPackage::SetCurrentLanguage(c.language);
        const auto& tasks = GameEntry::Data()->GetData<DataTask>()->GetAllTaskData();
        // Must stop the test if task 1 is absent, since the next line reads through the pointer.
        ASSERT_NE(tasks.Find(1), nullptr);
        EXPECT_EQ(tasks.Find(1)->Desc(), c.task1);
        // A text with no translation could show its key, so no description in the table may
        // contain the key prefix. The id in the message tells which task is at fault.
        for (const auto& [id, task] : tasks) EXPECT_EQ(task.Desc().find("Task_Desc_"), std::string::npos) << id;
        EXPECT_EQ(LocalizationPackage::GetText("UIShopForm_ad_not_ready_info_ad_not_ready_text"), c.notReady);
    }
    // The current language is shared by the whole process, so it is put back for the tests that
    // run after this one.
    LocalizationPackage::SetCurrentLanguage(PackageLanguage::English);
}

}  // namespace QuilloTest

namespace QuilloTest {

TEST_F(ShippedDataTest, ShopRowsCarryTheirProductIdsAndTheUiTableKnowsEveryFormId) {
    Start(DataManagerNames());
    ASSERT_TRUE(PreloadAll(20));
    ASSERT_NO_THROW(GameEntry::Data()->LoadAllData());
    const auto* shop = GameEntry::Data()->GetData<DataShop>();
    // Row 13 is tested for null before its product id is read.
    ASSERT_NE(shop->GetShopData(13), nullptr);
    EXPECT_EQ(shop->GetShopData(13)->ProductId(), "");  // the free ticket row
    EXPECT_EQ(shop->GetShopData(2)->ProductId(), "quillo.gem_1000");
    EXPECT_EQ(shop->GetShopData(2)->PriceShow(), "$0.99");
    const auto* ui = GameEntry::Data()->GetData<DataUI>();
    // Looks the form up by its enum value, so the enum and the table must agree on the id. The
    // check below also pins the number to 131: renumbering both together would still fail.
    ASSERT_NE(ui->GetUIData(static_cast<int>(EnumUIForm::UIShopSpeedGiftBoughtForm)), nullptr);
    EXPECT_EQ(static_cast<int>(EnumUIForm::UIShopSpeedGiftBoughtForm), 131);
}

}  // namespace QuilloTest

namespace QuilloTest {

// The sprite-name functions over the shipped atlases: each quality or offer names its own sprite.
TEST_F(ShippedDataTest, QualityAndOfferSpritesAreTheNamedOnes) {
    Start(DataManagerNames());
    SpriteLoadManage::LoadDefaultAtlas();
    // Atlases become ready over several frames, so frames are run until they are, with 40 as the
    // limit. Without the limit, an atlas that never arrives would hang the test.
    for (int i = 0; i < 40 && !SpriteLoadManage::IsPreloadReady(); ++i) Frame();
    // Stops here if the atlases are not ready, so that the sprite checks below do not run on
    // missing sprites.
    ASSERT_TRUE(SpriteLoadManage::IsPreloadReady());
    // Gives the atlas and sprite name as one text, or the word null when there is no sprite, so a
    // missing sprite shows as a readable mismatch and is not read through a null pointer.
    auto name = [](const Engine::Sprite* s) { return s ? s->atlas + "/" + s->name : std::string("null"); };
    // Qualities 1 to 4 each have their own background. Quality 99 does not exist and gets the same
    // sprite as quality 1.
    const std::vector<std::string> bg = {name(DataCard::CardQualityBg(1)), name(DataCard::CardQualityBg(2)),
                                         name(DataCard::CardQualityBg(3)), name(DataCard::CardQualityBg(4)),
                                         name(DataCard::CardQualityBg(99))};
    EXPECT_EQ(bg, (std::vector<std::string>{"Card/kp_baikuang", "Card/kp_lankuang", "Card/kp_zikuang",
                                            "Card/kp_huangkuang", "Card/kp_baikuang"}));
    const std::vector<std::string> light = {
        name(DataCard::CardQualityBgLight(1)), name(DataCard::CardQualityBgLight(2)),
        name(DataCard::CardQualityBgLight(3)), name(DataCard::CardQualityBgLight(4))};
    EXPECT_EQ(light, (std::vector<std::string>{"Card/kp_huangkuang_bian", "Card/kp_lankuang_bian",
                                               "Card/kp_zikuang_bian", "Card/kp_huangkuang_bian"}));
    // The number at the end of each expected name equals the quality, so an index off by one would
    // show.
    const std::vector<std::string> item = {name(DataCard::CardQualityBgItem(1)), name(DataCard::CardQualityBgItem(2)),
                                           name(DataCard::CardQualityBgItem(3)), name(DataCard::CardQualityBgItem(4))};
    EXPECT_EQ(item, (std::vector<std::string>{
                        "SevenDaysLogin/ui_meiriqiandao_jiangli_1", "SevenDaysLogin/ui_meiriqiandao_jiangli_2",
                        "SevenDaysLogin/ui_meiriqiandao_jiangli_3", "SevenDaysLogin/ui_meiriqiandao_jiangli_4"}));
    EXPECT_EQ(name(DataShop::GetShopCoinIcon(EnumShop::Gold50)), "Optimize1104/icon_newcoin_001");
    EXPECT_EQ(name(DataShop::GetShopCoinIcon(EnumShop::Gold300)), "Optimize1104/icon_newcoin_002");
    EXPECT_EQ(name(DataShop::GetShopCoinIcon(EnumShop::Gold1800)), "Optimize1104/icon_newcoin_003");
    struct Item {
        int id;
        const char* sprite;
    };
    // Item ids are cast to the enum, and each of 1001 to 1007 must give its own sprite from the
    // Icons atlas. The sprites do not follow the id order, so each pair is written out; the id in
    // the message shows which one failed.
    for (const Item& i : {Item{1001, "icon_baoshi_xiao"}, Item{1002, "icon_jinbi_xiao"}, Item{1003, "icon_lanping"},
                          Item{1004, "dljm_lvyaoshi"}, Item{1005, "icon_guanggaoquan_xiao"},
                          Item{1006, "icon_hongping"}, Item{1007, "dljm_hongyaoshi"}})
        EXPECT_EQ(name(DataShop::GetItemIcon(static_cast<EnumItem>(i.id))), std::string("Icons/") + i.sprite) << i.id;
    // The loaded atlases are held in static state, so they are released here and do not carry over
    // into later tests.
    SpriteLoadManage::Clear();
}

}  // namespace QuilloTest
