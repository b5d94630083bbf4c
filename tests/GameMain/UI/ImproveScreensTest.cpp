// The improve page and its popups over the shipped tables and the authored layouts: draws per
// currency with their exact deltas and save, the quality roll, the staged reveals on a chosen
// clock, card and skill upgrades, equipping, ascension, the rune tree and its reset.
#include <nlohmann/json.hpp>

#include "Engine/Tween/Tween.h"
#include "Framework/AtomicFile.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/UI/UICardCell.h"
#include "GameMain/Scripts/UI/UICardForms.h"
#include "GameMain/Scripts/UI/UIImproveForm.h"
#include "GameMain/Scripts/UI/UIRuneCell.h"
#include "GameMain/Scripts/UI/UIRuneForms.h"
#include "GameMain/Scripts/UI/UISkillCell.h"
#include "GameMain/Scripts/UI/UISkillForms.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Drives the improve page and its popups by pressing their real buttons, then compares the
// player's data, the widgets and the save file. SetUp raises the age and fills the rune tree so
// that all three tabs can be used. Tests write the starting amounts straight into the player's
// data and then open or refresh a form, because a form already on screen does not follow such
// direct writes. Where the rules must hold without the buttons, the tests call ImproveRules or a
// click handler directly.
class ImproveTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto& u = player->userData;
        u.NewestEnemyAge = 6;  // skills and runes open
        // Fills the tree only when it is empty, so nodes that already exist keep their state.
        if (u.RuneTreeNodes.Count() == 0) player->InitRuneTree();
        u.GuideInfo[GuideStep::SummonCard] = true;
        data = Quillo::GameEntry::Data();
    }
    // A null form, a path that leads nowhere and a node without the component all give null, so a
    // test can assert once on the result.
    template <class T>
    T* At(Engine::Component* form, const std::string& path) {
        auto* t = form ? form->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Like At, but returns the node itself, for checks on whether it is active.
    Engine::GameObject* Obj(Engine::Component* form, const std::string& path) {
        auto* t = form ? form->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    UIImproveForm* OpenPage() { return Open<UIImproveForm>(EnumUIForm::UIImproveForm); }
    // Wraps an id in a pooled variable, which is how the detail popups receive the card, skill or
    // rune node to show.
    GameFramework::VarInt32* Boxed(int v) {
        auto* b = GameFramework::ReferencePool::Acquire<GameFramework::VarInt32>();
        b->SetValue(v);
        return b;
    }
    // Reads the file on disk, so a check on it proves that the change was saved and not just made
    // in memory. Without a file the result is a null JSON value, on which value() throws, so a
    // missing save fails the test.
    nlohmann::json Saved() {
        auto text = GameFramework::AtomicFile::ReadAll((dir / "player.es3").string());
        if (!text) return {};
        return nlohmann::json::parse(*text).value("userData", nlohmann::json{});
    }
    template <class T>
    T* Manager() {
        return data->GetData<T>();
    }
    GameFramework::DataComponent* data = nullptr;
};

TEST_F(ImproveTest, CardDrawsSpendTheirPriceOnceAndSaveAtOnce) {
    struct Case {
        int32_t gem;
        bool singleOn, tenOn;
    };
    // Amounts around the two prices: 99 is one short of a single draw, 100 pays for one, and 950
    // pays for ten. The gems are set before the page opens, since the buttons take their state
    // from them then.
    for (const Case& c : {Case{99, false, false}, Case{100, true, false}, Case{950, true, true}}) {
        player->userData.gem = c.gem;
        auto* page = OpenPage();
        ASSERT_NE(page, nullptr);
        auto* single = At<Engine::Button>(page, "adapt/cards_info/single_gacha_btn");
        auto* ten = At<Engine::Button>(page, "adapt/cards_info/ten_gacha_btn");
        ASSERT_TRUE(single && ten);
        EXPECT_EQ(single->interactable, c.singleOn) << c.gem;
        EXPECT_EQ(ten->interactable, c.tenOn) << c.gem;
        auto* tenPrice = At<Engine::Text>(page, "adapt/cards_info/ten_gacha_btn/go_in_btn/gem_num");
        ASSERT_NE(tenPrice, nullptr);
        EXPECT_EQ(tenPrice->color, c.tenOn ? Engine::Color::white() : Engine::Color(1, 0, 0, 1));
        page->Close();
        Frames(3);
    }
    // 950 gems: the ten-draw leaves 0, adds ten entries and ten experience, and the file holds it.
    auto* page = OpenPage();
    ASSERT_TRUE(Press(At<Engine::Button>(page, "adapt/cards_info/ten_gacha_btn")));
    Frames(3);
    EXPECT_EQ(player->userData.gem, 0);
    EXPECT_EQ(player->userData.GachaExp + 0, 0);  // level 2 needs 10: reached exactly
    EXPECT_EQ(player->userData.GachaLevel, 2);
    auto* result = dynamic_cast<UICardGachaResultForm*>(
        UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UICardGachaResultForm));
    ASSERT_NE(result, nullptr);
    auto saved = Saved();
    EXPECT_EQ(saved.value("gem", -1), 0);
    EXPECT_EQ(saved.value("GachaLevel", 0), 2);
    int copies = 0;
    // The second number of an entry counts copies beyond the first: a card drawn three times holds
    // 2 there and adds 1 + 2 = 3.
    for (const auto& [id, entry] : player->userData.CollectedCards) copies += 1 + entry.second;
    EXPECT_EQ(copies, 10);
    // A tap with too few gems that still arrives changes nothing.
    page->OnCardSingleGachaBtnClick();
    // The handler is called directly because a press would stop at the disabled button; the
    // handler has to check the price itself.
    EXPECT_EQ(player->userData.gem, 0);
}

