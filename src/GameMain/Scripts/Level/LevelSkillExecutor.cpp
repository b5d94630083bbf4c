/*
 * Turns the skill equipped in a slot into its effect on the running battle. UseSkill resolves the
 * slot, the collected level and the strength row, and for some skills a reference unit, before it
 * touches the battle, so a failed lookup there changes nothing. Effects on units walk copies of
 * the unit maps and resolve each id through the controller. Meteors instead queues timed callbacks
 * into CreateMeteor, whose work goes on in the entity's show callback and a further sequence; that
 * later work finds its entities again by id.
 */
#include "GameMain/Scripts/Level/LevelSkillExecutor.h"

#include <cmath>
#include <map>
#include <memory>

#include "Engine/Debug.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Level/LevelBattlefield.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/Level/LevelHelpers.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Sound/EnumSound.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"

namespace Quillo {
using namespace GameFramework;

// UseSkill fetches the reference unit B only when this returns true, and the cases named here
// dereference B without a check. A new case that reads B must be added here as well.
bool LevelSkillExecutor::NeedsReferenceUnit(EnumSkill skill) {
    return skill == EnumSkill::Decoy || skill == EnumSkill::Push || skill == EnumSkill::Meteors;
}

void LevelSkillExecutor::UseSkill(int skillIdx) {
    LevelControl& c = control_;
    if (!c.dataPlayer || !c.dataSkill || !c.dataUnit || !c.dataLevel) return;
    UserData& u = c.dataPlayer->userData;
    // With 3 slots, indexes 0 to 2 pass; -1 and 3 are logged and dropped before the vector is
    // indexed.
    if (skillIdx < 0 || static_cast<size_t>(skillIdx) >= u.skillSlots.size()) {
        Log::Error("Skill slot {0} does not exist.", skillIdx);
        return;
    }
    const EnumSkill skill = u.skillSlots[static_cast<size_t>(skillIdx)].equippedSkill;
    // None and any value the enum does not name do nothing.
    if (skill < EnumSkill::Freeze || skill > EnumSkill::Meteors) return;
    const int s = static_cast<int>(skill);
    const auto* collected = u.CollectedSkills.Find(s);
    if (!collected) {
        Log::Error("Skill {0} is equipped but not collected.", s);
        return;
    }
    // Element 1 of the collected entry is the level, which together with the skill number selects
    // the row.
    const SkillLevelData* levelData = c.dataSkill->GetSkillLevelData(s, std::get<1>(*collected));
    if (!levelData) {
        Log::Error("No SkillLevel row for skill {0} at level {1}.", s, std::get<1>(*collected));
        return;
    }
    // One number per row, read differently by each skill: the freeze time for Freeze, a damage
    // factor for Shockwave, Push and Meteors, a health factor for Decoy, and a plain argument to
    // the units for Morale and Recover.
    const float v = levelData->Value();
    const UnitData* B = nullptr;
    BIorF pA(1);
    if (NeedsReferenceUnit(skill)) {
        // The reference unit follows the profile's current timeline and age, while the age power
        // below follows the level row loaded for the battle.
        const LevelData* own = c.dataLevel->GetLevelData(u.CurrentTimeline, u.CurrentAge);
        B = own && !own->Units().empty() ? c.dataUnit->GetUnitData(own->Units()[0]) : nullptr;
        if (!B) {
            Log::Error("Skill {0}: no reference unit for timeline {1}, age {2}.", s, u.CurrentTimeline, u.CurrentAge);
            return;
        }
        const LevelData* ourRow = c.levelConstData.currentOurLevelData.SourceLevelData;
        // Without a source row the power is taken for age 1.
        pA = LevelHelpers::AgePower(ourRow ? ourRow->Age() : 1);
    }
    LevelBattlingData& b = c.levelBattlingData;
    auto& ours = b.dicOurUnits;
    auto& enemies = b.dicEnemyUnits;
    switch (skill) {
        case EnumSkill::Freeze:
            // LevelWaveClock counts this time down and unfreezes the enemies when it runs out. A
            // second cast replaces the time left instead of adding to it: with 2 left and a value
            // of 5, the result is 5.
            b.inFrozen = true;
            b.freezeLeftTime = v;
            // The loop walks a copy, so a unit call that changes the live map cannot invalidate
            // the iterator. Ids that resolve to no shown unit are skipped.
            for (auto& [id, unit] : std::map(enemies))
                if (auto* e = c.ShownUnit(id)) e->BeFrozen();
            break;
        case EnumSkill::Morale:
            for (auto& [id, unit] : std::map(ours))
                if (auto* o = c.ShownUnit(id)) o->BeMorale(v);
            break;
        case EnumSkill::Buff:
            // No unit changes here; the flag and value wait in the battling data, and a second
            // cast overwrites the value.
            b.buffNextUnit = true;
            b.buffValue = v;
            break;
        case EnumSkill::Shockwave: {
            // Every own unit strikes separately, so an enemy near two of them is hit twice: damage
            // 10 with a value of 2 gives two hits of 20. Enemies are resolved again for each pair
            // because an earlier hit may have taken one out.
            auto ourSnap = ours;
            auto enemySnap = enemies;
            for (auto& [oid, unused] : ourSnap) {
                EntityUnitLogicBase* o = c.ShownUnit(oid);
                if (!o) continue;
                o->Shockwave();
                Engine::Vector3 op = o->transform()->position();
                for (auto& [eid, unused2] : enemySnap) {
                    EntityUnitLogicBase* e = c.ShownUnit(eid);
                    if (!e || !e->Available()) continue;
                    Engine::Vector3 ep = e->transform()->position();
                    float dx = ep.x - op.x, dy = ep.y - op.y;
                    // The distance ignores z. Offsets of 0.6 and 0.6 give about 0.85 and hit; 0.8
                    // and 0.8 give about 1.13 and miss.
                    if (std::sqrt(dx * dx + dy * dy) <= 1.0f) e->ReceiveDamage(o->damage * BIorF(v), false);
                }
            }
            break;
        }
        case EnumSkill::Recover: {
            auto snap = ours;
            Engine::Debug::Log(
                Text::Format("recover unit. dicOurUnits.Count:{0}, listOurUnits.Count:{1}", ours.size(), snap.size()));
            int n = 0;
            for (auto& [id, unused] : snap) {
                ++n;
                Engine::Debug::Log(Text::Format("beRecoverd unit. numIndex:{0}, unitId:{1}", n, id));
                if (auto* o = c.ShownUnit(id)) o->BeRecovered(v);
            }
            break;
        }
        case EnumSkill::Decoy: {
            const UnitData* decoy = c.dataUnit->GetUnitData(static_cast<int>(EnumEntity::Decoy));
            if (!decoy) {
                Log::Error("No Unit row {0} for the decoys.", static_cast<int>(EnumEntity::Decoy));
                break;
            }
            Engine::Vector3 anchor = LevelHelpers::WorldPos(c.levelManager ? c.levelManager->ourBase : nullptr);
            for (int i = 0; i < 3; ++i) {
                // Health scales from the reference unit, not from the decoy's own row: Hp 100,
                // increase 1.2, age power 2 and value 0.5 give 120.
                BIorF health =
                    BIorF(static_cast<float>(B->Hp())) * c.levelConstData.ourUnitHealthIncrease * pA * BIorF(v);
                // Each decoy draws its own k, so y shifts by at most 0.1 (k = 3 gives 0.06) while
                // x stays the anchor's. Two decoys can still draw the same spot.
                int k = RandomUtility::RandomInt(-5, 5);
                auto* data =
                    EntityDataUnit::Create(decoy, BIorF(0), health, false,
                                           Engine::Vector3(anchor.x, anchor.y + static_cast<float>(k) * 0.02f, 0), &c);
                data->SetAsDecoy();
                battlefield_.ShowUnit(static_cast<int>(EnumEntity::Decoy), data, false, false);
            }
            break;
        }
        case EnumSkill::Push: {
            BIorF pushDamage = c.levelConstData.ourUnitDamageIncrease * BIorF(B->Damage()) * pA * BIorF(v);
            for (auto& [id, unit] : std::map(enemies))
                if (auto* e = c.ShownUnit(id)) e->BePushed(pushDamage);
            break;
        }
        case EnumSkill::Meteors: {
            // Fixed at the cast, so all meteors of this skill carry the same damage even if the
            // increase changes while they fall.
            BIorF meteorDamage = c.levelConstData.ourUnitDamageIncrease * BIorF(B->Damage()) * pA * BIorF(v);
            auto seq = c.sequences.Sequence();
            // The callbacks hold their sequence weakly; a shared pointer stored inside the
            // sequence's own callbacks would keep it alive in a cycle.
            std::weak_ptr<Engine::Sequence> self = seq;
            // The callback precedes the interval, so the first meteor comes at the start and the
            // twentieth 19 sequence seconds later.
            for (int i = 0; i < 20; ++i) {
                seq->AppendCallback([this, self, meteorDamage] {
                    // A callback that runs while the controller is paused ends the whole shower:
                    // if that is the fifth, four meteors have come and the rest are not made up
                    // after the pause.
                    if (control_.pause) {
                        if (auto s = self.lock()) s->Kill();
                        return;
                    }
                    CreateMeteor(meteorDamage);
                });
                seq->AppendInterval(1.0f);
            }
            break;
        }
        default:
            break;
    }
}

// Shows one meteor, moves it for 1.5 seconds, then damages the enemies around its landing point.
// The lambdas copy the damage, since the caller's reference need not outlive this call.
void LevelSkillExecutor::CreateMeteor(const BIorF& meteorDamage) {
    LevelControl& c = control_;
    if (!c.entityLoader) return;
    // Remembered so that a show finishing after another battle has begun is ignored and cannot
    // hurt that battle's enemies.
    uint32_t generation = c.battleGeneration;
    c.entityLoader->ShowEntity<EntityMeteor>(
        static_cast<int>(EnumEntity::Meteor),
        [this, meteorDamage, generation](Entity* e) {
            LevelControl& lc = control_;
            auto* meteor = e ? dynamic_cast<EntityMeteor*>(e->Logic()) : nullptr;
            if (!meteor || generation != lc.battleGeneration) return;
            if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::Meteor0);
            // The shadow gets the same 6 units down and the same 1.5 seconds as the fall below;
            // change them together.
            meteor->SetShadowMove(Engine::Vector3(0, -6, 0), 1.5f);
            const int meteorId = e->Id();
            Engine::Vector3 from = meteor->transform()->position();
            Engine::Vector3 to(from.x + 3.5f, from.y - 6, 0);
            lc.sequences.Sequence()
                ->AppendProgress(1.5f,
                                 [this, meteorId, from, to](float t) {
                                     // The meteor is looked up by id at every step, so one hidden
                                     // in mid-flight stops being moved and no stale pointer is
                                     // used.
                                     EntityLoader* loader = control_.entityLoader;
                                     Entity* shown = loader ? loader->GetEntity(meteorId) : nullptr;
                                     if (shown) shown->transform()->SetPosition(from + (to - from) * t);
                                 })
                ->AppendCallback([this, meteorId, meteorDamage] {
                    LevelControl& l = control_;
                    Entity* shown = l.entityLoader ? l.entityLoader->GetEntity(meteorId) : nullptr;
                    auto* m = shown ? dynamic_cast<EntityMeteor*>(shown->Logic()) : nullptr;
                    // A meteor that is gone by the end of its fall deals no damage and plays no
                    // sound.
                    if (!m) return;
                    m->Boom();
                    Engine::Vector3 p = m->transform()->position();
                    for (auto& [id, unused] : std::map(l.levelBattlingData.dicEnemyUnits)) {
                        EntityUnitLogicBase* unit = l.ShownUnit(id);
                        if (!unit || !unit->Available()) continue;
                        // Enemies at a distance of up to 0.7 from the landing point each take the
                        // full damage, with no falloff.
                        if (BattleContext::CalculateVector2BetweenEntities(Engine::Vector2(p.x, p.y), unit).second <=
                            0.7f)
                            unit->ReceiveDamage(meteorDamage, false);
                    }
                    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::Meteor1);
                });
        },
        EntityDataMeteor::Create(&c));
}

}  // namespace Quillo
