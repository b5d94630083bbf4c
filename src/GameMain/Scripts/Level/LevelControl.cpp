#include "GameMain/Scripts/Level/LevelControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Debug.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EntityComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Camera/CameraControl.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/EnumRune.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/Skill/EnumSkill.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Data/Unit/DataUnit.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataBase.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataCoinBase.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataMeteor.h"
#include "GameMain/Scripts/Entity/EntityData/EntityDataUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBallisticObject.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityCoinBase.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityDeathUnit.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityMeteor.h"
#include "GameMain/Scripts/Entity/EntityLogic/EntityUnitLogicBase.h"
#include "GameMain/Scripts/Entity/EnumEntity.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Extension/EntityLoader.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/Level/LevelManager.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/Sound/EnumSound.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/Utility/MyHandleUtility.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "Platform/PlayerPrefs.h"

namespace Quillo {
using namespace GameFramework;

namespace {

constexpr int kProgressionComplete = 2;
constexpr int kProgressionFail = 3;

const char* LevelTypeName(LevelType t) {
    switch (t) {
        case LevelType::MainLine:
            return "MainLine";
        case LevelType::ZombieRush:
            return "ZombieRush";
        case LevelType::Legends:
            return "Legends";
    }
    return "None";
}

BIorF EffectOf(const std::map<EffectType, BIorF>& effects, EffectType type) {
    auto it = effects.find(type);
    return it != effects.end() ? it->second : BIorF(1);
}

// 3 to the power (age - 1), in double, narrowed to float.
BIorF AgePower(int age) {
    return BIorF(static_cast<float>(std::pow(3.0, static_cast<double>(age - 1))));
}

int ElementOr(const std::vector<int>& v, int index, int fallback, const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < v.size()) return v[static_cast<size_t>(index)];
    Log::Error("{0}: index {1} is outside the {2} entries.", what, index, v.size());
    return fallback;
}

void Fire(GameEventArgs* e) {
    if (auto* events = GameEntry::Event())
        events->Fire(nullptr, e);
    else
        ReferencePool::Release(e);
}

Engine::Vector3 WorldPos(const Engine::Transform* t) {
    return t ? t->position() : Engine::Vector3::zero();
}

}  // namespace

LevelControl* LevelControl::Create(LevelManager* levelPathManager, CameraControl* cameraControl) {
    auto* c = ReferencePool::Acquire<LevelControl>();
    c->levelManager = levelPathManager;
    c->cameraControl = cameraControl;
    return c;
}

// ---------------------------------------------------------------- set-up

void LevelControl::OnEnter() {
    entityLoader = EntityLoader::Create(this, "LevelControl");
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
    CheckAndFireDayChangeEvent();
    if (!dataPlayer || !dataLevel) {
        Log::Error("The level controller found no level or player data; the battlefield stays empty.");
        return;
    }
    levelInitData =
        LevelInitData{LevelType::MainLine, dataPlayer->userData.CurrentTimeline, dataPlayer->CurrentEnemyAge};
    ++battleGeneration;
    if (!BuildConstData(false)) return;
    FreshBattlingData(true);
    if (levelManager) levelManager->ChangeLevelBg(levelConstData.currentLevelData.Map);
    UpdateLevelEntities();
}

bool LevelControl::SetLevelInfo(LevelType levelType, int currentTimeline, int currentLevel) {
    LevelInitData previous = levelInitData;
    levelInitData = LevelInitData{levelType, currentTimeline, currentLevel};
    if (ReloadLevelByInitData()) return true;
    levelInitData = previous;
    return false;
}

bool LevelControl::ChangeLevel() {
    if (!dataPlayer) return false;
    return SetLevelInfo(LevelType::MainLine, dataPlayer->userData.CurrentTimeline, dataPlayer->CurrentEnemyAge);
}

