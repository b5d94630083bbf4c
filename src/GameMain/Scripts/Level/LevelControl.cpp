/*
 * Runs the battle scene and holds the records that its battlefield, settlement and skill parts are
 * called on to work with. OnEnter finds the data and sets up the first level, ChangeBattleState
 * starts and stops battles, Update drives the wave clock, the day check and the sequences, and
 * Clear lets go of the entities. Battle entities also come here for their nearest target, splash
 * damage, projectiles and death effects. Because entities load and vanish on their own schedule,
 * they are looked up by id before use, and the target search runs on cached lists that are rebuilt
 * when units or positions change.
 */
#include "GameMain/Scripts/Level/LevelControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Physics/Physics2D.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelHelpers.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Sound/EnumSound.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/MyHandleUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "Platform/PlayerPrefs.h"

namespace Quillo {
using namespace GameFramework;
using LevelHelpers::Fire;

LevelControl* LevelControl::Create(LevelManager* levelPathManager, CameraControl* cameraControl) {
    // The controller comes from the reference pool. The manager and the camera are merely pointed
    // to, and either may be null, so each use has to check.
    auto* c = ReferencePool::Acquire<LevelControl>();
    c->levelManager = levelPathManager;
    c->cameraControl = cameraControl;
    return c;
}

// ---------------------------------------------------------------- set-up

void LevelControl::OnEnter() {
    entityLoader = EntityLoader::Create(this, "LevelControl");
    // The data pointers are filled before the forms open, because the main form receives this
    // controller as its parameter. A data module that is absent leaves its pointer null.
    if (auto* data = GameEntry::Data()) {
        dataLevel = data->HasData<DataLevel>() ? data->GetData<DataLevel>() : nullptr;
        dataPlayer = data->HasData<DataPlayer>() ? data->GetData<DataPlayer>() : nullptr;
        dataUnit = data->HasData<DataUnit>() ? data->GetData<DataUnit>() : nullptr;
        dataSkill = data->HasData<DataSkill>() ? data->GetData<DataSkill>() : nullptr;
    }
    if (auto* ui = GameEntry::UI()) {
        UIExtension::OpenUIForm(ui, EnumUIForm::UIMainForm, UIMainParam::Create(this));
        UIExtension::OpenUIForm(ui, EnumUIForm::UIGuideForm);
        UIExtension::OpenUIForm(ui, EnumUIForm::UITipsForm);
    }
    // Runs ahead of the data check below, so a new day is noticed even if no level can be set up.
    CheckAndFireDayChangeEvent();
    if (!dataPlayer || !dataLevel) {
        Log::Error("The level controller found no level or player data; the battlefield stays empty.");
        return;
    }
    levelInitData =
        LevelInitData{LevelType::MainLine, dataPlayer->userData.CurrentTimeline, dataPlayer->CurrentEnemyAge};
    ++battleGeneration;
    // Both records must be filled before the bases are requested, since ShowBase reads its level
    // row from them. A refused build ends the set-up here, without background or bases.
    if (!battlefield_.BuildConstData(false)) return;
    battlefield_.FreshBattlingData(true);
    if (levelManager) levelManager->ChangeLevelBg(levelConstData.currentLevelData.Map);
    battlefield_.UpdateLevelEntities();
}

bool LevelControl::SetLevelInfo(LevelType levelType, int currentTimeline, int currentLevel) {
    // ReloadLevelByInitData reads the init data, so the new values go in first and the old ones
    // come back if the set-up is refused. Init data and level records thus keep describing the
    // same level.
    LevelInitData previous = levelInitData;
    levelInitData = LevelInitData{levelType, currentTimeline, currentLevel};
    if (battlefield_.ReloadLevelByInitData()) return true;
    levelInitData = previous;
    return false;
}

bool LevelControl::ChangeLevel() {
    if (!dataPlayer) return false;
    return SetLevelInfo(LevelType::MainLine, dataPlayer->userData.CurrentTimeline, dataPlayer->CurrentEnemyAge);
}

void LevelControl::ShowBase(bool isEnemy) {
    battlefield_.ShowBase(isEnemy);
}

void LevelControl::GiveBaseHealth(bool isEnemy) {
    battlefield_.GiveBaseHealth(isEnemy);
}

bool LevelControl::IsSet(const EntityBase* base, int entityId) const {
    // Id 0 stands for no entity. The pointer is compared with the logic the loader holds under
    // that id and is dereferenced only after a match, so a stale pointer to a base that has gone
    // is not followed.
    if (!base || !entityLoader || entityId == 0) return false;
    Entity* e = entityLoader->GetEntity(entityId);
    return e && e->Logic() == base && !base->IsDestroyed();
}

EntityUnitLogicBase* LevelControl::ShownUnit(int entityId) const {
    // Asks the loader by id instead of using a pointer kept in a list; the result is null if the
    // entity has gone or is not a unit.
    if (!entityLoader) return nullptr;
    Entity* e = entityLoader->GetEntity(entityId);
    return e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
}

// ---------------------------------------------------------------- battle states

void LevelControl::ChangeBattleState(BattleState targetState) {
    // The new state is stored before the event and the work below. A base that arrives later
    // therefore finds Battling in ShowBase's callback and gets its health there, while the calls
    // below serve the bases already shown.
    BattleState before = battleState;
    battleState = targetState;
    Fire(BattleStateChangedEventArgs::Create(before, targetState));
    switch (targetState) {
        case BattleState::Battling: {
            if (!dataPlayer) break;
            const UserData& u = dataPlayer->userData;
            // Any lastSpeedUpTime above 0 marks the new battle as sped up from its start.
            levelBattlingData.inSpeedUp = u.lastSpeedUpTime > 0;
            GiveBaseHealth(false);
            GiveBaseHealth(true);
            if (auto* sound = GameEntry::Sound()) SoundExtension::PlayMusic(sound, EnumSound::bgm1);
            break;
        }
        case BattleState::Stop:
            if (auto* sound = GameEntry::Sound()) SoundExtension::StopMusic(sound);
            // Comes after the event, so while the event is being raised the records of the ended
            // battle are still in place.
            battlefield_.ResetLevel();
            break;
        case BattleState::Settlement:
            break;
    }
}

int LevelControl::GetRealBattleCoinCount(int battleCoinCount) const {
    return settlement_.GetRealBattleCoinCount(battleCoinCount);
}

void LevelControl::SettleLevel(bool isEnemy) {
    settlement_.SettleLevel(isEnemy);
}

void LevelControl::SettleLevel(bool isEnemy, uint32_t generation) {
    settlement_.SettleLevel(isEnemy, generation);
}

void LevelControl::PauseSettleLevel() {
    settlement_.PauseSettleLevel();
}

void LevelControl::Quick() {
    // Resuming has to come before the hiding, since Resume walks over the entities the loader
    // still holds.
    if (pause) {
        Resume();
        pause = false;
    }
    sequences.KillAll();
    if (entityLoader) entityLoader->HideAllEntity();
}

void LevelControl::Clear() {
    // The sequences go first, so that no waiting callback runs against a controller that is half
    // cleared.
    sequences.KillAll();
    levelManager = nullptr;
    if (entityLoader) {
        // Entities are hidden while the loader is still there to do it. Once the pointer is null,
        // methods such as HideEntity and ForEachPause return without doing anything.
        entityLoader->HideAllEntity();
        ReferencePool::Release(entityLoader);
        entityLoader = nullptr;
    }
    dataPlayer = nullptr;
    // The shown units and bases went with the loader.
    levelBattlingData.dicOurUnits.clear();
    levelBattlingData.dicEnemyUnits.clear();
    levelConstData.ourBase = nullptr;
    levelConstData.enemyBase = nullptr;
    levelConstData.ourBaseId = 0;
    levelConstData.enemyBaseId = 0;
}

// ---------------------------------------------------------------- per frame

void LevelControl::Update(float elapseSeconds, float realElapseSeconds) {
    // A pause stops the wave clock and the day check, but not the sequences below.
    if (!pause) {
        waveClock_.Tick(elapseSeconds, realElapseSeconds);
        secondLock += realElapseSeconds;
        if (secondLock >= 1) {
            // Subtracting keeps the remainder: 0.98 plus a frame of 0.05 gives 1.03, and 0.03
            // counts towards the next second. Setting it to zero would make the checks drift.
            secondLock -= 1;
            CheckAndFireDayChangeEvent();
        }
    }
    // Frame time, whatever the battle's pause and speed.
    sequences.Update(elapseSeconds);
}

// ---------------------------------------------------------------- troops and skills

void LevelControl::CreateOurUnit(int unitId) {
    battlefield_.CreateOurUnit(unitId);
}

void LevelControl::RemoveUnit(int entityGId, bool isEnemy) {
    battlefield_.RemoveUnit(entityGId, isEnemy);
}

void LevelControl::HideEntity(int entityId) {
    if (entityLoader) entityLoader->HideEntity(entityId);
}

void LevelControl::AddBattleCoin(int num) {
    settlement_.AddBattleCoin(num);
}

void LevelControl::UseSkill(int skillIdx) {
    skills_.UseSkill(skillIdx);
}

// ---------------------------------------------------------------- services

const std::vector<EntityUnitLogicBase*>& LevelControl::ShownUnits(bool enemySide) const {
    // The list is rebuilt only if the loader, its generation or the number of listed units has
    // changed. What is returned is the cache itself, which a later call may refill, so do not keep
    // iterating over it while units come and go.
    const auto& listed = enemySide ? levelBattlingData.dicEnemyUnits : levelBattlingData.dicOurUnits;
    ShownUnitList& l = shownUnits_[enemySide ? 1 : 0];
    // Units join a list only as they arrive (a loader change) and leave it before they are hidden.
    uint64_t generation = entityLoader ? entityLoader->Generation() : 0;
    if (l.valid && l.loader == entityLoader && l.generation == generation && l.listed == listed.size()) return l.units;
    l.units.clear();
    for (auto& [id, unit] : listed)
        if (auto* u = ShownUnit(id)) l.units.push_back(u);
    l.loader = entityLoader;
    l.generation = generation;
    l.listed = listed.size();
    // Lets Lane notice a rebuilt list without comparing its contents.
    ++l.rebuilds;
    l.valid = true;
    return l.units;
}

namespace {
// Edge distance from a point to a unit's capsule; the units' one formula for range and targets.
struct UnitOffset {
    Engine::Vector2 diff;
    float r;
    float distance;
};
UnitOffset OffsetTo(Engine::Vector2 p, float x, float y, float width) {
    Engine::Vector2 diff(x - p.x, y - p.y);
    // The distance runs to the capsule's edge, not its centre: an offset of (3, 4) gives r = 5,
    // and a width of 1 makes the distance 4.5. It turns negative when the point is less than half
    // a width from the centre.
    float r = std::sqrt(diff.x * diff.x + diff.y * diff.y);
    return {diff, r, r - width / 2};
}
UnitOffset OffsetToUnit(Engine::Vector2 p, const EntityUnitLogicBase* unit) {
    Engine::Vector3 c3 = unit->transform()->position();
    return OffsetTo(p, c3.x, c3.y, unit->CapsuleWidth());
}
}  // namespace

const LevelControl::TargetLane& LevelControl::Lane(bool enemySide) const {
    // ShownUnits must run first, because it may rebuild the list and raise the counter read on the
    // next line. The lane holds copies of positions and widths, so it stays valid only while the
    // list, the physics move serial and the unit placements are all unchanged.
    const std::vector<EntityUnitLogicBase*>& units = ShownUnits(enemySide);
    const uint64_t listRebuilds = shownUnits_[enemySide ? 1 : 0].rebuilds;
    const uint64_t bodyMoves = Engine::Physics2D::MoveSerial();
    TargetLane& l = lanes_[enemySide ? 1 : 0];
    if (l.valid && l.listRebuilds == listRebuilds && l.bodyMoves == bodyMoves && l.placements == UnitPlacements())
        return l;
    l.byX.clear();
    l.maxHalfWidth = 0;
    l.finite = true;
    for (EntityUnitLogicBase* u : units) {
        Engine::Vector3 c = u->transform()->position();
        LaneUnit e{c.x, c.y, u->CapsuleWidth(), u->Id(), u};
        // A single infinite or NaN value marks the whole lane, and FindNearestEntity then uses the
        // plain walk instead of the ordered search.
        l.finite = l.finite && std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.width);
        // The widest unit gives one bound that holds for the whole lane, which the search needs in
        // order to stop early.
        l.maxHalfWidth = std::max(l.maxHalfWidth, e.width / 2);
        l.byX.push_back(e);
    }
    std::sort(l.byX.begin(), l.byX.end(), [](const LaneUnit& a, const LaneUnit& b) { return a.x < b.x; });
    l.listRebuilds = listRebuilds;
    l.bodyMoves = bodyMoves;
    l.placements = UnitPlacements();
    l.valid = true;
    return l;
}

