// The player profile's operations against fake tables and a recording output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/RuneTreeData.h"
#include "GameMain/Scripts/Data/Skill/SkillData.h"
#include "Platform/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using namespace Quillo;

// Drives DataPlayer through its operations and checks both the profile it changes and what it
// sends out. The fake context answers table lookups from maps that a test fills, and keeps events,
// resource logs and icon flights in lists instead of acting on them. The player holds a pointer to
// that context, so a table entry changed in mid-test counts from the next call on. The fixture
// gives each test its own data directory, and the save tests write real files there and read them
// back with a second player.
struct FakeContext : ProfileContext {
    // Function id to its unlock rule: a condition type and a threshold. In these tests type 1
    // looks at the age, type 2 at the timeline and type 3 at the number of battles.
    std::map<int32_t, FunctionRule> functions;
    // Both are keyed by the level to be reached, not the current one: the entry for 2 is what
    // going from 1 to 2 takes.
    std::map<int32_t, int32_t> gachaCounts, cardLevelCounts;
    // Keyed by (card, level); each entry pairs an effect type with a bonus in percent, so 50 turns
    // a multiplier of 1 into 1.5.
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, BigInteger>>> cardEffects;
    std::map<int32_t, int32_t> skillPassive;
    // Keyed by (passive type, level, stars); the value is used as a plain multiplier.
    std::map<std::tuple<int32_t, int32_t, int32_t>, float> ascension;
    std::vector<RuneTreeRow> runeTree;
    // Rune id to its values by level, the first being level 1, in thousandths: 1100 stands for
    // 1.1.
    std::map<int32_t, std::vector<int32_t>> runeValues;
    std::map<int32_t, int32_t> effectToRune;
    // 12 is the rune on node 3 of the fixture's tree; it has no entry in runeValues.
    std::vector<int32_t> noValueRunes{100, 101, 102, 12};

    std::vector<ProfileEvent> events;
    std::vector<std::tuple<ResourceKind, int32_t, int32_t>> resources;
    std::vector<std::pair<FlyItemType, int32_t>> flights;
    // Icon callbacks are kept rather than run, so a test can play a flight one icon at a time and
    // look at each event.
    std::vector<std::function<void()>> iconCallbacks;