bool LevelControl::BuildConstData(bool keepBases) {
    if (!dataLevel || !dataPlayer) return false;
    const int L = levelInitData.currentLevel;
    const int T = levelInitData.currentTimeline;
    const UserData& u = dataPlayer->userData;
    LevelConstData d;
    if (keepBases) {
        d.ourBase = levelConstData.ourBase;
        d.enemyBase = levelConstData.enemyBase;
        d.ourBaseId = levelConstData.ourBaseId;
        d.enemyBaseId = levelConstData.enemyBaseId;
    }
    const LevelData* enemyRow = nullptr;
    const LevelData* ourRow = nullptr;
    switch (levelInitData.currentLevelType) {
        case LevelType::MainLine: {
            enemyRow = dataLevel->GetLevelData(T, L);
            ourRow = dataLevel->GetLevelData(u.CurrentTimeline, u.CurrentAge);
            if (!enemyRow || !ourRow) {
                Log::Error("No main-line level row for timeline {0}, age {1} (player age {2}).", T, L, u.CurrentAge);
                return false;
            }
            d.currentLevelData = LevelMustData{enemyRow->Map(), enemyRow->Units(), enemyRow->WaveConfig(), enemyRow};
            break;
        }
        case LevelType::ZombieRush: {
            const DungeonIData* D = dataLevel->GetDungeonIData(DataLevel::DungeonRowId(L));
            ourRow = D ? dataLevel->GetLevelData(D->PlayerAge()) : nullptr;
            if (!D || !ourRow || L < 1) {
                Log::Error("No zombie-rush row for level {0}.", L);
                return false;
            }
            d.sourceDungeonIData = D;
            d.currentLevelData =
                LevelMustData{"BattleBg/bg_zombie_rush", D->EnemyUnits(),
                              ElementOr(D->WaveConfig(), DataLevel::DungeonWaveIndex(L), 0, "WaveConfig"), nullptr};
            break;
        }
        case LevelType::Legends: {
            const DungeonIIData* D = dataLevel->GetDungeonIIData(DataLevel::DungeonRowId(L));
            enemyRow = D ? dataLevel->GetLevelData(D->EnermyAge()) : nullptr;
            ourRow = D ? dataLevel->GetLevelData(D->PlayerAge()) : nullptr;
            if (!D || !enemyRow || !ourRow || L < 1) {
                Log::Error("No legends row for level {0}.", L);
                return false;
            }
            d.sourceDungeonIIData = D;
            d.currentLevelData =
                LevelMustData{"BattleBg/bg_legends", enemyRow->Units(),
                              ElementOr(D->WaveConfig(), DataLevel::DungeonWaveIndex(L), 0, "WaveConfig"), enemyRow};
            break;
        }
        default:
            Log::Error("Unknown level type {0}.", static_cast<int>(levelInitData.currentLevelType));
            return false;
    }
    d.currentOurLevelData = LevelMustData{"", ourRow->Units(), 0, ourRow};
    const WaveData* wave = dataLevel->GetWaveData(d.currentLevelData.WaveConfig);
    if (!wave) {
        Log::Error("No wave row {0} for level type {1}, level {2}.", d.currentLevelData.WaveConfig,
                   LevelTypeName(levelInitData.currentLevelType), L);
        return false;
    }
    d.currentLevelSendTroopsRule = wave->SpawnConfig();
    auto effects = dataPlayer->GetAllEffect();
    d.ourUnitDamageIncrease = EffectOf(effects, EffectType::UnitDamage);
    d.ourUnitHealthIncrease = EffectOf(effects, EffectType::UnitHealth);
    d.ourBaseHealthIncrease = EffectOf(effects, EffectType::BaseHealth);
    d.coinGainedIncrease = EffectOf(effects, EffectType::CoinsGained);
    d.criticalChance = EffectOf(effects, EffectType::CriticalChance).f;
    d.criticalDamage = EffectOf(effects, EffectType::CriticalDamage).f;
    d.blockChance = EffectOf(effects, EffectType::BlockChance).f;
    d.extraCoinChance = EffectOf(effects, EffectType::ExtraCoins).f;
    d.extraFoodChance = EffectOf(effects, EffectType::ExtraFood).f;
    d.enemyDifficulty = NumericalValueUtility::EnemyDifficulty(T);
    levelConstData = std::move(d);
    return true;
}

void LevelControl::FreshBattlingData(bool countTargets) {
    LevelBattlingData b;
    if (countTargets) {
        int64_t total = 0;
        for (const TimeTroop& wave : levelConstData.currentLevelSendTroopsRule)
            for (const auto& [index, count] : wave.troops) total += count;
        b.targetDefeatEnemyCount = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    }
    levelBattlingData = std::move(b);
}

bool LevelControl::ReloadLevelByInitData() {
    // A refused set-up leaves the battlefield as it was (the records are only replaced whole).
    if (!BuildConstData(true)) return false;
    CreditCoinsInFlight();
    ++battleGeneration;
    sequences.KillAll();
    if (IsSet(levelConstData.ourBase, levelConstData.ourBaseId)) levelConstData.ourBase->UpdateLevelResources();
    if (levelInitData.currentLevelType == LevelType::MainLine) {
        if (IsSet(levelConstData.enemyBase, levelConstData.enemyBaseId)) {
            levelConstData.enemyBase->UpdateLevelResources();
        } else {
            // After a dungeon battle the enemy base is hidden: bring it back.
            levelConstData.enemyBase = nullptr;
            CreateEnemyBaseEntity();
        }
    } else if (IsSet(levelConstData.enemyBase, levelConstData.enemyBaseId)) {
        entityLoader->HideEntity(levelConstData.enemyBaseId);
    }
    FreshBattlingData(true);
    if (levelManager) {
        levelManager->UseLevelEdge(levelInitData.currentLevelType);
        levelManager->ChangeLevelBg(levelConstData.currentLevelData.Map);
    }
    // A set-up over a settled (paused) battle must not leave the new one paused.
    Resume();
    return true;
}

void LevelControl::ResetLevel() {
    CreditCoinsInFlight();
    Resume();
    sequences.KillAll();
    ++battleGeneration;
    if (entityLoader) entityLoader->HideAllEntity();
    if (auto* entities = GameEntry::Entity()) entities->HideAllLoadedEntities();
    levelConstData.ourBase = nullptr;
    levelConstData.enemyBase = nullptr;
    levelConstData.ourBaseId = 0;
    levelConstData.enemyBaseId = 0;
    if (!dataPlayer) return;
    levelInitData =
        LevelInitData{LevelType::MainLine, dataPlayer->userData.CurrentTimeline, dataPlayer->CurrentEnemyAge};
    if (!BuildConstData(false)) {
        FreshBattlingData(false);
        return;
    }
    FreshBattlingData(false);
    if (levelManager) levelManager->ChangeLevelBg(levelConstData.currentLevelData.Map);
    UpdateLevelEntities();
}