EntityLogicEx* LevelControl::FindNearestEntity(Engine::Vector2 centerPos, bool IsEnemy) const {
    EntityLogicEx* best = nullptr;
    float bestDistance = 0;
    // IsEnemy is the side of the seeker, so an enemy looks for our base and our units. An
    // available base is the first candidate; the result is null if neither it nor a unit of that
    // side is available.
    EntityBase* base = IsEnemy ? levelConstData.ourBase : levelConstData.enemyBase;
    if (IsSet(base, IsEnemy ? levelConstData.ourBaseId : levelConstData.enemyBaseId) && base->Available()) {
        best = base;
        bestDistance = CalculateVector2BetweenEntities(centerPos, base).second;
    }
    const TargetLane& lane = Lane(!IsEnemy);
    if (best && std::isnan(bestDistance)) return best;  // nothing compares below it
    if (!lane.finite || !std::isfinite(centerPos.x) || !std::isfinite(centerPos.y)) {
        // Odd values order nothing: the plain walk in id order, the first of equals winning.
        for (EntityUnitLogicBase* u : ShownUnits(!IsEnemy)) {
            if (!u->Available()) continue;
            float d = OffsetToUnit(centerPos, u).distance;
            if (!best || d < bestDistance) {
                best = u;
                bestDistance = d;
            }
        }
        return best;
    }
    // Outward from the seeker's x, nearer x first. A unit dx away along the lane is at least
    // |dx| - half its width away, so a side ends once that bound exceeds the best; the small
    // margin keeps rounding (and underflow of tiny squares) from ending it early. Ties go to the
    // lowest id, and a unit must beat the base outright, as in a walk in id order.
    const std::vector<LaneUnit>& v = lane.byX;
    constexpr float kMargin = 1e-3f;
    // Finds the first unit at or to the right of the seeker; the two indexes move apart from
    // there. With units at 1, 4 and 9 and a seeker at 5, the gaps are 1 to the left and 4 to the
    // right, so the unit at 4 is tried first. The units at 1 and 9 then tie, and the left one goes
    // first.
    size_t right = static_cast<size_t>(
        std::lower_bound(v.begin(), v.end(), centerPos.x, [](const LaneUnit& e, float x) { return e.x < x; }) -
        v.begin());
    size_t left = right;  // the next to the left is v[left - 1]
    bool bestIsUnit = false;
    int bestId = 0;
    while (left > 0 || right < v.size()) {
        const float gapLeft = left > 0 ? centerPos.x - v[left - 1].x : 0;
        const float gapRight = right < v.size() ? v[right].x - centerPos.x : 0;
        // A used-up side has a gap of 0, which must not win the comparison, so both ends are
        // tested before the gaps are.
        const bool takeLeft = left > 0 && (right == v.size() || gapLeft <= gapRight);
        const float gap = takeLeft ? gapLeft : gapRight;
        // With a best distance of 2 and a largest half width of 0.5, a gap of 2.4 is still tried,
        // as such a unit might be 1.9 away. A gap of 2.6 gives at least 2.1, and the search ends.
        // Using this unit's own width would be wrong, as one farther out may be wider.
        if (best && gap - lane.maxHalfWidth > bestDistance + kMargin) break;  // the other side is farther still
        const LaneUnit& e = takeLeft ? v[--left] : v[right++];
        // The index has already moved on, so skipping a unit here cannot stall the loop.
        if (!e.unit->Available()) continue;
        float d = OffsetTo(centerPos, e.x, e.y, e.width).distance;
        if (!best || d < bestDistance || (d == bestDistance && bestIsUnit && e.id < bestId)) {
            best = e.unit;
            bestDistance = d;
            bestIsUnit = true;
            bestId = e.id;
        }
    }
    return best;
}

