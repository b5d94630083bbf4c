// Real battles for the balance sheet: the game headless on the build's content, a main-line level
// started from the battle page with a given profile, and the HUD's unit buttons pressed by a
// strategy until a base falls. Shared by the balance tool and its test.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/LevelData.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "support/BattleDriver.h"
#include "support/UIPress.h"

namespace Balance {

enum class Strategy { Idle, Steady, Best };
inline const char* Name(Strategy s) {
    return s == Strategy::Idle ? "idle" : s == Strategy::Steady ? "steady" : "best";
}

// What the player owns when the level is fought.
struct Profile {
    int age = 1;
    int foodLevel = 0;
    int baseLevel = 0;
    bool unit2 = false;
    bool unit3 = false;
};

struct Outcome {
    bool started = false;
    bool won = false;
    bool settled = false;
    double seconds = 0;
    int troops = 0;
    int64_t coins = 0;
};

constexpr int kMaxBattleFrames = 600 * 60;  // ten minutes of battle: a stalemate counts as lost

// Presses the HUD's unit buttons by the strategy until the battle leaves Battling.
inline int Fight(TestSupport::BattleDriver& d, Quillo::LevelControl* level, Quillo::UIBattlingForm* hud, int unlocked,
                 Strategy s, Outcome& out) {
    using namespace Quillo;
    int frames = 0;
    for (; frames < kMaxBattleFrames && level->battleState == BattleState::Battling; ++frames) {
        if (s == Strategy::Steady) {
            if (hud->UnitButton(0)->IsInteractable() && TestSupport::PressWidget(hud->UnitButton(0))) ++out.troops;
        } else if (s == Strategy::Best) {
            // Food is saved for the strongest unlocked unit, sent as soon as it is affordable.
            Engine::Button* strongest = hud->UnitButton(unlocked - 1);
            if (strongest->IsInteractable() && TestSupport::PressWidget(strongest)) ++out.troops;
        }
        d.Frame();
    }
    out.seconds = frames / 60.0;
    return frames;
}

inline Quillo::DataPlayer* Player() {
    using namespace Quillo;
    auto* data = GameEntry::Data();
    return data && data->HasData<DataPlayer>() ? data->GetData<DataPlayer>() : nullptr;
}

inline Quillo::UIBattlingForm* Hud() {
    using namespace Quillo;
    return dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
}

// Plays main-line level (timeline, enemyAge) with the profile; dir is a scratch data directory.
inline Outcome Play(const std::filesystem::path& dir, int timeline, int enemyAge, const Profile& p, Strategy s,
                    uint64_t seed = 1) {
    using namespace Quillo;
    Outcome out;
    TestSupport::BattleDriver d(dir, true, seed);
    if (!d.RunIntoLevel()) return out;
    d.Frames(30);
    DataPlayer* player = Player();
    if (!player) return out;
    UserData& u = player->userData;
    u.CurrentTimeline = timeline;
    u.CurrentAge = p.age;
    u.AgeFoodSpeedLevel = p.foodLevel;
    u.AgeBaseHealthLevel = p.baseLevel;
    u.CurrentUnitsUnlock = {true, p.unit2, p.unit3};
    u.NewestEnemyAge = std::max(u.NewestEnemyAge, enemyAge);
    player->CurrentEnemyAge = enemyAge;
    // As after a battle's settlement: the level and its bases are set up again for the profile.
    d.Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    d.Frames(30);
    auto* page = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm);
    if (!page) return out;
    if (!TestSupport::PressWidget(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn"))) return out;
    d.Frames(10);
    UIBattlingForm* hud = Hud();
    LevelControl* level = d.Level();
    if (!hud || !level || level->battleState != BattleState::Battling) return out;
    out.started = true;
    Fight(d, level, hud, p.unit3 ? 3 : p.unit2 ? 2 : 1, s, out);
    out.settled = level->battleState == BattleState::Settlement;
    EntityBase* enemy = level->levelConstData.enemyBase;
    out.won = out.settled && enemy && static_cast<int32_t>(enemy->Health()) <= 0;
    out.coins = level->GetRealBattleCoinCount(level->levelBattlingData.battleCoin);
    return out;
}

enum class Dungeon { ZombieRush, Legends };
inline const char* Name(Dungeon m) {
    return m == Dungeon::ZombieRush ? "zombie rush" : "legends";
}

// The main-line enemy age that opens the dungeon (the function rows of the shipped tables).
inline int OpeningAge(Dungeon m) {
    return m == Dungeon::ZombieRush ? 3 : 5;
}

// Plays the dungeon's first level, entered from its page as a player of the first timeline who has
// just opened it. The dungeon's own rows give the player's units, base and food speed, so the
// profile's upgrades do not count there.
inline Outcome PlayDungeon(const std::filesystem::path& dir, Dungeon m, Strategy s, uint64_t seed = 1) {
    using namespace Quillo;
    Outcome out;
    TestSupport::BattleDriver d(dir, true, seed);
    if (!d.RunIntoLevel()) return out;
    d.Frames(30);
    DataPlayer* player = Player();
    if (!player) return out;
    UserData& u = player->userData;
    u.CurrentAge = u.NewestEnemyAge = player->CurrentEnemyAge = OpeningAge(m);
    u.greenKey = u.redKey = 3;
    const EnumUIForm form =
        m == Dungeon::ZombieRush ? EnumUIForm::UIZombieRushPrepareForm : EnumUIForm::UILegendsPrepareForm;
    UIExtension::OpenUIForm(GameEntry::UI(), form);
    d.Frames(10);
    auto* page = UIExtension::GetUIForm(GameEntry::UI(), form);
    if (!page) return out;
    if (!TestSupport::PressWidget(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn"))) return out;
    d.Frames(10);
    UIBattlingForm* hud = Hud();
    LevelControl* level = d.Level();
    if (!hud || !level || level->battleState != BattleState::Battling) return out;
    out.started = true;
    Fight(d, level, hud, 3, s, out);
    // Either base breaking ends the battle; a dungeon has no enemy base, so a win is our base standing.
    out.settled = level->battleState == BattleState::Settlement;
    EntityBase* ours = level->levelConstData.ourBase;
    out.won = out.settled && ours && !ours->IsBroken();
    return out;
}

// Prices on the upgrade page for the profile at this timeline.
inline int64_t EvolveCost(const Profile& p, int timeline) {
    return Quillo::NumericalValueUtility::AgeUpgradeCost(p.age + 1, timeline);
}

inline int64_t UnlockCost(int unit, const Profile& p, int timeline) {
    return Quillo::NumericalValueUtility::UnitUnlockCost(unit, p.age, timeline);
}

// Buys, cheapest first, what the upgrade page offers at this age: the second and third unit,
// then food speed and base health, while the coins last. Returns how many were bought.
inline int SpendOnUpgrades(Profile& p, int64_t& coins, int timeline) {
    using NV = Quillo::NumericalValueUtility;
    int bought = 0;
    for (;;) {
        if (!p.unit2 && coins >= UnlockCost(2, p, timeline)) {
            coins -= UnlockCost(2, p, timeline), p.unit2 = true, ++bought;
            continue;
        }
        if (p.unit2 && !p.unit3 && coins >= UnlockCost(3, p, timeline)) {
            coins -= UnlockCost(3, p, timeline), p.unit3 = true, ++bought;
            continue;
        }
        auto food = static_cast<int64_t>(NV::FoodSpeedUpgradeCost(p.foodLevel));
        auto base = static_cast<int64_t>(NV::BaseHealthUpgradeCost(p.age, p.baseLevel));
        if (coins < std::min(food, base)) break;
        coins -= std::min(food, base);
        (food <= base ? p.foodLevel : p.baseLevel) += 1;
        ++bought;
    }
    return bought;
}

// How many upgrades or unlocks the coins buy on the upgrade page (evolving not counted).
inline int Affordable(Profile p, int64_t coins, int timeline) {
    return SpendOnUpgrades(p, coins, timeline);
}

// One battle of the sheet with the profile it was fought with.
struct Row {
    int timeline = 0, enemyAge = 0;
    Strategy strategy = Strategy::Idle;
    Profile profile;
    Outcome outcome;
    int battles = 0;     // steady battles fought on this timeline so far, this one included
    int affordable = 0;  // upgrades or unlocks the coins buy afterwards
    bool evolveAffordable = false;
    // Steady rows only: the same profile replayed against the next enemy age, and whether that age
    // is harder (longer or lost).
    bool hasNextAge = false;
    Outcome nextAge;
    bool harder = false;
};

// An age is harder than the one before for the same profile when the battle is lost or longer.
inline bool Harder(const Outcome& next, const Outcome& before) {
    return !next.won || (before.won && next.seconds > before.seconds);
}

// A timeline's main line, ages from..to, each played by the three strategies with the profile
// of this rule: the timeline starts at age 1 with nothing bought (as after travelling). Before
// enemy age a > 1 the player evolves to age a, replaying the newest level with steady play (each
// replay paying what its steady battle paid) until the coins pay the evolve and the second unit's
// unlock; upgrades reset on evolving, so nothing else is bought before it. What is left buys
// upgrades cheapest first (SpendOnUpgrades). Each steady row also replays its profile against the
// next enemy age. onRow sees each row as it is played.
template <class OnRow>
std::vector<Row> PlayTimeline(int timeline, int fromAge, int toAge, const std::filesystem::path& dir, OnRow&& onRow) {
    std::vector<Row> rows;
    Profile p;
    int64_t coins = 0, lastPay = 0;
    int battles = 0;
    for (int a = fromAge; a <= toAge; ++a) {
        if (a > p.age && a > 1) {
            Profile next{a};
            const int64_t need = EvolveCost(p, timeline) + UnlockCost(2, next, timeline);
            while (coins < need && lastPay > 0 && battles < 1000) coins += lastPay, ++battles;
            if (coins >= need) {
                coins -= EvolveCost(p, timeline);
                p = next;
                SpendOnUpgrades(p, coins, timeline);
            }
        }
        for (auto s : {Strategy::Idle, Strategy::Steady, Strategy::Best}) {
            Row r{timeline, a, s, p, Play(dir, timeline, a, p, s)};
            if (s == Strategy::Steady && a < 6) {
                r.hasNextAge = true;
                r.nextAge = Play(dir, timeline, a + 1, p, s);
                r.harder = Harder(r.nextAge, r.outcome);
            }
            int64_t after = coins + r.outcome.coins;
            r.battles = battles + 1;
            r.affordable = Affordable(p, after, timeline);
            r.evolveAffordable = EvolveCost(p, timeline) > 0 && after >= EvolveCost(p, timeline);
            onRow(r);
            rows.push_back(r);
            if (s == Strategy::Steady) {
                coins = after;
                lastPay = r.outcome.coins;
            }
        }
        ++battles;
    }
    return rows;
}

}  // namespace Balance