TEST_F(ImproveTest, QualityRollFollowsTheThresholdsAndTheContentIsDrawable) {
    // The thresholds are running totals out of 10000, and a roll takes the first quality whose
    // threshold is not below it. So 7000 is still quality 1, 7001 is quality 2, and quality 4 has
    // the 200 rolls from 9801 on.
    const std::array<int32_t, 4> t = {7000, 9000, 9800, 10000};
    const std::pair<int32_t, int32_t> rolls[] = {{1, 1},    {7000, 1}, {7001, 2}, {9000, 2},
                                                 {9001, 3}, {9800, 3}, {9801, 4}, {10000, 4}};
    for (const auto& [r, q] : rolls) EXPECT_EQ(ImproveRules::QualityOfRoll(t, r), q) << r;
    auto* gacha = Manager<DataGacha>();
    auto* cards = Manager<DataCard>();
    // The check returns a list of problems; an empty list means every draw the tables allow can be
    // served.
    EXPECT_TRUE(ImproveRules::CheckCardDrawContent(*gacha, *cards).empty());
    // Level 1 has no Legendary chance: t3 == t4, so no roll can pass it.
    auto t1 = ImproveRules::QualityThresholds(*gacha->GetGachaData(1));
    EXPECT_EQ(t1[2], t1[3]);
    // A fixed seed makes the 500 draws the same on every run, so the rarity check below cannot
    // fail by chance.
    Engine::RandomGenerator random(7);
    auto ids = ImproveRules::CardGacha(*gacha->GetGachaData(1), *cards, 500, random);
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->size(), 500u);
    for (int id : *ids) EXPECT_NE(cards->GetCardData(id)->Rarity(), 4);
    // A scripted stream replays the same draw.
    Engine::RandomGenerator a(42), b(42);
    EXPECT_EQ(ImproveRules::CardGacha(*gacha->GetGachaData(20), *cards, 10, a),
              ImproveRules::CardGacha(*gacha->GetGachaData(20), *cards, 10, b));
}

TEST_F(ImproveTest, ADrawAtLevel19RollsThereAndFlagsByLevel20) {
    auto& u = player->userData;
    u.gem = 950;
    u.GachaLevel = 19;
    // One point short of what level 20 asks for. The ten-draw adds ten, so it passes the mark by
    // nine, and the check for 0 shows that the surplus is dropped at the top level.
    u.GachaExp = Manager<DataGacha>()->GetGachaData(20)->Count() - 1;
    auto* page = OpenPage();
    ASSERT_TRUE(Press(At<Engine::Button>(page, "adapt/cards_info/ten_gacha_btn")));
    Frames(2);
    EXPECT_EQ(u.GachaLevel, 20);
    EXPECT_EQ(u.GachaExp, 0);
    // At level 20 the bar is empty, the label shows the maximum text and draws add nothing.
    page->Close();
    Frames(3);
    page = OpenPage();
    EXPECT_EQ(At<Engine::Slider>(page, "adapt/cards_info/gacha_info_btn/gacha_slider")->value(), 0);
    EXPECT_EQ(At<Engine::Text>(page, "adapt/cards_info/gacha_info_btn/gacha_slider/gacha_progress")->text(), "MAX");
    player->AddGachaExp(10);
    EXPECT_EQ(u.GachaExp, 0);
}