void LevelControl::UpdateLevelEntities() {
    CreateOurBaseEntity();
    if (levelInitData.currentLevelType == LevelType::MainLine) CreateEnemyBaseEntity();
}

void LevelControl::CreateOurBaseEntity() {
    ShowBase(false);
}

void LevelControl::CreateEnemyBaseEntity() {
    ShowBase(true);
}

void LevelControl::ShowBase(bool isEnemy) {
    if (!entityLoader) return;
    Engine::Transform* anchor = levelManager ? (isEnemy ? levelManager->enemyBase : levelManager->ourBase) : nullptr;
    const auto& source =
        isEnemy ? levelConstData.currentLevelData.SourceLevelData : levelConstData.currentOurLevelData.SourceLevelData;
    auto* data = EntityDataBase::Create(isEnemy, WorldPos(anchor), this, source);
    int& id = isEnemy ? levelConstData.enemyBaseId : levelConstData.ourBaseId;
    id = entityLoader->ShowEntity<EntityBase>(
        static_cast<int>(EnumEntity::Base),
        [this, isEnemy](Entity* e) {
            int& shownId = isEnemy ? levelConstData.enemyBaseId : levelConstData.ourBaseId;
            if (!e || e->Id() != shownId) return;
            (isEnemy ? levelConstData.enemyBase : levelConstData.ourBase) = dynamic_cast<EntityBase*>(e->Logic());
            // A base that arrives after the battle started still gets its health.
            if (battleState == BattleState::Battling) GiveBaseHealth(isEnemy);
        },
        data);
}

void LevelControl::GiveBaseHealth(bool isEnemy) {
    if (!dataPlayer) return;
    if (isEnemy) {
        if (IsSet(levelConstData.enemyBase, levelConstData.enemyBaseId))
            levelConstData.enemyBase->SetBaseHealth(BIorF(
                NumericalValueUtility::EnemyBaseHealth(levelInitData.currentLevel, levelInitData.currentTimeline)));
        return;
    }
    if (!IsSet(levelConstData.ourBase, levelConstData.ourBaseId)) return;
    const UserData& u = dataPlayer->userData;
    BIorF h;
    if (levelInitData.currentLevelType == LevelType::ZombieRush && levelConstData.sourceDungeonIData)
        h = BIorF(static_cast<float>(levelConstData.sourceDungeonIData->BaseHp()));
    else if (levelInitData.currentLevelType == LevelType::Legends && levelConstData.sourceDungeonIIData)
        h = BIorF(static_cast<float>(levelConstData.sourceDungeonIIData->BaseHp()));
    else
        h = BIorF(NumericalValueUtility::OurBaseBaseHealth(u.CurrentAge, u.AgeBaseHealthLevel));
    levelConstData.ourBase->SetBaseHealth(h * levelConstData.ourBaseHealthIncrease);
}

bool LevelControl::IsSet(const EntityBase* base, int entityId) const {
    if (!base || !entityLoader || entityId == 0) return false;
    Entity* e = entityLoader->GetEntity(entityId);
    return e && e->Logic() == base && !base->IsDestroyed();
}

EntityUnitLogicBase* LevelControl::ShownUnit(int entityId) const {
    if (!entityLoader) return nullptr;
    Entity* e = entityLoader->GetEntity(entityId);
    return e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
}

// ---------------------------------------------------------------- battle states

void LevelControl::ChangeBattleState(BattleState targetState) {
    BattleState before = battleState;
    battleState = targetState;
    Fire(BattleStateChangedEventArgs::Create(before, targetState));
    switch (targetState) {
        case BattleState::Battling: {
            if (!dataPlayer) break;
            const UserData& u = dataPlayer->userData;
            levelBattlingData.inSpeedUp = u.lastSpeedUpTime > 0;
            GiveBaseHealth(false);
            GiveBaseHealth(true);
            if (auto* sound = GameEntry::Sound()) SoundExtension::PlayMusic(sound, EnumSound::bgm1);
            break;
        }
        case BattleState::Stop:
            if (auto* sound = GameEntry::Sound()) SoundExtension::StopMusic(sound);
            ResetLevel();
            break;
        case BattleState::Settlement:
            break;
    }
}

int LevelControl::GetRealBattleCoinCount(int battleCoinCount) const {
    if (battleCoinCount > 0) return battleCoinCount;
    if (dataPlayer && dataPlayer->userData.NewestEnemyAge == 1) {
        int64_t v = static_cast<int64_t>(dataPlayer->userData.CurrentTimeline) * 3 + 6;
        return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
    }
    return 0;
}