std::pair<Engine::Vector2, float> BattleContext::CalculateVector2BetweenEntities(Engine::Vector2 p,
                                                                                 EntityLogicEx* targetEntity) {
    if (auto* unit = (targetEntity ? targetEntity->AsUnit() : nullptr)) {
        UnitOffset o = OffsetToUnit(p, unit);
        // At the centre there is no direction: stand still rather than divide by zero.
        if (o.r <= 0) return {Engine::Vector2(0, 0), o.distance};
        // The vector leads to the capsule's edge, so its length matches the distance: an offset of
        // (3, 4) with a width of 1 gives (2.7, 3.6) and 4.5. Inside the capsule the negative
        // distance turns it away from the centre.
        return {Engine::Vector2(o.distance * o.diff.x / o.r, o.distance * o.diff.y / o.r), o.distance};
    }
    if (auto* base = (targetEntity ? targetEntity->AsBase() : nullptr)) {
        const EntityBase::WorldEdge& edge = base->FrontEdgeWorld();
        // For a base the two results differ in aim: the distance is to the nearest point of the
        // front edge, while the vector leads to the middle of that edge. Its length can therefore
        // be greater than the distance.
        float distance = MyHandleUtility::DistancePoint(Engine::Vector3(p.x, p.y, 0), edge.segment);
        return {Engine::Vector2(edge.mid.x - p.x, edge.mid.y - p.y), distance};
    }
    // A null target, or one that is neither unit nor base, yields distance 0, the same as contact,
    // so callers have to rule it out beforehand.
    return {Engine::Vector2(0, 0), 0};
}