    std::optional<FunctionRule> GetFunction(int32_t id) const override {
        auto it = functions.find(id);
        return it == functions.end() ? std::nullopt : std::optional(it->second);
    }
    // Shared lookup for the int, pair and tuple keys. A missing key gives nullopt, which lets a
    // test play a missing table row simply by not filling it in.
    template <class M, class K>
    static auto Get(const M& m, const K& k) -> std::optional<typename M::mapped_type> {
        auto it = m.find(k);
        return it == m.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<int32_t> GetGachaCount(int32_t level) const override { return Get(gachaCounts, level); }
    std::optional<int32_t> GetCardLevelCount(int32_t level) const override { return Get(cardLevelCounts, level); }
    std::map<std::pair<int32_t, int32_t>, int32_t> skillLevelCounts;  // (skill, level) -> copies
    std::optional<int32_t> GetSkillLevelCount(int32_t id, int32_t level) const override {
        return Get(skillLevelCounts, std::make_pair(id, level));
    }
    std::optional<std::vector<std::pair<int32_t, BigInteger>>> GetCardEffectValue(int32_t id,
                                                                                  int32_t level) const override {
        return Get(cardEffects, std::make_pair(id, level));
    }
    std::optional<int32_t> GetSkillPassiveType(int32_t id) const override { return Get(skillPassive, id); }
    std::optional<float> GetSkillAscension(int32_t type, int32_t level, int32_t stars) const override {
        return Get(ascension, std::make_tuple(type, level, stars));
    }
    std::vector<RuneTreeRow> GetRuneTreeRows() const override { return runeTree; }
    // One record per row id, made on first ask (the records hold no data the profile reads).
    const RuneTreeData* GetRuneTreeData(int32_t id) const override {
        // Only ids present in runeTree get a record; others return null. A std::map doesn't move
        // its elements, so the pointer stays the same from call to call and tests may compare it.
        for (const auto& r : runeTree)
            if (r.Id == id) return &runeTreeData.try_emplace(id, &runeTreeRow).first->second;
        return nullptr;
    }
    DRRuneTree runeTreeRow;
    // Mutable because records are added inside a const lookup. They all point at the one
    // runeTreeRow, which is declared first and so outlives them.
    mutable std::map<int32_t, RuneTreeData> runeTreeData;
    std::optional<std::vector<int32_t>> GetRuneValue(int32_t id) const override { return Get(runeValues, id); }
    std::optional<int32_t> EffectTypeToRune(int32_t type) const override { return Get(effectToRune, type); }
    bool IsNoValueRune(int32_t id) const override {
        return std::find(noValueRunes.begin(), noValueRunes.end(), id) != noValueRunes.end();
    }
    std::vector<int32_t> GetPrivilegeIds() const override { return {1, 2}; }
    int32_t GetStarterPackageDays() const override { return 7; }

    void Fire(const ProfileEvent& e) override { events.push_back(e); }
    // The amount is recorded without a sign and the flow tells the direction: spending 5 gems
    // arrives as flow 2, amount 5.
    void LogResource(ResourceKind kind, int32_t flow, int32_t amount, const std::string& itemType,
                     const std::string& itemId) override {
        resources.emplace_back(kind, flow, amount);
        resourceTexts.push_back(itemType + "/" + itemId);
    }
    std::vector<std::string> resourceTexts;
    void LogGuideDesign(const std::string&, int32_t) override {}
    // Flights without a callback are still recorded, so indexes in flights and iconCallbacks need
    // not match.
    void OpenFlyForm(FlyItemType type, int32_t count, int32_t, std::function<void()> onIcon) override {
        flights.emplace_back(type, count);
        if (onIcon) iconCallbacks.push_back(std::move(onIcon));
    }
    std::map<int32_t, const SkillData*> skills;
    const SkillData* GetSkillData(int32_t id) const override { return Get(skills, id).value_or(nullptr); }
    // No unit or enemy rows are offered by this and the next two lookups, so the operations under
    // test have to do without them.
    std::optional<std::vector<int32_t>> GetLevelUnits(int32_t, int32_t) const override { return std::nullopt; }
    std::optional<std::vector<int32_t>> GetLevelUnitFood(int32_t, int32_t) const override { return std::nullopt; }
    std::optional<int32_t> GetMainLineEnemyCount(int32_t, int32_t) const override { return std::nullopt; }
    std::string Localize(const std::string& key) const override { return "text of " + key; }

    size_t Count(ProfileEventKind kind) const {
        return std::count_if(events.begin(), events.end(), [&](const ProfileEvent& e) { return e.kind == kind; });
    }
};

class DataPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the directory unique, so tests running in parallel don't
        // touch each other's saves.
        dir_ = fs::temp_directory_path() / ("quillo_dataplayer_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left, since an old save
        // would change the results.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The path is set before OnInit so that the player never starts on the real data
        // directory.
        Engine::Device::SetPersistentDataPath(dir_.string());
        // Day keys are made from local dates; a fixed offset of zero makes them the same on every
        // machine.
        Engine::Device::SetFixedUtcOffset(0);
        player.OnInit();
        // Age 99 for function 40 is out of reach here, which lets a test show that it opens by
        // travel instead.
        ctx.functions = {{40, {1, 99}}, {15, {3, 1}}, {18, {2, 2}}, {19, {3, 5}},
                         {20, {2, 3}},  {53, {3, 0}}, {55, {3, 0}}, {57, {3, 99}}};
        // A root, two nodes hanging from it on the same row.
        ctx.runeTree = {{1, 200, 0, {0}}, {2, 201, 1, {1}}, {3, 12, 1, {1}}};
        // Rune 200 has two levels and rune 201 only one, so a higher level of 201 has no value.
        ctx.runeValues = {{200, {1100, 1200}}, {201, {1050}}};
        ctx.effectToRune = {{1, 200}, {6, 201}};
    }
    void TearDown() override {
        // The path, clock and offset are process-wide, so they are put back before the next test.
        Engine::Device::Reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    // Declared before the player so that it is built first and destroyed last; the player keeps a
    // pointer to it.
    FakeContext ctx;
    DataPlayer player{&ctx};
};

TEST_F(DataPlayerTest, AddersFireCountAndAnimateAsTheirFlagsSay) {
    // Adding nothing differs by currency: coins stay silent, while gems and skip tickets still
    // fire their change event, with equal old and new values for gems. None of it reaches the
    // resource log.
    player.AddCoin(0, "", true, true);
    EXPECT_TRUE(ctx.events.empty());
    player.AddGem(0, "t", "i", true, true);
    ASSERT_EQ(ctx.Count(ProfileEventKind::PlayerDiamondChange), 1u);
    EXPECT_EQ(ctx.events.back().a, ctx.events.back().b);
    EXPECT_TRUE(ctx.resources.empty());
    player.AddTicketSkipAd(0, "t", "i", false);
    EXPECT_EQ(ctx.Count(ProfileEventKind::PlayerTicketSkipAdChange), 1u);

    // A gem spend opens no flight even with the animation flag set, while the coin spend further
    // down does.
    player.AddGem(-5, "t", "i", true, true);
    EXPECT_TRUE(ctx.flights.empty());
    EXPECT_EQ(ctx.resources.back(), std::make_tuple(ResourceKind::Gem, 2, 5));

    // 21 gems over 20 icons: +2 per icon, the final value at the eleventh.
    player.userData.gem = 100;
    ctx.events.clear();
    player.AddGem(21, "t", "i", false, true);
    ASSERT_EQ(ctx.iconCallbacks.size(), 1u);
    for (int i = 0; i < 20; ++i) ctx.iconCallbacks[0]();
    std::vector<ProfileEvent> ui;
    // Other events are fired as well, so the counter updates are picked out before they are
    // indexed.
    for (auto& e : ctx.events)
        if (e.kind == ProfileEventKind::GemUIChange) ui.push_back(e);
    // One opening event and one for each of the 20 icons. The tenth icon shows 100 + 10 x 2 = 120;
    // the eleventh would pass the total, so it shows 121 and is marked last. The icons after it
    // stay at 121.
    ASSERT_EQ(ui.size(), 21u);
    EXPECT_TRUE(ui[0].first);
    EXPECT_EQ(ui[0].a, 100);
    EXPECT_EQ(ui[1].b, 102);
    EXPECT_FALSE(ui[10].last);
    EXPECT_TRUE(ui[11].last);
    EXPECT_EQ(ui[11].b, 121);
    EXPECT_EQ(ui[20].a, 121);

    // A spend with the animation flag ends at its first icon.
    ctx.iconCallbacks.clear();
    // 1000 - 300 = 700 is shown in one step; a spend isn't spread over the icons.
    player.userData.coin = 1000;
    player.AddCoin(-300, "", false, true);
    ctx.iconCallbacks[0]();
    EXPECT_TRUE(ctx.events.back().last);
    EXPECT_EQ(ctx.events.back().b, 700);
}

TEST_F(DataPlayerTest, AdditionsSaturateInsteadOfWrapping) {
    player.userData.coin = INT64_MAX - 5;
    player.AddCoin(100, "", false, false);
    EXPECT_EQ(player.userData.coin, INT64_MAX);
    player.userData.gem = INT32_MAX - 1;
    player.AddGem(10, "", "", false, false);
    EXPECT_EQ(player.userData.gem, INT32_MAX);
    player.userData.blueBottle = INT32_MIN + 1;
    player.AddBlueBottle(-10, "", "", false);
    EXPECT_EQ(player.userData.blueBottle, INT32_MIN);
    // The magnitude of INT32_MIN is one more than an int32 can hold, so the logged amount stops at
    // INT32_MAX.
    player.AddGem(INT32_MIN, "", "", false, false);
    EXPECT_EQ(std::get<2>(ctx.resources.back()), INT32_MAX);
}

TEST_F(DataPlayerTest, RewardsTicketsAndShopVideoCounts) {
    // A reward is {kind, id, count}, with kind 2 for cards. The first of three copies unlocks card
    // 7 at level 1 and the other two are stored as spares, giving (1, 2).
    player.ClaimReward({2, 7, 3}, "t", "i");
    EXPECT_EQ(*player.userData.CollectedCards.Find(7), std::make_pair(1, 2));
    EXPECT_EQ(ctx.flights.back(), std::make_pair(FlyItemType::CARD, 3));
    EXPECT_EQ(ctx.Count(ProfileEventKind::RefreshMainFormRedPoint), 1u);
    // A copy of the whole profile shows that the next three rewards change no field at all, not
    // just the obvious ones.
    UserData before = player.userData;
    player.ClaimReward({1, static_cast<int32_t>(EnumItem::GreenKey), 5}, "t", "i");
    player.ClaimReward({1, static_cast<int32_t>(EnumItem::RedKey), 5}, "t", "i");
    player.ClaimReward({3, 1001, 5}, "t", "i");
    EXPECT_EQ(player.userData, before);
    player.ClaimReward({1, 1002, 40}, "t", "i");
    EXPECT_EQ(player.userData.coin, 40);

    Engine::LogCapture log;
    // Without a ticket the call logs that none are left and the count doesn't go below zero: after
    // two are added and one is used, one remains.
    player.ViewAd("t", "i");
    EXPECT_TRUE(log.Contains("没有广告卷了"));
    player.AddTicketSkipAd(2, "t", "i", false);
    player.ViewAd("t", "i");
    EXPECT_EQ(player.GetSkipAdTicketCount(), 1);

    // 2024-05-31 23:30 UTC, then past midnight into June.
    const int64_t may31 = 638527950000000000LL;
    Engine::Device::SetUtcNowOverride(may31);
    auto shop = static_cast<EnumShop>(5);
    player.AddTodayShopAdViewCount(shop, 1);
    player.AddTodayShopAdViewCount(shop, 1);
    EXPECT_EQ(player.GetTodayShopAdViewCount(shop), 2);
    EXPECT_TRUE(player.userData.userShopAdInfo.ContainsKey("2024-05-31"));
    Engine::Device::SetUtcNowOverride(may31 + 36000000000LL);  // +1 h
    // Counts are stored under the date, so a new day starts at 0 without anything having to reset
    // the old entry.
    EXPECT_EQ(player.GetTodayShopAdViewCount(shop), 0);
}

TEST_F(DataPlayerTest, EvolutionAndTravel) {
    UserData& u = player.userData;
    // Age 6 is the last one. Upgrading from it does nothing: no coins taken and no event.
    u.CurrentAge = 6;
    u.coin = 50;
    player.UpgradeAge();
    EXPECT_EQ(u.coin, 50);
    EXPECT_TRUE(ctx.events.empty());

    u.CurrentAge = 2;
    u.NewestEnemyAge = 4;
    u.BattleCountNum = 1;  // skill feature unlocked
    u.CurrentUnitsUnlock = {true, true, true};
    u.AgeFoodSpeedLevel = 3;
    player.UpgradeAge();
    EXPECT_EQ(u.CurrentAge, 3);
    // Evolving empties the purse: what is left of the 50 coins isn't carried into the next age.
    EXPECT_EQ(u.coin, 0);
    EXPECT_EQ(u.NewestEnemyAge, 1);
    EXPECT_EQ(player.CurrentEnemyAge, 1);
    // Each evolution grants 9 blue bottles, but only while the skill feature is unlocked; with no
    // battles fought, the next one grants none.
    EXPECT_EQ(u.blueBottle, 9);
    // Only the first unit stays unlocked in a new age.
    EXPECT_EQ(u.CurrentUnitsUnlock, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(u.AgeFoodSpeedLevel, 0);
    EXPECT_EQ(ctx.Count(ProfileEventKind::ChangeLevel), 1u);
    u.BattleCountNum = 0;
    player.UpgradeAge();
    EXPECT_EQ(u.blueBottle, 9);
    u.BattleCountNum = 1;

    // With the BattleRest rune bought the newest enemy age stays.
    player.InitRuneTree();
    // Node 3 carries rune 12. At level 1 it keeps the enemy progress that an evolution otherwise
    // sets back to 1.
    u.RuneTreeNodes[3] = RuneTreeNode(RuneTreeNodeState::Filled, 1);
    u.NewestEnemyAge = 5;
    player.UpgradeAge();
    EXPECT_EQ(u.NewestEnemyAge, 5);
    EXPECT_EQ(player.CurrentEnemyAge, 5);

    // Travel from age 2 with skills unlocked: 45 bottles; the timeline feature is then on.
    u.CurrentAge = 2;
    u.blueBottle = 0;
    u.CanTravel = true;
    player.ToNextTimeline();
    // The grant is 9 for each age from the current one through 6: (7 - 2) x 9 = 45. It depends on
    // the old age, so it must be worked out before the age is reset.
    EXPECT_EQ(u.blueBottle, 45);
    EXPECT_EQ(u.redBottle, 0);
    EXPECT_EQ(u.CurrentTimeline, 2);
    EXPECT_FALSE(u.CanTravel);
    EXPECT_EQ(u.skillSlots[0].skillSlotState, SkillSlotState::Free);
    EXPECT_EQ(u.skillSlots[1].skillSlotState, SkillSlotState::Free);
    EXPECT_EQ(u.skillSlots[2].skillSlotState, SkillSlotState::Lock);
    // The rule asks for age 99, yet it passes: once the player has travelled, age conditions count
    // as met.
    EXPECT_TRUE(player.CheckFunctionUnlocked(static_cast<EnumFunction>(40)));  // type Age after travel

    u.CurrentAge = 6;
    u.blueBottle = 0;
    u.CurrentTimeline = 3;
    // CanTravel is false at this point and the travel still happens, so the check belongs to the
    // caller.
    player.ToNextTimeline();
    // From age 6 the grant is (7 - 6) x 9 = 9. The red bottle comes with this travel from timeline
    // 3 but not with the earlier one from timeline 1.
    EXPECT_EQ(u.blueBottle, 9);
    EXPECT_EQ(u.redBottle, 1);

    EXPECT_TRUE(player.CheckFunctionUnlocked(static_cast<EnumFunction>(53)));  // battles >= 0
    Engine::LogCapture log;
    // A function without a table row counts as locked and is logged.
    EXPECT_FALSE(player.CheckFunctionUnlocked(static_cast<EnumFunction>(999)));
    EXPECT_TRUE(log.Contains("Function row 999 is missing"));
    player.AddSpeedUpTime();
    player.AddSpeedUpTime();
    EXPECT_EQ(u.lastSpeedUpTime, 300.0f);
}

TEST_F(DataPlayerTest, TravelResetsTheAgeAndNamesItsGrantsForAnalytics) {
    UserData& u = player.userData;
    u.BattleCountNum = 1;   // skills
    u.CurrentTimeline = 3;  // runes (timeline type)
    ctx.functions[20] = {2, 3};
    u.CurrentAge = 4;
    // Progress values start away from their defaults so that the reset can be seen in each of
    // them.
    u.NewestEnemyAge = 6;
    player.CurrentEnemyAge = 6;
    u.coin = 12345;
    u.CurrentUnitsUnlock = {true, true, true};
    u.AgeFoodSpeedLevel = 9;
    u.AgeBaseHealthLevel = 8;
    u.CanTravel = true;
    player.ToNextTimeline();
    EXPECT_EQ(u.CurrentTimeline, 4);
    EXPECT_EQ(u.CurrentAge, 1);
    EXPECT_EQ(u.NewestEnemyAge, 1);
    EXPECT_EQ(player.CurrentEnemyAge, 1);
    EXPECT_EQ(u.coin, 0);
    EXPECT_EQ(u.CurrentUnitsUnlock, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(u.AgeFoodSpeedLevel, 0);
    EXPECT_EQ(u.AgeBaseHealthLevel, 0);
    EXPECT_FALSE(u.CanTravel);
    EXPECT_EQ(u.blueBottle, 27);  // (7 - 4) x 9, from the age before the reset
    EXPECT_EQ(u.redBottle, 1);
    // Two entries because blue and red bottles are logged separately, under the same names.
    EXPECT_EQ(ctx.resourceTexts, (std::vector<std::string>{"Timeline/Upgrade", "Timeline/Upgrade"}));

    ctx.resourceTexts.clear();
    player.UpgradeAge();
    EXPECT_EQ(ctx.resourceTexts, std::vector<std::string>{"Age/Upgrade"});
    ctx.resourceTexts.clear();
    player.InitRuneTree();
    // The node needs a level above 0, otherwise the reset has no red bottles to return and nothing
    // to log.
    u.RuneTreeNodes[1] = RuneTreeNode(RuneTreeNodeState::Filled, 2);
    player.ResetRuneTree();
    EXPECT_EQ(ctx.resourceTexts, std::vector<std::string>{"Reset/Reset"});
}

TEST_F(DataPlayerTest, EffectMultipliersMatchTheReferenceValues) {
    auto none = player.GetAllEffect();
    // The result has an entry for each of the 11 effects even when nothing is owned, so callers
    // can use at(). Chances and extras are sums that start at 0; the others are products that
    // start at 1.
    ASSERT_EQ(none.size(), 11u);
    for (auto& [type, value] : none) {
        bool chance = type == EffectType::CriticalChance || type == EffectType::BlockChance ||
                      type == EffectType::ExtraCoins || type == EffectType::ExtraFood;
        EXPECT_FLOAT_EQ(value.f, chance ? 0.0f : 1.0f) << static_cast<int>(type);
    }

    player.AddCard(7);
    ctx.cardEffects[{7, 1}] = {{1, BigInteger(50)}};
    // The base of 100 plus the card's 50 makes 150, which the next check sees as a multiplier of
    // 1.5.
    EXPECT_EQ(player.GetAllCardsEffect().at(1), std::make_pair(BigInteger(150), 2));
    EXPECT_FLOAT_EQ(player.GetAllEffect().at(EffectType::UnitHealth).f, 1.5f);

    player.AddSkill(4);
    ctx.skillPassive[4] = 1;
    ctx.ascension[{1, 1, 0}] = 1.2f;
    // Sources multiply: 1.5 from the card times 1.2 from the skill is 1.8.
    EXPECT_FLOAT_EQ(player.GetAllEffect().at(EffectType::UnitHealth).f, 1.8f);

    player.InitRuneTree();
    player.userData.RuneTreeNodes[1] = RuneTreeNode(RuneTreeNodeState::NotFull, 1);
    // Rune 200 at level 1 adds a factor of 1.1, so 1.8 x 1.1 = 1.98. A node counts from its first
    // level on, not only when it is filled.
    EXPECT_FLOAT_EQ(player.GetAllEffect().at(EffectType::UnitHealth).f, 1.98f);

    // Level 0 takes rune 200 out again, so that health falls back to 1.8 for the later check.
    player.userData.RuneTreeNodes[1] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    player.userData.RuneTreeNodes[2] = RuneTreeNode(RuneTreeNodeState::Filled, 1);
    // For a chance only the part above 1000 counts: 1050 gives 0.05. The tolerance covers float
    // rounding.
    EXPECT_NEAR(player.GetAllEffect().at(EffectType::CriticalChance).f, 0.05f, 1e-6f);

    // Missing rows leave their contribution out, with one line per id.
    player.AddCard(8);
    // Rune 201 has one value, so level 5 finds none.
    player.userData.RuneTreeNodes[2] = RuneTreeNode(RuneTreeNodeState::Filled, 5);
    Engine::LogCapture log;
    auto effects = player.GetAllEffect();
    // Card 7 and skill 4 still count, so the missing rows don't spoil the rest of the result.
    EXPECT_FLOAT_EQ(effects.at(EffectType::UnitHealth).f, 1.8f);
    EXPECT_EQ(log.Count("No bonus for card 8"), 1u);
    EXPECT_EQ(log.Count("No value of rune 201"), 1u);
}

TEST_F(DataPlayerTest, CollectionsSlotsAndTheRuneTree) {
    EXPECT_TRUE(player.AddCard(3));
    EXPECT_FALSE(player.AddCard(3));
    // A new card gets an entry that says its details haven't been looked at yet.
    EXPECT_FALSE(*player.userData.hasLookedCardDetail.Find(3));

    ctx.gachaCounts = {{2, 10}, {3, 10}, {20, 5}};
    // Reaching level 2 takes 10, which leaves 15. That would pay for level 3 as well, but one call
    // raises the level only once and keeps the rest.
    player.AddGachaExp(25);
    EXPECT_EQ(player.userData.GachaLevel, 2);
    EXPECT_EQ(player.userData.GachaExp, 15);
    player.userData.GachaLevel = 19;
    player.userData.GachaExp = 0;
    player.AddGachaExp(7);
    // Level 20 is the top. It takes 5 of the 7, and the remaining 2 are dropped; experience added
    // later is dropped too.
    EXPECT_EQ(player.userData.GachaLevel, 20);
    EXPECT_EQ(player.userData.GachaExp, 0);
    player.AddGachaExp(7);
    EXPECT_EQ(player.userData.GachaExp, 0);

    auto& slots = player.userData.skillSlots;
    // With all slots locked the skill isn't equipped anywhere.
    player.EquipSkill(static_cast<EnumSkill>(1));
    EXPECT_EQ(slots[0].skillSlotState, SkillSlotState::Lock);  // slot 0 locked, none free
    for (int i = 0; i < 3; ++i) player.UnlockSkillSlot(i);
    for (int s = 1; s <= 3; ++s) player.EquipSkill(static_cast<EnumSkill>(s));
    // Skills 1 to 3 fill the slots in order. With none free, the next skill replaces the one in
    // slot 0.
    player.EquipSkill(static_cast<EnumSkill>(8));
    EXPECT_EQ(slots[0].equippedSkill, static_cast<EnumSkill>(8));
    player.RemoveSkill(static_cast<EnumSkill>(2));
    // Removing a skill frees its slot but doesn't lock it or move the others up.
    EXPECT_EQ(slots[1], SkillSlot(SkillSlotState::Free, EnumSkillNone));
    EXPECT_TRUE(player.CheckSkillEquipped(static_cast<EnumSkill>(3)));

    player.InitRuneTree();
    auto& nodes = player.userData.RuneTreeNodes;
    // A new tree opens only the root; nodes that hang from another start locked.
    EXPECT_EQ(nodes.Find(1)->runeTreeNodeState, RuneTreeNodeState::NotFull);
    EXPECT_EQ(nodes.Find(2)->runeTreeNodeState, RuneTreeNodeState::Lock);
    *nodes.Find(2) = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    *nodes.Find(3) = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    EXPECT_EQ(player.GetHighestRuneTreeNode(), ctx.GetRuneTreeData(3));  // same row: the later one
    ASSERT_NE(ctx.GetRuneTreeData(3), nullptr);
    *nodes.Find(1) = RuneTreeNode(RuneTreeNodeState::Filled, 3);
    *nodes.Find(2) = RuneTreeNode(RuneTreeNodeState::NotFull, 2);
    ctx.runeTree.push_back({4, 200, 2, {2}});
    player.InitRuneTree();  // a saved tree is left alone
    EXPECT_EQ(nodes.Count(), 3u);
    ctx.runeTree.push_back({5, 201, 0, {0}});  // a root the saved tree does not hold
    player.ResetRuneTree();
    // A reset returns one red bottle per level: 3 from node 1 and 2 from node 2.
    EXPECT_EQ(player.userData.redBottle, 5);
    EXPECT_EQ(nodes.Find(1)->runeTreeNodeState, RuneTreeNodeState::NotFull);
    EXPECT_EQ(nodes.Find(2)->runeTreeNodeState, RuneTreeNodeState::Lock);
    // The reset rebuilds the tree from the current rows, which is how a saved tree picks up nodes
    // added to the table.
    ASSERT_NE(nodes.Find(5), nullptr);
    EXPECT_EQ(*nodes.Find(5), RuneTreeNode(RuneTreeNodeState::NotFull, 0));
}

TEST_F(DataPlayerTest, PopupsOffersAndGuides) {
    player.userData.GuideInfo.Remove(GuideStep::Evolution);
    // A step the profile doesn't know yet is to be shown, and asking also adds its entry.
    EXPECT_TRUE(player.CheckGuideShouldBeShow(GuideStep::Evolution));
    EXPECT_TRUE(player.userData.GuideInfo.ContainsKey(GuideStep::Evolution));

    // Returns the first form in list order that may open, or 0 for none, so the order of the list
    // is its priority.
    auto next = [&]() -> int {
        for (EnumUIForm f : DataPlayer::CanAutoPopupUIFormList)
            if (player.IsCanAutoPopupUIForm(f).canOpen) return static_cast<int>(f);
        return 0;
    };
    auto starter = player.IsCanAutoPopupUIForm(UIStarterPackageFormId);
    EXPECT_FALSE(starter.canOpen);  // card step not done
    EXPECT_TRUE(starter.logIt);
    EXPECT_EQ(next(), 136);
    player.FinishGuideStep(GuideStep::SummonCard);
    // Once the card step is done the starter package (135) comes ahead of 136; clearing its flag
    // lets 136 through again.
    EXPECT_EQ(next(), 135);
    player.userData.isNeedAutoPopupUIFormDic[UIStarterPackageFormId] = false;
    EXPECT_EQ(next(), 136);
    Engine::LogCapture log;
    // A form with no popup rule is refused with a log line.
    EXPECT_FALSE(player.IsCanAutoPopupUIForm(static_cast<EnumUIForm>(1)).canOpen);
    EXPECT_TRUE(log.Contains("MyError"));

    // With no starter data yet, nothing is left to claim, so the answer is true.
    EXPECT_TRUE(player.CheckAllStarterRewardClaimed());
    player.InitStarterData();
    // One call more than the seven days shows that unlocking stops at the last day and doesn't
    // grow the list.
    for (int day = 0; day < 8; ++day) player.UnlockNextStarterReward();
    EXPECT_EQ(player.userData.starterRewardInfo, std::vector<int32_t>(7, 1));
    EXPECT_TRUE(player.CheckStarterRewardCanClaim());
    player.InitPrivilegeData();
    ASSERT_EQ(player.userData.privilegeInfoDic.Count(), 2u);
    EXPECT_TRUE(player.userData.privilegeInfoDic.Find(static_cast<EnumPrivilege>(1))->isClaimToDay);
    {
        Engine::LogCapture privilegeLog;
        // Initial entries are marked as claimed today; this call clears the flag.
        player.UnlockNextPrivilegeReward();
        EXPECT_TRUE(privilegeLog.Contains(
            "start unlock next privilege reward. values:PrivilegeInfo { enumPrivilege = MonthCard, endTimeStamp = 0, "
            "isClaimToDay = True }"));
        EXPECT_TRUE(
            privilegeLog.Contains("end unlock next privilege reward. values:PrivilegeInfo { enumPrivilege = "
                                  "WeekCard, endTimeStamp = 0, isClaimToDay = False }"));
    }
    EXPECT_FALSE(player.userData.privilegeInfoDic.Find(static_cast<EnumPrivilege>(2))->isClaimToDay);

    // At the last age even unlimited coins don't light the evolve dot; only the right to travel
    // does.
    player.userData.CurrentAge = 6;
    player.userData.coin = INT64_MAX;
    EXPECT_FALSE(player.CheckRedPoint(RedPointTypeEnum::UpgradeFormEvolve));
    player.userData.CanTravel = true;
    EXPECT_TRUE(player.CheckRedPoint(RedPointTypeEnum::UpgradeFormEvolve));
    player.AddCard(1);
    // Level 100 with plenty of copies, and a row for level 101 that asks for just one: the dot
    // stays dark because the card is already at its top level.
    player.userData.CollectedCards[1] = {100, 999};
    ctx.cardLevelCounts[101] = 1;
    EXPECT_FALSE(player.CheckRedPoint(RedPointTypeEnum::ImproveFormCard));
}

// Costs from the balance rules: food speed 7 at level 0 and 30 at level 7, base health 35 at age 1
// level 0, the second unit 214 at age 1 timeline 1.
TEST_F(DataPlayerTest, RedDotsLightAsTheirRulesSay) {
    auto& u = player.userData;
    auto dot = [&](RedPointTypeEnum r) { return player.CheckRedPoint(r); };
    // Everything that can light a dot starts at zero, so each later step shows the effect of a
    // single rule.
    u.redKey = u.greenKey = u.adGem = u.redBottle = 0;
    u.coin = 0;
    for (int r = 1; r <= 10; ++r) EXPECT_FALSE(dot(static_cast<RedPointTypeEnum>(r))) << r;

    u.greenKey = 1;
    EXPECT_TRUE(dot(RedPointTypeEnum::MainFormDungeon));
    u.greenKey = 0;
    u.redKey = 1;
    EXPECT_TRUE(dot(RedPointTypeEnum::MainFormDungeon));
    u.adGem = 1;
    EXPECT_TRUE(dot(RedPointTypeEnum::MainFormShop));

    struct Upgrade {
        int64_t coin;
        int food, base;
        bool lit;
    };
    // Cases come in pairs one coin apart on either side of a price. Level 20 makes food, then base
    // health as well, too dear for the coins at hand, so that the next upgrade in line decides the
    // result.
    for (const Upgrade& c : {Upgrade{6, 0, 0, false}, Upgrade{7, 0, 0, true}, Upgrade{29, 7, 0, false},
                             Upgrade{30, 7, 0, true}, Upgrade{34, 20, 0, false}, Upgrade{35, 20, 0, true},
                             Upgrade{213, 20, 20, false}, Upgrade{214, 20, 20, true}}) {
        u.coin = c.coin;
        u.AgeFoodSpeedLevel = c.food;
        u.AgeBaseHealthLevel = c.base;
        EXPECT_EQ(dot(RedPointTypeEnum::UpgradeFormUpgrade), c.lit) << c.coin << " " << c.food << " " << c.base;
        EXPECT_EQ(dot(RedPointTypeEnum::MainFormUpgrade), c.lit) << c.coin;  // evolution costs far more
    }
    // The purse still holds 214 from the last case, and the third unit costs more than that.
    u.CurrentUnitsUnlock = {true, true, false};  // the 214 came from the second slot
    EXPECT_FALSE(dot(RedPointTypeEnum::UpgradeFormUpgrade));
    u.coin = 0;

    // The tuple is (stars, level, copies): level 4 with 9 copies, while level 5 asks for 10.
    u.CollectedSkills[3] = {0, 4, 9};
    ctx.skillLevelCounts[{3, 5}] = 10;
    EXPECT_FALSE(dot(RedPointTypeEnum::ImproveFormSkill));
    std::get<2>(*u.CollectedSkills.Find(3)) = 10;
    EXPECT_TRUE(dot(RedPointTypeEnum::ImproveFormSkill));
    // The main form's dot repeats those inside the improve form, here the skill dot and further
    // down the rune dot.
    EXPECT_TRUE(dot(RedPointTypeEnum::MainFormImprove));
    *u.CollectedSkills.Find(3) = {0, 20, 999};  // at the top level nothing more to gain
    ctx.skillLevelCounts[{3, 21}] = 1;
    EXPECT_FALSE(dot(RedPointTypeEnum::ImproveFormSkill));
    EXPECT_FALSE(dot(RedPointTypeEnum::MainFormImprove));
    u.redBottle = 1;
    EXPECT_TRUE(dot(RedPointTypeEnum::ImproveFormRune));
    EXPECT_TRUE(dot(RedPointTypeEnum::MainFormImprove));
}

TEST_F(DataPlayerTest, SavedProfileLoadsBackWhole) {
    player.AddGem(77, "", "", false, false);
    player.userData.NewestEnemyAge = 4;
    player.userData.NewestLegendsLevel = 6;
    player.InitRuneTree();
    player.SaveData();
    player.saveDownTime = 3;

    // A second player on the same directory has nothing in memory, so what it shows must come from
    // the file.
    DataPlayer fresh(&ctx);
    fresh.OnInit();
    fresh.OnLoad();
    EXPECT_EQ(fresh.userData, player.userData);
    // The current enemy age and legends level are set on loading from the newest ones in the
    // profile.
    EXPECT_EQ(fresh.CurrentEnemyAge, 4);
    EXPECT_EQ(fresh.CurrentLegendsLevel, 6);
    EXPECT_EQ(fresh.saveDownTime, 10.0f);
    EXPECT_EQ(fresh.TaskDayData.size(), 31u);
    EXPECT_TRUE(fresh.TaskAchievementData.empty());
}

TEST_F(DataPlayerTest, FailedSaveIsLoggedOnceKeptUnsavedAndRetriedByTheNextSave) {
    // A data directory under a plain file can not be created.
    std::ofstream(dir_ / "plain") << "x";
    Engine::Device::SetPersistentDataPath((dir_ / "plain" / "sub").string());
    Engine::LogCapture logs;
    player.AddGem(5, "", "", false, false);
    EXPECT_FALSE(player.SaveData());
    EXPECT_TRUE(player.HasUnsavedProgress());
    EXPECT_FALSE(player.SaveData());
    // Two failures in a row make one log line, so repeated saves on a full or blocked disk don't
    // flood the log.
    EXPECT_EQ(logs.Count("Progress could not be saved"), 1u);
    // The countdown is set back after a failure too, so the next automatic try waits its full
    // time.
    EXPECT_EQ(player.saveDownTime, 10.0f);
    // The player is told once per failure streak, with the cause, and again when it works.
    EXPECT_EQ(player.TakeSaveNotice(), "SaveNotice_failed_Blocked");
    // A third failure in the same streak brings no new notice, because the first was already
    // taken.
    EXPECT_FALSE(player.SaveData());
    EXPECT_EQ(player.TakeSaveNotice(), "");

    Engine::Device::SetPersistentDataPath(dir_.string());
    EXPECT_TRUE(player.SaveData());
    // A second success shows that the "saved again" notice is raised only by the first one after a
    // failure, and taking it clears it.
    EXPECT_TRUE(player.SaveData());
    EXPECT_FALSE(player.HasUnsavedProgress());
    EXPECT_EQ(player.TakeSaveNotice(), "SaveNotice_saved_again");
    EXPECT_EQ(player.TakeSaveNotice(), "");
    // A failure not shown yet is simply dropped when saving works again.
    Engine::Device::SetPersistentDataPath((dir_ / "plain" / "sub").string());
    EXPECT_FALSE(player.SaveData());
    Engine::Device::SetPersistentDataPath(dir_.string());
    EXPECT_TRUE(player.SaveData());
    EXPECT_EQ(player.TakeSaveNotice(), "");
    DataPlayer fresh(&ctx);
    fresh.OnInit();
    fresh.OnLoad();
    // The gems added while saving was blocked stayed in memory and reached the file with the next
    // good save.
    EXPECT_EQ(fresh.userData.gem, player.userData.gem);
}

TEST(DataPlayerSaveProblemTest, EveryCauseHasItsOwnWords) {
    using Problem = Platform::SaveGame::Problem;
    // The function returns C strings, so contents are compared rather than pointers.
    EXPECT_STREQ(DataPlayer::SaveProblemWordKey(Problem::DiskFull), "SaveNotice_failed_DiskFull");
    EXPECT_STREQ(DataPlayer::SaveProblemWordKey(Problem::ReadOnly), "SaveNotice_failed_ReadOnly");
    EXPECT_STREQ(DataPlayer::SaveProblemWordKey(Problem::Blocked), "SaveNotice_failed_Blocked");
    EXPECT_STREQ(DataPlayer::SaveProblemWordKey(Problem::Other), "SaveNotice_failed_Other");
}

TEST_F(DataPlayerTest, ADataDirectoryDeletedWhileRunningGetsThePreferencesBack) {
    // Preferences live in memory for the whole process as well as on disk, which is why they can
    // be written again after the file is gone.
    Platform::PlayerPrefs::SetString("kept", "in memory");
    ASSERT_TRUE(Platform::PlayerPrefs::Save());
    ASSERT_TRUE(player.SaveData());
    fs::remove_all(dir_);
    // Saving makes the directory again and writes the preferences next to the profile; without
    // that, only the profile would come back.
    EXPECT_TRUE(player.SaveData());
    EXPECT_TRUE(fs::exists(dir_ / "player.es3"));
    // A missing file reads as an empty text, so the search below fails with a clear message
    // instead of an exception.
    auto prefs = GameFramework::AtomicFile::ReadAll(Platform::PlayerPrefs::FilePath()).value_or("");
    EXPECT_NE(prefs.find("in memory"), std::string::npos) << prefs;
    // The key would otherwise stay in the shared preferences and be seen by later tests.
    Platform::PlayerPrefs::DeleteKey("kept");
    Platform::PlayerPrefs::Reload();
}

TEST_F(DataPlayerTest, OnlyAnEquippedSlotHasSkillData) {
    DRSkill row;
    // The context and the player only point at these locals, so they may be used through them only
    // inside this test.
    SkillData freeze(&row);
    ctx.skills[1] = &freeze;
    EXPECT_EQ(player.GetSkillDataInSlot(0), nullptr);  // locked
    player.UnlockSkillSlot(0);
    EXPECT_EQ(player.GetSkillDataInSlot(0), nullptr);  // free
    player.EquipSkill(static_cast<EnumSkill>(1));
    EXPECT_EQ(player.GetSkillDataInSlot(0), &freeze);
    Engine::LogCapture logs;
    // Slots run from 0 to 2. An index outside them gives null and a log line rather than a read
    // past the array.
    EXPECT_EQ(player.GetSkillDataInSlot(3), nullptr);
    EXPECT_TRUE(logs.Contains("No skill slot 3"));
}

}  // namespace

// tests/data/profile/player.es3 is a save as the game writes it. The split of the profile into
// parts (or any later change) must read it whole and write it back byte for byte.
TEST_F(DataPlayerTest, AnEarlierSaveLoadsAndIsWrittenBackByteForByte) {
    const fs::path golden = QUILLO_TEST_DATA_DIR "/profile/player.es3";
    auto read = [](const fs::path& path) {
        // Binary mode keeps line ends as they are; otherwise the comparison would not be byte for
        // byte on some platforms.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = read(golden);
    // A file that can't be opened also reads as empty, so this stops the test before it compares
    // nothing with nothing.
    ASSERT_FALSE(before.empty());
    // The test works on a copy because SaveData overwrites the file, and the stored one must stay
    // as it is.
    fs::copy_file(golden, dir_ / "player.es3");

    player.OnLoad();
    const UserData& u = player.userData;
    EXPECT_EQ(u.coin, 1234);
    EXPECT_EQ(u.gem, 77);
    EXPECT_EQ(u.blueBottle, 12);
    EXPECT_EQ(u.redBottle, 3);
    EXPECT_EQ(u.ticketSkipAd, 2);
    // Not a field of the profile itself: it is filled from the saved newest enemy age during the
    // load.
    EXPECT_EQ(player.CurrentEnemyAge, 4);
    EXPECT_EQ(player.CurrentLegendsLevel, 6);
    EXPECT_EQ(u.BattleCountNum, 9);
    ASSERT_NE(u.CollectedCards.Find(3), nullptr);
    EXPECT_EQ(u.CollectedCards.Find(3)->second, 1);
    EXPECT_TRUE(player.CheckSkillEquipped(static_cast<EnumSkill>(2)));
    EXPECT_FALSE(player.CheckGuideShouldBeShow(GuideStep::Battle));
    EXPECT_TRUE(player.CheckStarterRewardCanClaim());

    ASSERT_TRUE(player.SaveData());
    // Field order, number format and spacing all count here, so a field that is added, moved or
    // renamed in the saved form makes this fail even if it loads well.
    EXPECT_EQ(read(dir_ / "player.es3"), before);
}