void LevelControl::SettleLevel(bool isEnemy) {
    CreditCoinsInFlight();
    ChangeBattleState(BattleState::Settlement);
    Pause();
    if (!dataPlayer) return;
    const UserData& u = dataPlayer->userData;
    GameAnalyticsManager* analytics = GameAnalyticsManager::Instance;
    int status = isEnemy ? kProgressionComplete : kProgressionFail;
    if (levelInitData.currentLevelType == LevelType::MainLine) {
        if (isEnemy && !u.CurrentUnitsUnlock[1] && !u.CurrentUnitsUnlock[2] && u.AgeFoodSpeedLevel == 0 &&
            u.AgeBaseHealthLevel == 0 && levelInitData.currentLevel == u.CurrentAge &&
            dataPlayer->GetAllRunesEffect().count(static_cast<int32_t>(EnumRune::TimelineSkip)) > 0)
            dataPlayer->CanSkipTimeline = true;
        int reward = GetRealBattleCoinCount(levelBattlingData.battleCoin);
        if (reward < 1) {
            ChangeBattleState(BattleState::Stop);
        } else if (auto* ui = GameEntry::UI()) {
            UIExtension::OpenUIForm(ui, EnumUIForm::UISettlementForm,
                                    UISettlementParam::Create(isEnemy, levelInitData.currentLevelType, reward));
        }
        if (analytics)
            analytics->LogProgression(status, "MainLine", u.CurrentTimeline, u.CurrentAge, dataPlayer->CurrentEnemyAge);
        return;
    }
    LevelType type = levelInitData.currentLevelType;
    int level = levelInitData.currentLevel;
    if (!isEnemy) {
        ChangeBattleState(BattleState::Stop);
    } else if (auto* ui = GameEntry::UI()) {
        int reward = type == LevelType::Legends ? 1 : NumericalValueUtility::ZombieRushRewardGem(level);
        UIExtension::OpenUIForm(ui, EnumUIForm::UISettlementForm, UISettlementParam::Create(true, type, reward));
    }
    if (analytics) analytics->LogDungeonProgression(status, LevelTypeName(type), level);
}

void LevelControl::SettleLevel(bool isEnemy, uint32_t generation) {
    if (generation != battleGeneration) {
        Log::Warning("A settlement of an earlier battle was ignored.");
        return;
    }
    SettleLevel(isEnemy);
}

void LevelControl::PauseSettleLevel() {
    // The break of a base has decided the battle already; its own settlement follows.
    if (battleState != BattleState::Battling) {
        Log::Warning("Ending the battle was ignored: it is already being settled.");
        return;
    }
    CreditCoinsInFlight();
    Pause();
    if (!dataPlayer) return;
    const UserData& u = dataPlayer->userData;
    GameAnalyticsManager* analytics = GameAnalyticsManager::Instance;
    if (levelInitData.currentLevelType == LevelType::MainLine && levelBattlingData.battleCoin > 0) {
        ChangeBattleState(BattleState::Settlement);
        if (auto* ui = GameEntry::UI())
            UIExtension::OpenUIForm(
                ui, EnumUIForm::UISettlementForm,
                UISettlementParam::Create(false, levelInitData.currentLevelType, levelBattlingData.battleCoin));
        if (analytics)
            analytics->LogProgression(kProgressionFail, "MainLine", u.CurrentTimeline, u.CurrentAge,
                                      dataPlayer->CurrentEnemyAge);
        return;
    }
    LevelType type = levelInitData.currentLevelType;
    int level = levelInitData.currentLevel;
    ChangeBattleState(BattleState::Stop);
    if (!analytics) return;
    if (type == LevelType::MainLine)
        analytics->LogProgression(kProgressionFail, "MainLine", u.CurrentTimeline, u.CurrentAge,
                                  dataPlayer->CurrentEnemyAge);
    else
        analytics->LogDungeonProgression(kProgressionFail, LevelTypeName(type), level);
}

void LevelControl::Quick() {
    if (pause) {
        Resume();
        pause = false;
    }
    sequences.KillAll();
    if (entityLoader) entityLoader->HideAllEntity();
}