void LevelControl::ExplodeOnHit(EntityLogicEx* centerEntity, float explodeSize, const BIorF& damage) {
    bool isEnemy;
    if (auto* unit = (centerEntity ? centerEntity->AsUnit() : nullptr)) {
        // The blast strikes the side the centre entity belongs to. Without its entity data that
        // side is unknown, and nothing is hit.
        if (!unit->EntityDataUnit()) return;
        isEnemy = unit->EntityDataUnit()->IsEnemy();
    } else if (auto* base = (centerEntity ? centerEntity->AsBase() : nullptr)) {
        if (!base->EntityDataBase()) return;
        isEnemy = base->EntityDataBase()->IsEnemy();
    } else {
        return;
    }
    const int centerId = centerEntity->Id();
    Engine::Vector3 c = centerEntity->transform()->position();
    // A copy of the list, because damage may lead to units being removed from the original during
    // the loop. ShownUnit then skips ids whose entities have gone in the meantime.
    auto snapshot = isEnemy ? levelBattlingData.dicEnemyUnits : levelBattlingData.dicOurUnits;
    for (auto& [id, unused] : snapshot) {
        if (id == centerId) continue;
        EntityUnitLogicBase* u = ShownUnit(id);
        if (!u) continue;
        // Measured to the capsule's edge, limit included: with an explodeSize of 2, a unit of
        // width 1 is hit up to 2.5 from its centre.
        if (CalculateVector2BetweenEntities(Engine::Vector2(c.x, c.y), u).second <= explodeSize)
            u->ReceiveDamage(damage, false);
    }
}