TEST_F(ImproveTest, TheFreeDrawByTicketByVideoAndWhenNoVideoIsReady) {
    auto& u = player->userData;
    // Listens from before the first draw, so its count at the end covers the ticket, the failed
    // videos and the watched one together.
    EventLog<WatchAdSucceedEventArgs> watched;
    // A ticket: granted at once, the ticket spent and saved with the grant, no video event.
    u.ticketSkipAd = 1;
    auto* page = OpenPage();
    EXPECT_TRUE(Obj(page, "adapt/cards_info/ad_gacha_btn/go_in_btn/adTicket_icon")->activeSelf());
    ASSERT_TRUE(Press(At<Engine::Button>(page, "adapt/cards_info/ad_gacha_btn")));
    Frames(3);
    // adCardGacha is the number of free draws left, so the ticket uses up the day's draw just as a
    // video would.
    EXPECT_EQ(u.adCardGacha, 0);
    EXPECT_EQ(u.ticketSkipAd, 0);
    EXPECT_EQ(Saved().value("ticketSkipAd", -1), 0);
    EXPECT_EQ(Saved().value("adCardGacha", -1), 0);
    EXPECT_EQ(watched.Count(), 0u);
    EXPECT_FALSE(page->IsWatchingAd());
    // No use left: "0/1" in red and the button off; a tap that arrives anyway does nothing.
    UIExtension::CloseUIForm(GameEntry::UI(), dynamic_cast<UGuiForm*>(UIExtension::GetUIForm(
                                                  GameEntry::UI(), EnumUIForm::UICardGachaResultForm)));
    Frames(3);
    auto* adNum = At<Engine::Text>(page, "adapt/cards_info/ad_gacha_btn/go_in_btn/ad_num_text");
    EXPECT_EQ(adNum->text(), "0/1");
    EXPECT_EQ(adNum->color, Engine::Color(1, 0, 0, 1));
    page->OnCardAdGachaBtnClick();
    // Still only the card from the ticket draw, so the extra tap granted nothing.
    EXPECT_EQ(u.CollectedCards.Count(), 1u);

    // A video that is not ready: nothing granted and the draw can be tried again at once.
    u.adCardGacha = 1;
    SetVideo(false);
    // The handler is called directly again: the page was drawn with no use left, and the test has
    // since put one back in the data.
    page->OnCardAdGachaBtnClick();
    Frames(3);
    EXPECT_FALSE(page->IsWatchingAd());
    EXPECT_EQ(u.adCardGacha, 1);
    // A video closed early: nothing granted.
    SetVideo(true, "closed");
    page->OnCardAdGachaBtnClick();
    // Leaves time for the video's result to come back before the state is read.
    Frames(10);
    EXPECT_EQ(u.adCardGacha, 1);
    EXPECT_FALSE(page->IsWatchingAd());
    // A watched video: the event, then the grant.
    SetVideo(true, "earned");
    page->OnCardAdGachaBtnClick();
    Frames(10);
    EXPECT_EQ(u.adCardGacha, 0);
    // One event in all: neither the ticket, the missing video nor the one closed early raised it.
    EXPECT_EQ(watched.Count(), 1u);
    EXPECT_FALSE(page->IsWatchingAd());
}

