// The shop page over its authored layout and the shipped tables: the free ticket every three days
// with its countdown, the coin offers following every gem change, the video gems with their daily
// limit and markers, the not-ready banner, and the 64-bit coin amount of the offers.
#include <limits>

#include "Engine/Device.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Shop/ShopCoinNum.h"
#include "GameMain/Scripts/UI/UIShopCoinCell.h"
#include "GameMain/Scripts/UI/UIShopForm.h"
#include "GameMain/Scripts/UI/UIShopGemGift.h"
#include "GameMain/Scripts/UI/UIShopItemCell.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "Platform/DateTime.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

constexpr int64_t kSecond = 10000000LL;
constexpr int64_t kDay = 24 * 3600 * kSecond;

struct Step {
    int64_t from, to;
    bool first, last;
    bool operator==(const Step&) const = default;
};

class ShopFormTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Noon of a fixed day, in UTC, so local dates do not depend on the machine.
        Engine::Device::SetFixedUtcOffset(0);
        SetNow(Platform::DateTime(2026, 12, 28, 12, 0, 0).Ticks());
    }
    void TearDown() override {
        Engine::Device::SetUtcNowOverride(0);
        Engine::Device::ClearFixedUtcOffset();
        ScreensTest::TearDown();
    }
    void SetNow(int64_t ticks) {
        now = ticks;
        Engine::Device::SetUtcNowOverride(ticks);
    }
    UIShopForm* OpenShop() { return Open<UIShopForm>(EnumUIForm::UIShopForm); }
    Engine::Text* Label(UIShopForm* f, const char* name) {
        return f->gameObject()->GetComponent<UIBehavior>()->FindTextMeshProUGUI(name);
    }
    Engine::GameObject* Node(Engine::Component* c, const char* name) {
        return c->gameObject()->GetComponent<UIBehavior>()->FindGameObject(name);
    }
    int64_t now = 0;
};

TEST_F(ShopFormTest, ANewProfileClaimsTheFreeTicketAndWaitsExactlyThreeDaysAcrossARestart) {
    EventLog<AdTicketUIChangeEventArgs, Step> steps([](const AdTicketUIChangeEventArgs& e) {
        return Step{e.FromTicketCount(), e.ToTicketCount(), e.IsFirst(), e.IsLast()};
    });
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIShopItemCell* cell = shop->FreeTicketCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsFreeItem());
    EXPECT_FALSE(cell->Waiting());
    EXPECT_EQ(Label(shop, "ticketCount")->text(), "0");
    EXPECT_EQ(Label(shop, "price")->text(), "FREE");

    ASSERT_TRUE(Press(cell->BuyBtn()));
    EXPECT_EQ(player->userData.ticketSkipAd, 1);
    EXPECT_EQ(player->userData.ticksForFreeTicket, now + 3 * kDay);
    EXPECT_TRUE(cell->Waiting());
    EXPECT_FALSE(cell->BuyBtn()->IsInteractable());
    // The claim is saved at once.
    UserData saved;
    ASSERT_EQ(UserDataFile::Load(saved), Platform::SaveGame::LoadOutcome::Loaded);
    EXPECT_EQ(saved.ticksForFreeTicket, now + 3 * kDay);
    EXPECT_EQ(saved.ticketSkipAd, 1);

    // One second later the countdown reads the whole remaining time.
    SetNow(now + kSecond);
    Frames(70);
    EXPECT_EQ(cell->CountDown()->text(), "71h 59m 59s");
    // The single icon's arrival steps the counting copy once, then the static counter returns.
    Frames(150);
    EXPECT_EQ(steps.seen, (std::vector<Step>{{0, 0, true, false}, {0, 1, false, true}}));
    EXPECT_TRUE(Node(shop, "skipAdTicket")->activeSelf());
    EXPECT_FALSE(Node(shop, "skipAdTicketAnim")->activeSelf());
    EXPECT_EQ(Label(shop, "ticketCount")->text(), "1");

    // A tap while waiting does nothing.
    cell->OnBuyBtnClick();
    EXPECT_EQ(player->userData.ticketSkipAd, 1);

    // After a restart the profile holds the same due moment; exactly then the claim is open.
    player->userData.ticksForFreeTicket = 0;
    player->LoadData();
    EXPECT_EQ(player->userData.ticksForFreeTicket, now - kSecond + 3 * kDay);
    SetNow(player->userData.ticksForFreeTicket - kSecond);
    Frames(70);
    EXPECT_TRUE(cell->Waiting());
    EXPECT_EQ(cell->CountDown()->text(), "0h 0m 1s");
    SetNow(player->userData.ticksForFreeTicket);
    Frames(70);
    EXPECT_FALSE(cell->Waiting());
    EXPECT_TRUE(cell->BuyBtn()->IsInteractable());
    ASSERT_TRUE(Press(cell->BuyBtn()));
    EXPECT_EQ(player->userData.ticketSkipAd, 2);
}