void LevelControl::CreateBallisticEntity(EntityLogicEx* targetEntity, EntityDataUnit* sourceEntityData, bool isInBuff,
                                         Engine::Vector2 startPos, Engine::Vector2 targetPos, float distance) {
    if (!entityLoader || !sourceEntityData || !sourceEntityData->UnitData()) return;
    // An id of -1 marks a shot without a target entity; targetPos is passed on in either case.
    auto* data = EntityDataBallisticObject::Create(
        sourceEntityData, targetEntity, targetEntity ? targetEntity->Id() : -1, startPos, targetPos, distance);
    entityLoader->ShowEntity<EntityBallisticObject>(
        sourceEntityData->UnitData()->BallisticEntityId(),
        [this, isInBuff](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityBallisticObject*>(e->Logic()) : nullptr;
            if (!logic) return;
            // The pause is read on arrival, since it may have changed while the entity was
            // loading; the buff is the one captured when the shot was requested.
            if (pause) logic->Pause();
            if (isInBuff) logic->BeBuffed();
        },
        data);
}

void LevelControl::CreateDeathUnitEntity(Engine::Vector2 deathPosition) {
    if (!entityLoader) return;
    entityLoader->ShowEntity<EntityDeathUnit>(
        static_cast<int>(EnumEntity::DeathUnit),
        [this](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityDeathUnit*>(e->Logic()) : nullptr;
            if (logic && pause) logic->Pause();
        },
        EntityDataDeathUnit::Create(this, deathPosition));
}