void LevelControl::Clear() {
    sequences.KillAll();
    levelManager = nullptr;
    if (entityLoader) {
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
    if (!pause) {
        if (dataPlayer) {
            dataPlayer->saveDownTime -= realElapseSeconds;
            if (dataPlayer->saveDownTime <= 0) dataPlayer->SaveData();
        }
        float e = levelBattlingData.inSpeedUp ? elapseSeconds * 1.5f : elapseSeconds;
        if (battleState == BattleState::Battling) {
            if (dataPlayer && dataPlayer->userData.lastSpeedUpTime > 0) {
                dataPlayer->userData.lastSpeedUpTime -= realElapseSeconds;
                if (dataPlayer->userData.lastSpeedUpTime <= 0) {
                    Fire(RefreshMainFormEventArgs::Create());
                    levelBattlingData.inSpeedUp = false;
                    Resume();
                }
            }
            levelBattlingData.battleDuration += e;
            auto& rule = levelConstData.currentLevelSendTroopsRule;
            int w = levelBattlingData.currentWave;
            if (w >= 0 && static_cast<size_t>(w) < rule.size() &&
                levelBattlingData.battleDuration >= rule[static_cast<size_t>(w)].sendTime) {
                for (const auto& [index, count] : rule[static_cast<size_t>(w)].troops) {
                    int unitId = ElementOr(levelConstData.currentLevelData.Units, index - 1, 0, "Wave unit");
                    if (unitId == 0) continue;
                    auto seq = sequences.Sequence();
                    for (int i = 0; i < count; ++i) {
                        seq->AppendCallback([this, unitId, i] { CreateEnemyUnit(unitId, i); });
                        seq->AppendInterval(0.1f);
                    }
                }
                levelBattlingData.currentWave += 1;
            }
            if (levelInitData.currentLevelType != LevelType::MainLine &&
                levelBattlingData.currentDefeatEnemyCount >= levelBattlingData.targetDefeatEnemyCount)
                SettleLevel(true);
        }
        if (levelBattlingData.inFrozen) {
            levelBattlingData.freezeLeftTime -= e;
            if (levelBattlingData.freezeLeftTime <= 0) {
                levelBattlingData.inFrozen = false;
                for (auto& [id, unit] : std::map(levelBattlingData.dicEnemyUnits))
                    if (auto* u = ShownUnit(id)) u->UnFreeze();
            }
        }
        secondLock += realElapseSeconds;
        if (secondLock >= 1) {
            secondLock -= 1;
            CheckAndFireDayChangeEvent();
        }
    }
    // Frame time, whatever the battle's pause and speed.
    sequences.Update(elapseSeconds);
}

// ---------------------------------------------------------------- troops

std::pair<BIorF, BIorF> LevelControl::StrengthMultipliers(int type, bool isEnemy) const {
    const LevelType t = levelInitData.currentLevelType;
    if (t == LevelType::MainLine) {
        if (!isEnemy) {
            const LevelData* row = levelConstData.currentOurLevelData.SourceLevelData;
            BIorF p = AgePower(row ? row->Age() : 1);
            return {p, p};
        }
        const LevelData* row = levelConstData.currentLevelData.SourceLevelData;
        BIorF p = levelConstData.enemyDifficulty * AgePower(row ? row->Age() : 1);
        return {p, p};
    }
    const std::vector<int>* atk = nullptr;
    const std::vector<int>* hp = nullptr;
    if (t == LevelType::ZombieRush && levelConstData.sourceDungeonIData) {
        const DungeonIData* D = levelConstData.sourceDungeonIData;
        atk = isEnemy ? &D->EnermyAtkMultiple() : &D->SelfAtkMultiple();
        hp = isEnemy ? &D->EnermyHpMultiple() : &D->SelfHpMultiple();
    } else if (t == LevelType::Legends && levelConstData.sourceDungeonIIData) {
        const DungeonIIData* D = levelConstData.sourceDungeonIIData;
        atk = isEnemy ? &D->EnermyAtkMultiple() : &D->SelfAtkMultiple();
        hp = isEnemy ? &D->EnermyHpMultiple() : &D->SelfHpMultiple();
    }
    if (!atk || !hp) return {BIorF(1), BIorF(1)};
    const BIorF hundred(100);
    return {BIorF(static_cast<float>(ElementOr(*atk, type - 1, 100, "Attack multiple"))) / hundred,
            BIorF(static_cast<float>(ElementOr(*hp, type - 1, 100, "Health multiple"))) / hundred};
}

void LevelControl::CreateOurUnit(int unitId) {
    if (!dataUnit || !dataLevel || !dataPlayer || !entityLoader) return;
    const UnitData* u = dataUnit->GetUnitData(unitId);
    if (!u) {
        Log::Error("Can not send unit {0}: the Unit table has no such row.", unitId);
        return;
    }
    auto [md, mh] = StrengthMultipliers(u->Type(), false);
    BIorF damage = BIorF(u->Damage()) * levelConstData.ourUnitDamageIncrease * md;
    BIorF health = BIorF(static_cast<float>(u->Hp())) * levelConstData.ourUnitHealthIncrease * mh;
    bool buffed = false;
    if (levelBattlingData.buffNextUnit) {
        levelBattlingData.buffNextUnit = false;
        damage = damage * BIorF(levelBattlingData.buffValue);
        health = health * BIorF(levelBattlingData.buffValue);
        buffed = true;
    }
    Engine::Vector3 anchor = WorldPos(levelManager ? levelManager->ourBase : nullptr);
    Engine::Vector3 position(anchor.x, anchor.y + RandomUtility::RandomFloat(-0.05f, 0.05f), 0);
    auto* data = EntityDataUnit::Create(u, damage, health, false, position, this);
    const LevelData* own =
        dataLevel->GetLevelData(dataPlayer->userData.CurrentTimeline, dataPlayer->userData.CurrentAge);
    data->SetCost(own ? ElementOr(own->UnitFood(), u->Type() - 1, 0, "UnitFood") : 0);
    uint32_t generation = battleGeneration;
    entityLoader->ShowEntity<EntityUnitLogicBase>(
        static_cast<int>(EnumEntity::BaseUnit),
        [this, buffed, generation](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
            if (!logic || generation != battleGeneration) return;
            levelBattlingData.dicOurUnits[e->Id()] = logic;
            if (pause) logic->Pause();
            if (buffed) logic->BeBuffed();
        },
        data);
}

void LevelControl::CreateEnemyUnit(int unitId, int numIndex) {
    (void)numIndex;
    if (!dataUnit || !dataLevel || !dataPlayer || !entityLoader) return;
    const UnitData* u = dataUnit->GetUnitData(unitId);
    if (!u) {
        Log::Error("Can not spawn wave unit {0}: the Unit table has no such row.", unitId);
        return;
    }
    auto [md, mh] = StrengthMultipliers(u->Type(), true);
    BIorF damage = BIorF(u->Damage()) * md;
    BIorF health = BIorF(static_cast<float>(u->Hp())) * mh;
    Engine::Vector3 anchor = WorldPos(levelManager ? levelManager->enemyBase : nullptr);
    float y = levelInitData.currentLevelType == LevelType::ZombieRush ? RandomUtility::RandomFloat(-2.5f, 2.5f)
                                                                      : RandomUtility::RandomFloat(-0.05f, 0.05f);
    auto* data = EntityDataUnit::Create(u, damage, health, true, Engine::Vector3(anchor.x, y, 0), this);
    const LevelData* own =
        dataLevel->GetLevelData(dataPlayer->userData.CurrentTimeline, dataPlayer->userData.CurrentAge);
    data->SetCost(own ? ElementOr(own->UnitFood(), u->Type() - 1, 0, "UnitFood") : 0);
    uint32_t generation = battleGeneration;
    entityLoader->ShowEntity<EntityUnitLogicBase>(
        static_cast<int>(EnumEntity::BaseUnit),
        [this, generation](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
            if (!logic || generation != battleGeneration) return;
            levelBattlingData.dicEnemyUnits[e->Id()] = logic;
            if (pause) logic->Pause();
        },
        data);
}

void LevelControl::RemoveUnit(int entityGId, bool isEnemy) {
    auto hideLater = [this, entityGId] {
        sequences.Sequence()->AppendInterval(2.0f)->AppendCallback([this, entityGId] { HideEntity(entityGId); });
    };
    if (isEnemy) {
        if (levelBattlingData.dicEnemyUnits.erase(entityGId) > 0) hideLater();
        if (levelInitData.currentLevelType != LevelType::MainLine) {
            if (levelBattlingData.currentDefeatEnemyCount < std::numeric_limits<int32_t>::max())
                levelBattlingData.currentDefeatEnemyCount += 1;
            Fire(RefreshBattleInfoEventArgs::Create(levelBattlingData.currentDefeatEnemyCount));
        }
    } else if (levelBattlingData.dicOurUnits.erase(entityGId) > 0) {
        hideLater();
    }
}

void LevelControl::HideEntity(int entityId) {
    if (entityLoader) entityLoader->HideEntity(entityId);
}

void LevelControl::AddBattleCoin(int num) {
    int64_t sum = static_cast<int64_t>(levelBattlingData.battleCoin) + num;
    levelBattlingData.battleCoin = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------- skills

void LevelControl::UseSkill(int skillIdx) {
    if (!dataPlayer || !dataSkill || !dataUnit || !dataLevel) return;
    UserData& u = dataPlayer->userData;
    if (skillIdx < 0 || static_cast<size_t>(skillIdx) >= u.skillSlots.size()) {
        Log::Error("Skill slot {0} does not exist.", skillIdx);
        return;
    }
    const int s = static_cast<int>(u.skillSlots[static_cast<size_t>(skillIdx)].equippedSkill);
    if (s < 1 || s > 8) return;
    const auto* collected = u.CollectedSkills.Find(s);
    if (!collected) {
        Log::Error("Skill {0} is equipped but not collected.", s);
        return;
    }
    const SkillLevelData* levelData = dataSkill->GetSkillLevelData(s, std::get<1>(*collected));
    if (!levelData) {
        Log::Error("No SkillLevel row for skill {0} at level {1}.", s, std::get<1>(*collected));
        return;
    }
    const float v = levelData->Value();
    const UnitData* B = nullptr;
    BIorF pA(1);
    if (s == 6 || s == 7 || s == 8) {
        const LevelData* own = dataLevel->GetLevelData(u.CurrentTimeline, u.CurrentAge);
        B = own && !own->Units().empty() ? dataUnit->GetUnitData(own->Units()[0]) : nullptr;
        if (!B) {
            Log::Error("Skill {0}: no reference unit for timeline {1}, age {2}.", s, u.CurrentTimeline, u.CurrentAge);
            return;
        }
        const LevelData* ourRow = levelConstData.currentOurLevelData.SourceLevelData;
        pA = AgePower(ourRow ? ourRow->Age() : 1);
    }
    auto& ours = levelBattlingData.dicOurUnits;
    auto& enemies = levelBattlingData.dicEnemyUnits;
    switch (static_cast<EnumSkill>(s)) {
        case EnumSkill::Freeze:
            levelBattlingData.inFrozen = true;
            levelBattlingData.freezeLeftTime = v;
            for (auto& [id, unit] : std::map(enemies))
                if (auto* e = ShownUnit(id)) e->BeFrozen();
            break;
        case EnumSkill::Morale:
            for (auto& [id, unit] : std::map(ours))
                if (auto* o = ShownUnit(id)) o->BeMorale(v);
            break;
        case EnumSkill::Buff:
            levelBattlingData.buffNextUnit = true;
            levelBattlingData.buffValue = v;
            break;
        case EnumSkill::Shockwave: {
            auto ourSnap = ours;
            auto enemySnap = enemies;
            for (auto& [oid, unused] : ourSnap) {
                EntityUnitLogicBase* o = ShownUnit(oid);
                if (!o) continue;
                o->Shockwave();
                Engine::Vector3 op = o->transform()->position();
                for (auto& [eid, unused2] : enemySnap) {
                    EntityUnitLogicBase* e = ShownUnit(eid);
                    if (!e || !e->Available()) continue;
                    Engine::Vector3 ep = e->transform()->position();
                    float dx = ep.x - op.x, dy = ep.y - op.y;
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
                if (auto* o = ShownUnit(id)) o->BeRecovered(v);
            }
            break;
        }
        case EnumSkill::Decoy: {
            const UnitData* decoy = dataUnit->GetUnitData(static_cast<int>(EnumEntity::Decoy));
            if (!decoy) {
                Log::Error("No Unit row {0} for the decoys.", static_cast<int>(EnumEntity::Decoy));
                break;
            }
            Engine::Vector3 anchor = WorldPos(levelManager ? levelManager->ourBase : nullptr);
            for (int i = 0; i < 3; ++i) {
                BIorF health =
                    BIorF(static_cast<float>(B->Hp())) * levelConstData.ourUnitHealthIncrease * pA * BIorF(v);
                int k = RandomUtility::RandomInt(-5, 5);
                auto* data = EntityDataUnit::Create(
                    decoy, BIorF(0), health, false,
                    Engine::Vector3(anchor.x, anchor.y + static_cast<float>(k) * 0.02f, 0), this);
                data->SetAsDecoy();
                uint32_t generation = battleGeneration;
                entityLoader->ShowEntity<EntityUnitLogicBase>(
                    static_cast<int>(EnumEntity::Decoy),
                    [this, generation](Entity* e) {
                        auto* logic = e ? dynamic_cast<EntityUnitLogicBase*>(e->Logic()) : nullptr;
                        if (!logic || generation != battleGeneration) return;
                        levelBattlingData.dicOurUnits[e->Id()] = logic;
                        if (pause) logic->Pause();
                    },
                    data);
            }
            break;
        }
        case EnumSkill::Push: {
            BIorF pushDamage = levelConstData.ourUnitDamageIncrease * BIorF(B->Damage()) * pA * BIorF(v);
            for (auto& [id, unit] : std::map(enemies))
                if (auto* e = ShownUnit(id)) e->BePushed(pushDamage);
            break;
        }
        case EnumSkill::Meteors: {
            BIorF meteorDamage = levelConstData.ourUnitDamageIncrease * BIorF(B->Damage()) * pA * BIorF(v);
            auto seq = sequences.Sequence();
            std::weak_ptr<Engine::Sequence> self = seq;
            for (int i = 0; i < 20; ++i) {
                seq->AppendCallback([this, self, meteorDamage] {
                    if (pause) {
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

void LevelControl::CreateMeteor(const BIorF& meteorDamage) {
    if (!entityLoader) return;
    uint32_t generation = battleGeneration;
    entityLoader->ShowEntity<EntityMeteor>(
        static_cast<int>(EnumEntity::Meteor),
        [this, meteorDamage, generation](Entity* e) {
            auto* meteor = e ? dynamic_cast<EntityMeteor*>(e->Logic()) : nullptr;
            if (!meteor || generation != battleGeneration) return;
            if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::Meteor0);
            meteor->SetShadowMove(Engine::Vector3(0, -6, 0), 1.5f);
            const int meteorId = e->Id();
            Engine::Vector3 from = meteor->transform()->position();
            Engine::Vector3 to(from.x + 3.5f, from.y - 6, 0);
            sequences.Sequence()
                ->AppendProgress(1.5f,
                                 [this, meteorId, from, to](float t) {
                                     Entity* shown = entityLoader ? entityLoader->GetEntity(meteorId) : nullptr;
                                     if (shown) shown->transform()->SetPosition(from + (to - from) * t);
                                 })
                ->AppendCallback([this, meteorId, meteorDamage] {
                    Entity* shown = entityLoader ? entityLoader->GetEntity(meteorId) : nullptr;
                    auto* m = shown ? dynamic_cast<EntityMeteor*>(shown->Logic()) : nullptr;
                    if (!m) return;
                    m->Boom();
                    Engine::Vector3 p = m->transform()->position();
                    for (auto& [id, unused] : std::map(levelBattlingData.dicEnemyUnits)) {
                        EntityUnitLogicBase* unit = ShownUnit(id);
                        if (!unit || !unit->Available()) continue;
                        if (CalculateVector2BetweenEntities(Engine::Vector2(p.x, p.y), unit).second <= 0.7f)
                            unit->ReceiveDamage(meteorDamage, false);
                    }
                    if (auto* sound = GameEntry::Sound()) SoundExtension::PlaySound(sound, EnumSound::Meteor1);
                });
        },
        EntityDataMeteor::Create(this));
}

// ---------------------------------------------------------------- services

const std::vector<EntityUnitLogicBase*>& LevelControl::ShownUnits(bool enemySide) const {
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
UnitOffset OffsetToUnit(Engine::Vector2 p, const EntityUnitLogicBase* unit) {
    Engine::Vector3 c3 = unit->transform()->position();
    Engine::Vector2 diff(c3.x - p.x, c3.y - p.y);
    float r = std::sqrt(diff.x * diff.x + diff.y * diff.y);
    return {diff, r, r - unit->CapsuleWidth() / 2};
}
}  // namespace

EntityLogicEx* LevelControl::FindNearestEntity(Engine::Vector2 centerPos, bool IsEnemy) const {
    EntityLogicEx* best = nullptr;
    float bestDistance = 0;
    EntityBase* base = IsEnemy ? levelConstData.ourBase : levelConstData.enemyBase;
    if (IsSet(base, IsEnemy ? levelConstData.ourBaseId : levelConstData.enemyBaseId) && base->Available()) {
        best = base;
        bestDistance = CalculateVector2BetweenEntities(centerPos, base).second;
    }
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

std::pair<Engine::Vector2, float> BattleContext::CalculateVector2BetweenEntities(Engine::Vector2 p,
                                                                                 EntityLogicEx* targetEntity) {
    if (auto* unit = (targetEntity ? targetEntity->AsUnit() : nullptr)) {
        UnitOffset o = OffsetToUnit(p, unit);
        // At the centre there is no direction: stand still rather than divide by zero.
        if (o.r <= 0) return {Engine::Vector2(0, 0), o.distance};
        return {Engine::Vector2(o.distance * o.diff.x / o.r, o.distance * o.diff.y / o.r), o.distance};
    }
    if (auto* base = (targetEntity ? targetEntity->AsBase() : nullptr)) {
        Engine::Transform* t = base->transform();
        Engine::Vector3 pos = t->position();
        Engine::Vector3 scale = t->localScale();
        auto [a, b] = base->FrontEdgeLocalPoints();
        Engine::Vector3 wa(pos.x + scale.x * a.x, pos.y + scale.y * a.y, 0);
        Engine::Vector3 wb(pos.x + scale.x * b.x, pos.y + scale.y * b.y, 0);
        float distance = MyHandleUtility::DistancePointLine(Engine::Vector3(p.x, p.y, 0), wa, wb);
        Engine::Vector2 mid((wa.x + wb.x) / 2, (wa.y + wb.y) / 2);
        return {Engine::Vector2(mid.x - p.x, mid.y - p.y), distance};
    }
    return {Engine::Vector2(0, 0), 0};
}

void LevelControl::ExplodeOnHit(EntityLogicEx* centerEntity, float explodeSize, const BIorF& damage) {
    bool isEnemy;
    if (auto* unit = (centerEntity ? centerEntity->AsUnit() : nullptr)) {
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
    auto snapshot = isEnemy ? levelBattlingData.dicEnemyUnits : levelBattlingData.dicOurUnits;
    for (auto& [id, unused] : snapshot) {
        if (id == centerId) continue;
        EntityUnitLogicBase* u = ShownUnit(id);
        if (!u) continue;
        if (CalculateVector2BetweenEntities(Engine::Vector2(c.x, c.y), u).second <= explodeSize)
            u->ReceiveDamage(damage, false);
    }
}

void LevelControl::CreateBallisticEntity(EntityLogicEx* targetEntity, EntityDataUnit* sourceEntityData, bool isInBuff,
                                         Engine::Vector2 startPos, Engine::Vector2 targetPos, float distance) {
    if (!entityLoader || !sourceEntityData || !sourceEntityData->UnitData()) return;
    auto* data = EntityDataBallisticObject::Create(
        sourceEntityData, targetEntity, targetEntity ? targetEntity->Id() : -1, startPos, targetPos, distance);
    entityLoader->ShowEntity<EntityBallisticObject>(
        sourceEntityData->UnitData()->BallisticEntityId(),
        [this, isInBuff](Entity* e) {
            auto* logic = e ? dynamic_cast<EntityBallisticObject*>(e->Logic()) : nullptr;
            if (!logic) return;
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
    if (!entityLoader) {
        if (completedCallback) completedCallback();
        return;
    }
    const uint64_t ticket = ++nextCoinTicket;
    (*coinsInFlight)[ticket] = std::move(completedCallback);
    std::weak_ptr<CoinLedger> ledger = coinsInFlight;
    auto credit = [ledger, ticket] {
        auto l = ledger.lock();
        if (!l) return;
        auto it = l->find(ticket);
        if (it == l->end()) return;
        std::function<void()> cb = std::move(it->second);
        l->erase(it);
        if (cb) cb();
    };
    entityLoader->ShowEntity<EntityCoinBase>(static_cast<int>(EnumEntity::CoinUnit), nullptr,
                                             EntityDataCoinBase::Create(entityLoader, startPos, std::move(credit)));
}

void LevelControl::CreditCoinsInFlight() {
    // A credit may drop another coin: take the ledger whole until it stays empty.
    while (!coinsInFlight->empty()) {
        CoinLedger pending;
        pending.swap(*coinsInFlight);
        for (auto& [ticket, cb] : pending)
            if (cb) cb();
    }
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
        Entity* e = entityLoader->GetEntity(id);
        if (auto* p = e ? dynamic_cast<IPause*>(e->Logic()) : nullptr) fn(p);
    }
}

void LevelControl::Pause() {
    pause = true;
    ForEachPause([](IPause* p) { p->Pause(); });
}

void LevelControl::Resume() {
    pause = false;
    ForEachPause([](IPause* p) { p->Resume(); });
}

void LevelControl::SpeedUp(float speed) {
    (void)speed;  // each kind of entity applies its own factor
    levelBattlingData.inSpeedUp = true;
    ForEachPause([](IPause* p) { p->SpeedUp(); });
}

// ---------------------------------------------------------------- day check

void LevelControl::CheckAndFireDayChangeEvent() {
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
    if (now.Date() == currentDay.Date()) return;
    currentDay = now;
    Platform::PlayerPrefs::SetString(CurrentDayKey, now.ToIsoString());
    Platform::PlayerPrefs::Save();
    Fire(DateChangedEventArgs::Create());
    RecoverUserDailyItem();
}

void LevelControl::RecoverUserDailyItem() {
    auto* data = GameEntry::Data();
    DataPlayer* player = data && data->HasData<DataPlayer>() ? data->GetData<DataPlayer>() : dataPlayer;
    if (!player) return;
    UserData& u = player->userData;
    u.adRedKey = 2;
    u.adGem = 2;
    u.adGreenKey = 2;
    u.adCardGacha = 1;
    if (u.greenKey < 3) u.greenKey = 2;
    if (u.redKey < 3) u.redKey = 2;
    player->UnlockNextStarterReward();
    player->UnlockNextPrivilegeReward();
    player->SaveData();
}

}  // namespace Quillo