TEST_F(ImproveTest, TheCardRevealRunsOnItsScheduleAndClosesOnlyAtTheEnd) {
    auto reveal = [&](std::vector<CardDrawEntry> entries) {
        // The cards are added to the player first, so the form finds each one owned when it shows
        // it. The entries are moved away only after this loop.
        for (const auto& e : entries) player->AddCard(e.cardId);
        return Open<UICardGachaResultForm>(EnumUIForm::UICardGachaResultForm,
                                           UICardGachaResultParam::Create(std::move(entries)), 1);
    };
    // Ten plain cards: one every 0.08 s, closable after 0.8 s.
    std::vector<CardDrawEntry> plain(10, CardDrawEntry{1, false, false});
    auto* form = reveal(plain);
    ASSERT_NE(form, nullptr);
    int shown = form->RevealedCount();
    // The first card may appear at once or with the first step, so either count is accepted here.
    EXPECT_LE(shown, 1);
    for (int step = 1; step < 10; ++step) {
        Frame(0.08f);
        // The first card needs no wait, so n steps show n + 1 cards, and the tenth comes after 9 *
        // 0.08 = 0.72 s.
        EXPECT_EQ(form->RevealedCount(), step + 1) << step;
    }
    EXPECT_FALSE(form->Closable());
    // 0.72 + 0.081 = 0.801 s, just past 0.8, so float rounding cannot leave the clock short of the
    // mark.
    Frame(0.081f);
    EXPECT_TRUE(form->Closable());
    UIExtension::CloseUIForm(GameEntry::UI(), form);
    Frames(2);
    // A new card in third place holds the fourth back by 0.32 s.
    std::vector<CardDrawEntry> mixed(10, CardDrawEntry{2, false, false});
    mixed[2].isNew = true;
    form = reveal(mixed);
    // Two frames make 0.162 s, just past the third card's time of 0.16 s.
    Frame(0.081f);
    Frame(0.081f);
    EXPECT_EQ(form->RevealedCount(), 3);
    // The clock stands near 0.36 s. Without the hold the fourth card would have come at 0.24 s.
    Frame(0.2f);
    EXPECT_EQ(form->RevealedCount(), 3);
    // Now near 0.49 s, past the fourth card's time of 0.16 + 0.32 = 0.48 s.
    Frame(0.13f);
    EXPECT_EQ(form->RevealedCount(), 4);
    auto* cell = form->transform()->Find("cards")->GetChild(2)->gameObject()->GetComponent<UICardGachaCell>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->IsSSR(), 2);
    // Closed mid-reveal: nothing pending is left to run into the next opening.
    UIExtension::CloseUIForm(GameEntry::UI(), form);
    Frames(2);
    form = reveal({CardDrawEntry{3, true, true}});
    // Forty frames are about two thirds of a second, long enough for a step left over from the
    // closed form to fire and push the counts past 1.
    Frames(40);
    EXPECT_EQ(form->RevealedCount(), 1);
    EXPECT_EQ(form->CardIndex(), 1);
}

TEST_F(ImproveTest, CardCellAndUpgradeAtTheCap) {
    auto* cards = Manager<DataCard>();
    const int32_t need100 = cards->GetCardLevelData(100)->Count();
    // Level 99 with exactly the copies that level 100 asks for, so one press reaches the cap and
    // leaves 0 copies.
    player->userData.CollectedCards[5] = {99, need100};
    // Marked as not yet looked at, so that opening the popup has something to change and raises
    // the first refresh event.
    player->userData.hasLookedCardDetail[5] = false;
    EventLog<RefreshCardCellEventArgs, int> refreshed([](const RefreshCardCellEventArgs& e) { return e.CardId(); });
    auto* detail = Open<UICardDetailPopupForm>(EnumUIForm::UICardDetailPopupForm, Boxed(5));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(player->userData.hasLookedCardDetail[5]);
    auto* upgrade = At<Engine::Button>(detail, "popup_bg/upgrade_btn");
    EXPECT_TRUE(upgrade->interactable);
    EXPECT_NE(At<Engine::Text>(detail, "popup_bg/effect_bg/card_effect_desc")->text().find("<color=#32ff00>"),
              std::string::npos);
    ASSERT_TRUE(Press(upgrade));
    Frames(2);
    EXPECT_EQ(player->userData.CollectedCards[5], std::make_pair(100, 0));
    EXPECT_FALSE(upgrade->interactable);
    auto* cell = At<UICardCell>(detail, "popup_bg/card_cell");
    EXPECT_EQ(At<Engine::Text>(cell, "card_level")->text(), "Level 100");
    EXPECT_FALSE(Obj(cell, "upgrade_arrow")->activeSelf());
    EXPECT_FALSE(Obj(cell, "new_text")->activeSelf());
    // At the cap there is no next level, so the coloured gain seen before the upgrade must be
    // gone.
    EXPECT_EQ(At<Engine::Text>(detail, "popup_bg/effect_bg/card_effect_desc")->text().find("<color"),
              std::string::npos);
    // The seen mark fired once; the upgrade fired once more.
    EXPECT_EQ(refreshed.seen, (std::vector<int>{5, 5}));
    UIExtension::CloseUIForm(GameEntry::UI(), detail);
    Frames(2);
    Open<UICardDetailPopupForm>(EnumUIForm::UICardDetailPopupForm, Boxed(5));
    // The card was already marked as seen, so opening it again adds no third event.
    EXPECT_EQ(refreshed.Count(), 2u);
    // Extra copies stay: (L, c) -> (L + 1, c - n).
    const int32_t need3 = cards->GetCardLevelData(3)->Count();
    player->userData.CollectedCards[6] = {2, need3 + 4};
    EXPECT_TRUE(ImproveRules::UpgradeCard(player->userData, *cards, 6));
    EXPECT_EQ(player->userData.CollectedCards[6], std::make_pair(3, 4));
}