TEST_F(ShopFormTest, TheCountdownTextShowsWholeHoursMinutesAndSeconds) {
    const std::pair<int64_t, const char*> cases[] = {
        {3 * kDay - kSecond, "71h 59m 59s"},
        {3 * kDay, "72h 0m 0s"},
        {100 * 3600 * kSecond + 61 * kSecond, "100h 1m 1s"},
        {59 * 60 * kSecond + 59 * kSecond, "0h 59m 59s"},
        {kSecond, "0h 0m 1s"},
        {1, "0h 0m 0s"},
        {0, "0s"},
    };
    for (auto [ticks, text] : cases) EXPECT_EQ(UIShopItemCell::GetTimeString(ticks), text) << ticks;
}

TEST_F(ShopFormTest, AnExchangeInOneCoinCellUpdatesEveryCellAlsoAfterReopening) {
    player->userData.gem = 350;
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIShopCoinCell* cells[3] = {shop->CoinCell(0), shop->CoinCell(1), shop->CoinCell(2)};
    for (auto* c : cells) ASSERT_NE(c, nullptr);
    EXPECT_EQ(cells[0]->NeedGemNum(), 50);
    EXPECT_EQ(cells[2]->NeedGemNum(), 1800);
    auto enabled = [&] {
        std::vector<bool> out;
        for (auto* c : cells) out.push_back(c->BuyBtn()->IsInteractable());
        return out;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(cells[2]->GemNumText()->color, (Engine::Color{1, 0, 0, 1}));

    const int64_t coins = cells[1]->CoinNum();
    EXPECT_GT(coins, cells[0]->CoinNum());
    ASSERT_TRUE(Press(cells[1]->BuyBtn()));
    Frames(2);
    EXPECT_EQ(player->userData.gem, 50);
    EXPECT_EQ(player->userData.coin, coins);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(cells[0]->GemNumText()->color, (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(cells[1]->GemNumText()->color, (Engine::Color{1, 0, 0, 1}));

    // A tap that still reaches a cell the player cannot pay shows the tips banner only.
    EventLog<TipsEventArgs, std::string> tips([](const TipsEventArgs& e) { return e.tipsText(); });
    cells[2]->OnBuyBtnClick();
    Frame();
    EXPECT_EQ(tips.seen, std::vector<std::string>{"Not enough gems"});
    EXPECT_EQ(player->userData.gem, 50);

    shop->Close(true);
    Frame();
    player->AddGem(2000, "Test", "Add", true, false);
    Frames(2);
    shop = OpenShop();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    player->AddGem(-1700, "Test", "Spend", true, false);
    Frames(2);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
}

TEST_F(ShopFormTest, TheVideoGemsAreTakenTwiceADayByTicketOrVideoAndCountAgainAfterMidnight) {
    player->userData.ticketSkipAd = 1;
    player->userData.gem = 10;
    EventLog<WatchAdSucceedEventArgs> watched;
    EventLog<GemUIChangeEventArgs, Step> gemSteps([](const GemUIChangeEventArgs& e) {
        return Step{e.FromGemCount(), e.ToGemCount(), e.IsFirst(), e.IsLast()};
    });
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    UIShopGemGift* gift = shop->GemGift();
    ASSERT_NE(gift, nullptr);
    auto* button = gift->gameObject()->GetComponent<UIBehavior>()->FindButton("buyBtn4");
    auto* price = gift->gameObject()->GetComponent<UIBehavior>()->FindTextMeshProUGUI("gem4Price");
    EXPECT_EQ(price->text(), "2/2");
    EXPECT_TRUE(Node(gift, "adTicket_icon")->activeSelf());
    EXPECT_FALSE(Node(gift, "ad_icon")->activeSelf());

    // The ticket path: one ticket spent, the gems at once, no counter steps.
    ASSERT_TRUE(Press(button));
    Frames(2);
    EXPECT_EQ(player->userData.ticketSkipAd, 0);
    EXPECT_EQ(player->userData.gem, 110);
    EXPECT_EQ(watched.Count(), 1u);
    EXPECT_EQ(price->text(), "1/2");
    EXPECT_FALSE(Node(gift, "adTicket_icon")->activeSelf());
    EXPECT_TRUE(Node(gift, "ad_icon")->activeSelf());
    EXPECT_TRUE(gemSteps.seen.empty());

    // A closed video grants nothing; an earned one 100 gems in steps of 7 over 15 icons.
    SetVideo(true, "closed");
    ASSERT_TRUE(Press(button));
    Frames(120);
    EXPECT_EQ(player->userData.gem, 110);
    EXPECT_EQ(price->text(), "1/2");
    SetVideo(true, "earned");
    ASSERT_TRUE(Press(button));
    Frames(300);
    EXPECT_EQ(player->userData.gem, 210);
    EXPECT_EQ(watched.Count(), 2u);
    ASSERT_EQ(gemSteps.seen.size(), 16u);
    EXPECT_EQ(gemSteps.seen.front(), (Step{110, 0, true, false}));
    for (size_t i = 1; i < 15; ++i)
        EXPECT_EQ(gemSteps.seen[i], (Step{110 + 7 * int64_t(i - 1), 110 + 7 * int64_t(i), false, false}));
    EXPECT_EQ(gemSteps.seen.back(), (Step{208, 210, false, true}));

    // The daily limit: 0/2, the button off, and a tap that still arrives is refused.
    EXPECT_EQ(price->text(), "0/2");
    EXPECT_FALSE(button->IsInteractable());
    player->userData.ticketSkipAd = 3;
    gift->OnClickViewADBtn();
    Frames(120);
    EXPECT_EQ(player->userData.gem, 210);
    EXPECT_EQ(player->userData.ticketSkipAd, 3);
    gift->RefreshUI();
    EXPECT_FALSE(Node(gift, "adTicket_icon")->activeSelf()) << "no grant left: the video marker shows";

    // Just after local midnight the day's count starts again.
    SetNow(Platform::DateTime(2026, 12, 29, 0, 0, 1).Ticks());
    Fire(DateChangedEventArgs::Create());
    Frame();
    EXPECT_EQ(price->text(), "2/2");
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(Node(gift, "adTicket_icon")->activeSelf());
}

TEST_F(ShopFormTest, TwoNotReadyAnswersWhileTheBannerRisesGiveOneRise) {
    SetVideo(false);
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* banner = Node(shop, "ad_not_ready_info");
    const Engine::Vector3 home = banner->transform()->position();
    auto* button = shop->GemGift()->gameObject()->GetComponent<UIBehavior>()->FindButton("buyBtn4");
    ASSERT_TRUE(Press(button));
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(shop->BannerAnimating());
    Frames(18);
    const float risen = banner->transform()->position().y;
    EXPECT_GT(risen, home.y);
    ASSERT_TRUE(Press(button));  // ignored: the banner keeps rising from where it was
    EXPECT_GT(banner->transform()->position().y, risen);
    Frames(40);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(shop->BannerAnimating());
    EXPECT_EQ(banner->transform()->position().y, home.y);
    EXPECT_EQ(player->GetTodayShopAdViewCount(EnumShop::AdGem100), 0);
    // The next answer rises again from the start.
    ASSERT_TRUE(Press(button));
    EXPECT_TRUE(shop->BannerAnimating());
}

TEST_F(ShopFormTest, CoinOffersAreSixtyFourBitAndSaturate) {
    const ShopData* row = GameEntry::Data()->GetData<DataShop>()->GetShopData(EnumShop::Gold300);
    ASSERT_NE(row, nullptr);
    // Where the 32-bit formula fits, both agree.
    for (auto [age, level, timeline] : {std::tuple{1, 0, 1}, {3, 7, 2}, {6, 20, 40}})
        EXPECT_EQ(GetShopCoinNum64(*row, age, level, timeline),
                  NumericalValueUtility::GetShopCoinNum(*row, age, level, timeline));
    // A late timeline passes 32 bits without wrapping, and far later saturates.
    EXPECT_GT(GetShopCoinNum64(*row, 6, 50, 700), int64_t{std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(GetShopCoinNum64(*row, 6, 50, 4000), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(GetShopCoinNum64(*row, 1, 0, 0), 0);
}

}  // namespace