void LevelControl::CreateFlyCoin(Engine::Vector3 startPos, std::function<void()> completedCallback) {
    settlement_.CreateFlyCoin(startPos, std::move(completedCallback));
}

void LevelControl::CreditCoinsInFlight() {
    settlement_.CreditCoinsInFlight();
}

Engine::Transform* LevelControl::GetDefaultTargetPoint() const {
    return levelManager ? levelManager->defaultTargetPoint : nullptr;
}

void LevelControl::ShockScreen() {
    if (cameraControl) CameraControl::ShockScreen();
}

// ---------------------------------------------------------------- pause and speed-up

void LevelControl::ForEachPause(const std::function<void(IPause*)>& fn) {
    if (!entityLoader) return;
    // A copy: an entity may hide others while it reacts.
    std::vector<int> ids;
    for (auto& [id, e] : entityLoader->GetAllEntities()) ids.push_back(id);
    for (int id : ids) {
        // Looked up again by id, as the reaction of an earlier entity may have hidden this one.
        // Entities whose logic has no IPause are passed over.
        Entity* e = entityLoader->GetEntity(id);
        if (auto* p = e ? dynamic_cast<IPause*>(e->Logic()) : nullptr) fn(p);
    }
}

void LevelControl::Pause() {
    // The walk reaches only entities that are present now. Units, shots and death units that
    // arrive later read this flag in their show callbacks.
    pause = true;
    ForEachPause([](IPause* p) { p->Pause(); });
}

void LevelControl::Resume() {
    pause = false;
    ForEachPause([](IPause* p) { p->Resume(); });
}

void LevelControl::SpeedUp(float speed) {
    (void)speed;  // each kind of entity applies its own factor
    // Recorded as well as announced, since the call below does not reach entities that have yet to
    // arrive.
    levelBattlingData.inSpeedUp = true;
    ForEachPause([](IPause* p) { p->SpeedUp(); });
}

// ---------------------------------------------------------------- day check

void LevelControl::CheckAndFireDayChangeEvent() {
    // The minimum date means that no day has been read yet, so the stored one is fetched. If
    // nothing is stored, the default is the minimum again, which differs from today and counts as
    // a new day.
    if (currentDay == Platform::DateTime::MinValue()) {
        std::string text =
            Platform::PlayerPrefs::GetString(CurrentDayKey, Platform::DateTime::MinValue().ToIsoString());
        auto parsed = Platform::DateParse::General(text);
        if (parsed) {
            currentDay = *parsed;
        } else {
            Log::Warning("The remembered day '{0}' can not be read; it counts as a new day.", text);
            currentDay = Platform::DateTime::MinValue();
        }
    }
    Platform::DateTime now = TimeUtility::GetNetNow();
    // Only the calendar date counts: going from 23:59 to 00:01 is a new day, going from 00:01 to
    // 23:59 is not.
    if (now.Date() == currentDay.Date()) return;
    // The day is remembered and saved before the daily items are given, so another check on the
    // same date returns above and does not give them twice.
    currentDay = now;
    Platform::PlayerPrefs::SetString(CurrentDayKey, now.ToIsoString());
    Platform::PlayerPrefs::Save();
    Fire(DateChangedEventArgs::Create());
    RecoverUserDailyItem();
}

void LevelControl::RecoverUserDailyItem() {
    auto* data = GameEntry::Data();
    // Looked up afresh because the day check can also run while dataPlayer is null; that member
    // serves only as the fallback.
    DataPlayer* player = data && data->HasData<DataPlayer>() ? data->GetData<DataPlayer>() : dataPlayer;
    if (!player) return;
    UserData& u = player->userData;
    // These amounts are set, not added to, so what was left from the day before does not pile up.
    u.adRedKey = 2;
    u.adGem = 2;
    u.adGreenKey = 2;
    u.adCardGacha = 1;
    // Keys are topped up to 2 and not reduced: 0 becomes 2, 2 stays 2 and 5 stays 5.
    if (u.greenKey < 3) u.greenKey = 2;
    if (u.redKey < 3) u.redKey = 2;
    player->UnlockNextStarterReward();
    player->UnlockNextPrivilegeReward();
    // Saved last, so the refilled amounts and both unlocks go into the same save.
    player->SaveData();
}

}  // namespace Quillo