TEST_F(ImproveTest, SkillDetailUpgradeAscendAndEquip) {
    auto* skills = Manager<DataSkill>();
    auto& u = player->userData;
    const int32_t need20 = skills->GetSkillLevelData(2, 20)->Count();
    // The tuple holds stars, level and spare copies. With exactly the copies needed, the upgrade
    // turns {2, 19, need20} into {2, 20, 0}.
    u.CollectedSkills[2] = {2, 19, need20};
    // Frees the first slot, so the equip step further down has a place to go.
    u.skillSlots[0] = SkillSlot(SkillSlotState::Free, EnumSkillNone);
    auto* detail = Open<UISkillDetailPopupForm>(EnumUIForm::UISkillDetailPopupForm, Boxed(2));
    ASSERT_NE(detail, nullptr);
    auto* upgrade = At<Engine::Button>(detail, "popup_bg/upgrade_btn");
    auto* ascend = At<Engine::Button>(detail, "popup_bg/ascend_btn");
    EXPECT_TRUE(upgrade->interactable);
    EXPECT_TRUE(Obj(detail, "popup_bg/passive_info")->activeSelf());
    ASSERT_TRUE(Press(upgrade));
    Frames(2);
    EXPECT_EQ(u.CollectedSkills[2], std::make_tuple(2, 20, 0));
    // Level 20 with fewer than 3 stars: the bar shows the maximum, ascend replaces upgrade.
    EXPECT_EQ(At<Engine::Text>(detail, "popup_bg/skill_cell/skill_collect_text")->text(), "MAX");
    EXPECT_FALSE(ScreenUI::Shown(upgrade));
    EXPECT_TRUE(ScreenUI::Shown(ascend));
    u.CollectedSkills[2] = {2, 20, 5};
    // This button only opens the ascend form; the stars change with the second press, inside that
    // form.
    ASSERT_TRUE(Press(ascend));
    Frames(3);
    auto* ascendForm = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UISkillAscendForm);
    ASSERT_NE(ascendForm, nullptr);
    ASSERT_TRUE(Press(At<Engine::Button>(ascendForm, "popup_bg/ascend_btn")));
    Frames(3);
    // Ascending adds a star and sets the level back to 1, while the spare copies stay: {2, 20, 5}
    // becomes {3, 1, 5}.
    EXPECT_EQ(u.CollectedSkills[2], std::make_tuple(3, 1, 5));
    // Three stars at level 20: a disabled upgrade and no ascend; ascension refuses to go on.
    u.CollectedSkills[2] = {3, 20, 50};
    // The data was changed behind the form's back, so it has to be told to redraw before its
    // buttons are checked.
    detail->RefreshUI();
    EXPECT_TRUE(ScreenUI::Shown(upgrade));
    EXPECT_FALSE(upgrade->interactable);
    EXPECT_FALSE(ScreenUI::Shown(ascend));
    // The rules refuse on their own account, even with 50 copies to spend and no button involved.
    EXPECT_FALSE(ImproveRules::AscendSkill(u, 2));
    EXPECT_FALSE(ImproveRules::UpgradeSkill(u, *skills, 2));
    // Equip into the free slot, then remove.
    EventLog<RefreshEquippedSkillEventArgs> equipped;
    ASSERT_TRUE(Press(At<Engine::Button>(detail, "popup_bg/equip_btn")));
    Frames(3);
    EXPECT_EQ(u.skillSlots[0].skillSlotState, SkillSlotState::Equipped);
    EXPECT_EQ(u.skillSlots[0].equippedSkill, EnumSkill::Morale);
    EXPECT_FALSE(IsOpen(EnumUIForm::UISkillDetailPopupForm));
    // Equipping closed the popup, so the old pointer must not be used any more and the form is
    // opened again.
    detail = Open<UISkillDetailPopupForm>(EnumUIForm::UISkillDetailPopupForm, Boxed(2));
    EXPECT_EQ(At<Engine::Text>(detail, "popup_bg/equip_btn/equip_btn_text")->text(), "Remove");
    ASSERT_TRUE(Press(At<Engine::Button>(detail, "popup_bg/equip_btn")));
    Frames(3);
    EXPECT_EQ(u.skillSlots[0].skillSlotState, SkillSlotState::Free);
    // One event for equipping and one for removing; the attempt with locked slots below brings the
    // third.
    EXPECT_EQ(equipped.Count(), 2u);
    // All slots locked: nothing changes, the event still comes and the popup closes.
    for (auto& s : u.skillSlots) s = SkillSlot(SkillSlotState::Lock, EnumSkillNone);
    detail = Open<UISkillDetailPopupForm>(EnumUIForm::UISkillDetailPopupForm, Boxed(2));
    ASSERT_TRUE(Press(At<Engine::Button>(detail, "popup_bg/equip_btn")));
    Frames(3);
    EXPECT_FALSE(player->CheckSkillEquipped(EnumSkill::Morale));
    EXPECT_EQ(equipped.Count(), 3u);
}

