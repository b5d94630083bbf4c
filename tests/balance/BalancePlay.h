// Real battles for the balance sheet: the game headless on the build's content, a main-line level
// started from the battle page with a given profile, and the HUD's unit buttons pressed by a
// strategy until a base falls. Shared by the balance tool and its test.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Level/LevelData.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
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
    int skillsEquipped = 0;  // skills on the HUD (best play presses them)
    int skillsUsed = 0;
};

constexpr int kMaxBattleFrames = 600 * 60;  // ten minutes of battle: a stalemate counts as lost

// The mixes best play tries; it keeps the one that wins fastest.
enum class Mix { Strongest, SecondStrongest, StrongestThenCheapest, StrongestAffordable };
constexpr Mix kMixes[] = {Mix::Strongest, Mix::SecondStrongest, Mix::StrongestThenCheapest, Mix::StrongestAffordable};

// The skills a player of the sheet has equipped, in slot order: skill draws are random, so the tool
// takes the Skill table's first ones, one copy each (level 1).
constexpr Quillo::EnumSkill kSheetSkills[] = {Quillo::EnumSkill::Freeze, Quillo::EnumSkill::Morale,
                                              Quillo::EnumSkill::Buff};

// Presses the HUD's unit buttons by the strategy until the battle leaves Battling. Best play also
// presses each equipped skill's button once in the battle, when it pays as a player would use it:
// the buff right before the troop the mix sends; morale once our troops are on the field; freeze,
// decoys, push and meteors once enemies are; shockwave and recover while both sides' troops are.
inline int Fight(TestSupport::BattleDriver& d, Quillo::LevelControl* level, Quillo::UIBattlingForm* hud, int unlocked,
                 Strategy s, Outcome& out, Mix mix = Mix::Strongest,
                 const std::vector<Quillo::EnumSkill>& skills = {}) {
    using namespace Quillo;
    auto press = [&](int unit) {
        Engine::Button* b = hud->UnitButton(unit);
        if (!b->IsInteractable() || !TestSupport::PressWidget(b)) return false;
        ++out.troops;
        return true;
    };
    auto cast = [&](size_t slot) {
        if (!hud->SkillUsable(static_cast<int>(slot)) ||
            !TestSupport::PressWidget(hud->SkillButton(static_cast<int>(slot))))
            return;
        ++out.skillsUsed;
    };
    // Casts what is due now; the buff only when the mix's troop is about to be sent.
    auto castSkills = [&](bool troopNext) {
        const bool enemies = !level->levelBattlingData.dicEnemyUnits.empty();
        const bool ours = !level->levelBattlingData.dicOurUnits.empty();
        for (size_t i = 0; i < skills.size(); ++i) {
            switch (skills[i]) {
                case EnumSkill::Buff:
                    if (troopNext) cast(i);
                    break;
                case EnumSkill::Morale:
                    if (ours) cast(i);
                    break;
                case EnumSkill::Freeze:
                case EnumSkill::Decoy:
                case EnumSkill::Push:
                case EnumSkill::Meteors:
                    if (enemies) cast(i);
                    break;
                case EnumSkill::None:
                    break;
                default:
                    if (enemies && ours) cast(i);
                    break;
            }
        }
    };
    auto affordable = [&](int unit) { return hud->UnitButton(unit)->IsInteractable(); };
    // Best play saves food for its unit and sends it as soon as it is affordable; one mix sends one
    // cheapest troop after each strongest, the last sends the strongest it can whenever it can.
    const int saved = mix == Mix::SecondStrongest ? std::max(0, unlocked - 2) : unlocked - 1;
    bool cheapestNext = false;
    int frames = 0;
    for (; frames < kMaxBattleFrames && level->battleState == BattleState::Battling; ++frames) {
        if (s == Strategy::Steady) {
            press(0);
        } else if (s == Strategy::Best && mix == Mix::StrongestAffordable) {
            castSkills(affordable(0));
            for (int unit = unlocked - 1; unit >= 0 && !press(unit); --unit) {
            }
        } else if (s == Strategy::Best) {
            castSkills(!cheapestNext && affordable(saved));
            if (cheapestNext) {
                if (press(0)) cheapestNext = false;
            } else if (press(saved)) {
                cheapestNext = mix == Mix::StrongestThenCheapest && saved > 0;
            }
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

// The game run into its level, settled; its player data, or null.
inline Quillo::DataPlayer* StartGame(TestSupport::BattleDriver& d) {
    if (!d.RunIntoLevel()) return nullptr;
    d.Frames(30);
    return Player();
}

inline Quillo::UIBattlingForm* Hud() {
    using namespace Quillo;
    return dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
}

inline int Unlocked(const Profile& p) {
    return p.unit3 ? 3 : p.unit2 ? 2 : 1;
}

// Blue bottles a player of the sheet has had at this timeline and age: travelling out of the first
// timeline pays 9 (from age 6, the skill feature opened by enemy age 4; evolving there pays none, as
// it sets the newest enemy age back first), every later timeline 5 evolves and a travel of 9 each,
// and each evolve of the current one 9.
inline int BlueBottles(int timeline, int age) {
    if (timeline <= 1) return 0;
    return 9 + (timeline - 2) * 54 + (age - 1) * 9;
}

// The skill slots the timeline has open, as travelling opens them (a slot whose feature row holds;
// none on the first timeline), equipped in slot order with the sheet's skills as far as the bottles
// bought single draws; the skill of each slot, None where it holds none.
inline std::vector<Quillo::EnumSkill> EquipSheetSkills(Quillo::DataPlayer& player) {
    using namespace Quillo;
    std::vector<EnumSkill> equipped(3, EnumSkill::None);
    const UserData& u = player.userData;
    if (u.CurrentTimeline <= 1) return equipped;
    const int draws = BlueBottles(u.CurrentTimeline, u.CurrentAge) / ImproveRules::SkillSinglePrice;
    const EnumFunction gates[] = {EnumFunction::Skill_Unlock, EnumFunction::SecondSkill_Unlock,
                                  EnumFunction::ThirdSkill_Unlock};
    for (int i = 0; i < 3 && i < draws; ++i) {
        if (!player.CheckFunctionUnlocked(gates[i])) continue;
        player.UnlockSkillSlot(i);
        player.AddSkill(static_cast<int32_t>(kSheetSkills[i]));
        player.EquipSkill(kSheetSkills[i]);
        equipped[static_cast<size_t>(i)] = kSheetSkills[i];
    }
    return equipped;
}

inline int CountEquipped(const std::vector<Quillo::EnumSkill>& skills) {
    return static_cast<int>(
        std::count_if(skills.begin(), skills.end(), [](Quillo::EnumSkill k) { return k != Quillo::EnumSkill::None; }));
}

// Presses the page's battle button; the battle's HUD once the battle is fought, else null.
inline Quillo::UIBattlingForm* EnterBattle(TestSupport::BattleDriver& d, Quillo::EnumUIForm pageForm) {
    using namespace Quillo;
    auto* page = UIExtension::GetUIForm(GameEntry::UI(), pageForm);
    if (!page || !TestSupport::PressWidget(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn")))
        return nullptr;
    d.Frames(10);
    UIBattlingForm* hud = Hud();
    LevelControl* level = d.Level();
    return hud && level && level->battleState == BattleState::Battling ? hud : nullptr;
}

// Plays main-line level (timeline, enemyAge) with the profile; dir is a scratch data directory.
inline Outcome Play(const std::filesystem::path& dir, int timeline, int enemyAge, const Profile& p, Strategy s,
                    Mix mix = Mix::Strongest, uint64_t seed = 1) {
    using namespace Quillo;
    Outcome out;
    TestSupport::BattleDriver d(dir, true, seed);
    DataPlayer* player = StartGame(d);
    if (!player) return out;
    UserData& u = player->userData;
    u.CurrentTimeline = timeline;
    u.CurrentAge = p.age;
    u.AgeFoodSpeedLevel = p.foodLevel;
    u.AgeBaseHealthLevel = p.baseLevel;
    u.CurrentUnitsUnlock = {true, p.unit2, p.unit3};
    u.NewestEnemyAge = std::max(u.NewestEnemyAge, enemyAge);
    player->CurrentEnemyAge = enemyAge;
    const std::vector<EnumSkill> skills = EquipSheetSkills(*player);
    out.skillsEquipped = CountEquipped(skills);
    // As after a battle's settlement: the level and its bases are set up again for the profile.
    d.Fire(ChangeBattleStateEventArgs::Create(BattleState::Stop));
    d.Frames(30);
    UIBattlingForm* hud = EnterBattle(d, EnumUIForm::UIBattlePrepareForm);
    if (!hud) return out;
    out.started = true;
    LevelControl* level = d.Level();
    Fight(d, level, hud, Unlocked(p), s, out, mix, skills);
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
inline Outcome PlayDungeon(const std::filesystem::path& dir, Dungeon m, Strategy s, Mix mix = Mix::Strongest,
                           uint64_t seed = 1) {
    using namespace Quillo;
    Outcome out;
    TestSupport::BattleDriver d(dir, true, seed);
    DataPlayer* player = StartGame(d);
    if (!player) return out;
    UserData& u = player->userData;
    u.CurrentAge = u.NewestEnemyAge = player->CurrentEnemyAge = OpeningAge(m);
    u.greenKey = u.redKey = 3;
    const std::vector<EnumSkill> skills = EquipSheetSkills(*player);
    out.skillsEquipped = CountEquipped(skills);
    const EnumUIForm form =
        m == Dungeon::ZombieRush ? EnumUIForm::UIZombieRushPrepareForm : EnumUIForm::UILegendsPrepareForm;
    UIExtension::OpenUIForm(GameEntry::UI(), form);
    d.Frames(10);
    UIBattlingForm* hud = EnterBattle(d, form);
    if (!hud) return out;
    out.started = true;
    LevelControl* level = d.Level();
    Fight(d, level, hud, 3, s, out, mix, skills);
    // Either base breaking ends the battle; a dungeon has no enemy base, so a win is our base standing.
    out.settled = level->battleState == BattleState::Settlement;
    EntityBase* ours = level->levelConstData.ourBase;
    out.won = out.settled && ours && !ours->IsBroken();
    return out;
}

// The better of two outcomes: a win, then the shorter battle.
inline bool Better(const Outcome& a, const Outcome& b) {
    if (a.won != b.won) return a.won;
    return a.won ? a.seconds < b.seconds : a.seconds > b.seconds;
}

// Best play: every mix played, the best kept. With one unit unlocked every mix is the same.
template <class PlayMix>
Outcome BestOf(int unlocked, PlayMix&& play) {
    Outcome best = play(Mix::Strongest);
    for (Mix m : kMixes) {
        if (m == Mix::Strongest || unlocked < 2) continue;
        if (m == Mix::SecondStrongest && unlocked < 3) continue;
        Outcome o = play(m);
        if (Better(o, best)) best = o;
    }
    return best;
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

constexpr int kMaxAttempts = 8;  // a level still lost after this many steady tries counts as lost

// A timeline's main line, ages from..to, each played by the three strategies with the profile
// of this rule: the timeline starts at age 1 with nothing bought (as after travelling resets coins,
// age, units and upgrades). A level lost by steady play is played again, as a player would, after
// its coins bought what they could (SpendOnUpgrades), until it is won, nothing more can be bought or
// kMaxAttempts were played; idle and best play use the profile steady play ended with. Before enemy
// age a > 1 the player evolves to age a, replaying the newest level with steady play (each replay
// paying what its won battle paid) until the coins pay the evolve and the second unit's unlock;
// upgrades reset on evolving, so nothing else is bought before it. What is left buys upgrades
// cheapest first. Each steady row also replays its profile against the next enemy age. onRow sees
// each row as it is played.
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
        Outcome steady;
        for (int attempt = 1;; ++attempt) {
            steady = Play(dir, timeline, a, p, Strategy::Steady);
            if (steady.won || attempt >= kMaxAttempts) break;
            coins += steady.coins;
            if (SpendOnUpgrades(p, coins, timeline) == 0) break;
            ++battles;
        }
        for (auto s : {Strategy::Idle, Strategy::Steady, Strategy::Best}) {
            Outcome o = s == Strategy::Steady ? steady
                        : s == Strategy::Idle
                            ? Play(dir, timeline, a, p, s)
                            : BestOf(Unlocked(p), [&](Mix m) { return Play(dir, timeline, a, p, s, m); });
            Row r;
            r.timeline = timeline, r.enemyAge = a, r.strategy = s, r.profile = p, r.outcome = o;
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