TEST_F(ImproveTest, SkillTextsFollowTheirFormats) {
    const float nv = 3.0f;
    // The gain is the next value minus the present one, 3.0 - 2.5 = 0.5. The unit "s" appears only
    // together with a gain.
    EXPECT_EQ(SkillTexts::EffectText(1, 2.5f, &nv), "2.5s<color=#32ff00>(+0.5s)</color>");
    EXPECT_EQ(SkillTexts::EffectText(1, 2.5f, nullptr), "2.5");
    // The value is a multiplier: (1.5 - 1) * 100 = 50.
    EXPECT_EQ(SkillTexts::EffectText(2, 1.5f, nullptr), "50");  // Morale shows what it adds
    EXPECT_EQ(SkillTexts::EffectText(4, 0.29f, nullptr), "29");
    const float next = 0.35f;
    // Both numbers are shown in hundredths: 0.29 gives 29, and 0.35 - 0.29 gives 6.
    EXPECT_EQ(SkillTexts::EffectText(4, 0.29f, &next), "29<color=#32ff00>(+6)</color>");
    const float np = 1.1f;
    // 1.05 * 100 = 105.00 and the step to 1.1 adds 5.00. The percent sign is written only when no
    // next value is given.
    EXPECT_EQ(SkillTexts::PassiveText(1.05f, &np), "+105.00<color=#32ff00>(+5.00)</color>");
    EXPECT_EQ(SkillTexts::PassiveText(1.05f, nullptr), "+105.00%");
    EXPECT_EQ(SkillTexts::AscendPassiveText(1.2f, 1.35f), "+120%<color=#32ff00>(+15%)</color>");
}

TEST_F(ImproveTest, SkillDrawsAndAClosedRevealLeavesNothingForTheNextOne) {
    auto& u = player->userData;
    // Exactly the price of a ten-draw, so the count must end at 0.
    u.blueBottle = 76;
    auto* page = OpenPage();
    ASSERT_TRUE(Press(At<Engine::Toggle>(page, "adapt/improve_toggles/skills")));
    Frames(2);
    auto* ten = At<Engine::Button>(page, "adapt/skills_info/ten_gacha_btn");
    ASSERT_TRUE(Press(ten));
    Frames(2);
    EXPECT_EQ(u.blueBottle, 0);
    EXPECT_EQ(Saved().value("blueBottle", -1), 0);
    int copies = 0;
    // The third number of the tuple counts copies beyond the first, as the second does for cards.
    for (const auto& [id, e] : u.CollectedSkills) copies += 1 + std::get<2>(e);
    EXPECT_EQ(copies, 10);
    auto* result = dynamic_cast<UISkillGachaResultForm*>(
        UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UISkillGachaResultForm));
    ASSERT_NE(result, nullptr);
    // The reveal must still be running when the form is closed, or the check on leftovers below
    // would prove nothing.
    EXPECT_LT(result->RevealedCount(), 10);
    UIExtension::CloseUIForm(GameEntry::UI(), result);
    Frames(2);
    // The page rebuilt its list when the result opened.
    EXPECT_EQ(page->transform()->Find("adapt/skills_info/collected_skills")->childCount(),
              static_cast<int>(u.CollectedSkills.Count()));
    auto* one =
        Open<UISkillGachaResultForm>(EnumUIForm::UISkillGachaResultForm, UISkillGachaResultParam::Create({3}, {true}));
    // About a second, enough for pending steps of the closed ten-card reveal to show up as counts
    // above 1.
    Frames(60);
    EXPECT_EQ(one->RevealedCount(), 1);
    EXPECT_EQ(one->SkillIndex(), 1);
}

TEST_F(ImproveTest, RuneEnhanceOpensChildrenAndResetRefundsEverything) {
    auto* runes = Manager<DataRune>();
    auto& u = player->userData;
    u.redBottle = 0;
    auto* page = OpenPage();
    ASSERT_TRUE(Press(At<Engine::Toggle>(page, "adapt/improve_toggles/runes")));
    Frames(2);
    auto* detail = Open<UIRuneDetailPopupForm>(EnumUIForm::UIRuneDetailPopupForm, Boxed(1));
    ASSERT_NE(detail, nullptr);
    auto* enhance = At<Engine::Button>(detail, "popup_bg/enhance_btn");
    EXPECT_FALSE(enhance->interactable);  // no red bottle
    EXPECT_NE(At<Engine::Text>(detail, "popup_bg/rune_desc")->text().find("0%"), std::string::npos);
    // A node has as many levels as its rune type has values: the tree row gives the type, and the
    // rune row the values.
    const int levels = static_cast<int>(runes->GetRuneData(runes->GetRuneTreeData(1)->Type())->Value().size());
    // Each level costs one bottle, so two must be left once the node is full.
    u.redBottle = levels + 2;
    detail->RefreshUI();
    EventLog<RefreshRuneCellEventArgs, int> cells([](const RefreshRuneCellEventArgs& e) { return e.RuneTreeId(); });
    for (int i = 0; i < levels; ++i) {
        ASSERT_TRUE(Press(enhance)) << i;
        Frames(1);
    }
    Frames(2);
    // Filling the root opens both nodes that hang from it, at level 0.
    EXPECT_EQ(u.RuneTreeNodes[1], RuneTreeNode(RuneTreeNodeState::Filled, levels));
    EXPECT_EQ(u.RuneTreeNodes[2], RuneTreeNode(RuneTreeNodeState::NotFull, 0));
    EXPECT_EQ(u.RuneTreeNodes[3], RuneTreeNode(RuneTreeNodeState::NotFull, 0));
    EXPECT_EQ(u.redBottle, 2);
    EXPECT_EQ(Saved().value("redBottle", -1), 2);
    EXPECT_TRUE(Obj(detail, "popup_bg/enhance_btn/go_in_btn/max_text")->activeSelf());
    // One event per level bought. Opening the children raises none of its own, so their cells must
    // react to the parent's id.
    EXPECT_EQ(cells.Count(), static_cast<size_t>(levels));
    // The child cell on the page saw its unlock through its dependency's event.
    auto* child = At<UIRuneCell>(page, "adapt/runes_info/runes_tree/Viewport/Content/runes_nodes/rune_node_2");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(Obj(child, "rune_progress_text")->activeSelf());
    // A node with two dependencies opens on the first: 7 hangs from 4 and 5.
    u.RuneTreeNodes[4] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    u.redBottle = 10;
    const int levels4 = static_cast<int>(runes->GetRuneData(runes->GetRuneTreeData(4)->Type())->Value().size());
    for (int i = 0; i < levels4; ++i) EXPECT_TRUE(ImproveRules::EnhanceRune(*player, *runes, 4));
    // Only node 4 was filled here and node 5 was left alone, which shows that one filled
    // dependency is enough.
    EXPECT_EQ(u.RuneTreeNodes[7].runeTreeNodeState, RuneTreeNodeState::NotFull);
    EXPECT_FALSE(ImproveRules::EnhanceRune(*player, *runes, 4));  // filled
    UIExtension::CloseUIForm(GameEntry::UI(), detail);
    Frames(2);
    // Reset: 29 gems do nothing; 30 gems refund every level bought and keep only the root open.
    const int bought = levels + levels4;
    // Taken before the reset, since the refund is added to what is left. If both nodes had 5
    // levels, 10 - 5 = 5 bottles would remain and the 10 bought would bring them to 15.
    const int bottles = u.redBottle;
    u.gem = 29;
    auto* reset = Open<UIRuneResetForm>(EnumUIForm::UIRuneResetForm);
    ASSERT_TRUE(Press(At<Engine::Button>(reset, "popup_bg/reset_btn")));
    Frames(2);
    // One gem short: nothing is paid and the popup stays open, so the same button can be pressed
    // again below.
    EXPECT_EQ(u.gem, 29);
    EXPECT_TRUE(IsOpen(EnumUIForm::UIRuneResetForm));
    u.gem = 30;
    ASSERT_TRUE(Press(At<Engine::Button>(reset, "popup_bg/reset_btn")));
    Frames(3);
    EXPECT_EQ(u.gem, 0);
    EXPECT_EQ(u.redBottle, bottles + bought);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIRuneResetForm));
    // Covers the opened but unbought nodes as well: 2, 3 and 7 have to be locked again, not just
    // the filled ones.
    for (const auto& [id, node] : u.RuneTreeNodes)
        EXPECT_EQ(node.runeTreeNodeState, id == 1 ? RuneTreeNodeState::NotFull : RuneTreeNodeState::Lock) << id;
    EXPECT_EQ(Saved().value("gem", -1), 0);
}

TEST_F(ImproveTest, TotalEffectsAndTheRuneTexts) {
    // The bonus is stored in thousandths with 1000 as no bonus: (1055 - 1000) / 10 = 5.5.
    EXPECT_EQ(RuneTexts::LevelBonus(1055), "5.5%");
    EXPECT_EQ(RuneTexts::LevelBonus(1100), "10%");
    EXPECT_EQ(RuneTexts::LevelBonus(1000), "0%");
    // These results fit an offset that stays at the top up to 4 and then drops 9200 / (50 - 4) =
    // 200 a step: 9200 - 200 = 9000 at 5, and 9200 - 46 * 200 = 0 at 50.
    EXPECT_EQ(UIImproveForm::RuneScrollY(0, 50, 9200), 9200);
    EXPECT_EQ(UIImproveForm::RuneScrollY(4, 50, 9200), 9200);
    EXPECT_EQ(UIImproveForm::RuneScrollY(5, 50, 9200), 9000);
    EXPECT_EQ(UIImproveForm::RuneScrollY(50, 50, 9200), 0);
    // No owned card: no line. Owned cards: one line per effect type, in type order.
    auto* boosts = Open<UICardTotalBoostsForm>(EnumUIForm::UICardTotalBoostsForm);
    ASSERT_NE(boosts, nullptr);
    EXPECT_TRUE(boosts->LineTexts().empty());
    // Closed before the cards are added, so that the next opening builds its lines from the new
    // data.
    UIExtension::CloseUIForm(GameEntry::UI(), boosts);
    Frames(2);
    player->userData.CollectedCards[1] = {1, 0};  // unit health
    player->userData.CollectedCards[2] = {1, 0};  // unit damage
    boosts = Open<UICardTotalBoostsForm>(EnumUIForm::UICardTotalBoostsForm);
    auto lines = boosts->LineTexts();
    ASSERT_EQ(lines.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test and
    // the amount after it is left open.
    EXPECT_EQ(lines[0].rfind("Unit health ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Unit damage ", 0), 0u) << lines[1];
    // Runes: kinds without a bought level and the presence-only kinds are left out.
    player->userData.RuneTreeNodes[1] = RuneTreeNode(RuneTreeNodeState::NotFull, 2);
    player->userData.RuneTreeNodes[7] = RuneTreeNode(RuneTreeNodeState::NotFull, 1);  // BattleRest
    auto* runes = Open<UIRuneTotalBoostsForm>(EnumUIForm::UIRuneTotalBoostsForm);
    ASSERT_NE(runes, nullptr);
    // Only node 1 gives a line: a partly filled node counts, while the kind on node 7 has no
    // amount to show.
    EXPECT_EQ(runes->LineTexts().size(), 1u);
}

}  // namespace
