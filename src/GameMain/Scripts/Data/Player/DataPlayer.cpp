#include "GameMain/Scripts/Data/Player/DataPlayer.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/Log.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Function/FunctionCheckType.h"
#include "GameMain/Scripts/Data/Player/GameProfileContext.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "Platform/DateTime.h"
#include "Platform/PlayerPrefs.h"

namespace Quillo {
namespace Text = GameFramework::Text;

namespace {
constexpr int32_t MaxCardLevel = 100;
constexpr int32_t MaxSkillLevel = 20;
constexpr int32_t MaxGachaLevel = 20;
constexpr int32_t MaxAge = 6;

constexpr EnumTaskResc AllTaskResc[] = {
    EnumTaskResc::UpgradeMaterials,
    EnumTaskResc::CompleteOrders,
    EnumTaskResc::HarvestMaterials,
    EnumTaskResc::ActivateBoostersTimes,
    EnumTaskResc::UpgradeItems,
    EnumTaskResc::LevelUpOnce,
    EnumTaskResc::OpenTheGameTimes,
    EnumTaskResc::LevelUpTimes,
    EnumTaskResc::UpgradeAToolToLevel,
    EnumTaskResc::UpgradeAHatToLevel,
    EnumTaskResc::UpgradeABackpackToLevel,
    EnumTaskResc::UpgradeAShoeToLevel,
    EnumTaskResc::UpgradeAShirtToLevel,
    EnumTaskResc::UpgradeABeltToLevel,
    EnumTaskResc::SpendDiamond,
    EnumTaskResc::CompleteEventStages,
    EnumTaskResc::LoginForATotalOfDays,
    EnumTaskResc::CollectUniqueItems,
    EnumTaskResc::EarnDiamond,
    EnumTaskResc::SpendGold,
    EnumTaskResc::CollectMaterials,
    EnumTaskResc::ReachLevel,
    EnumTaskResc::EarnGold,
    EnumTaskResc::coin,
    EnumTaskResc::gem,
    EnumTaskResc::costCoin,
    EnumTaskResc::costGem,
    EnumTaskResc::enterGame,
    EnumTaskResc::upRoom,
    EnumTaskResc::director,
    EnumTaskResc::roomMaxLevel,
};

int32_t Abs32(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(v);
}
int32_t Flow(int32_t v) {
    return v > 0 ? 1 : 2;
}  // Source / Sink

int64_t SaturateToInt64(double v) {
    if (!(v == v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

bool IsRoot(const RuneTreeRow& row) {
    return row.RuneDependencies.size() == 1 && row.RuneDependencies[0] == 0;
}

const char* GuideStepName(GuideStep step) {
    switch (step) {
        case GuideStep::Battle:
            return "Battle";
        case GuideStep::SummonUnit:
            return "SummonUnit";
        case GuideStep::UpgradeFoodSpeed:
            return "UpgradeFoodSpeed";
        case GuideStep::Evolution:
            return "Evolution";
        case GuideStep::SummonCard:
            return "SummonCard";
    }
    return "Unknown";
}
}  // namespace

const std::vector<EnumUIForm> DataPlayer::CanAutoPopupUIFormList = {
    EnumUIForm::UISkipTimelineForm, EnumUIForm::UIRatingForm, UIStarterPackageFormId, UIPrivilegeFormId};

int32_t DataPlayer::SaturatingAdd32(int32_t a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + std::clamp<int64_t>(b, INT32_MIN * 2LL, INT32_MAX * 2LL);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int64_t DataPlayer::SaturatingAdd64(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// ---- life ----------------------------------------------------------------------------------

DataPlayer::DataPlayer() : ownContext_(std::make_unique<GameProfileContext>(this)), context_(ownContext_.get()) {}
DataPlayer::DataPlayer(ProfileContext* context) : context_(context) {}
DataPlayer::~DataPlayer() = default;

void DataPlayer::RunStartupSteps() {
    AddTaskData(EnumTaskResc::enterGame, 1);
    UpdateUserActualVisitTimeStamp();
    InitRuneTree();
    InitPrivilegeData();
    InitStarterData();
}

void DataPlayer::OnInit() {
    userData = UserData(1);
    CurrentEnemyAge = CurrentZombieRushLevel = CurrentLegendsLevel = 1;
    LastBattleType = LevelTypeMainLine;
    CanSkipTimeline = false;
    GuideFinishGroup.clear();
    DicGuideLog.clear();
    saveDownTime = 0;
    TaskDayExp = TaskWeekExp = 0;
    TaskDayData.clear();
    TaskWeekData.clear();
    TaskAchievementData.clear();
    ReceivedTaskDay.clear();
    ReceivedTaskWeek.clear();
    ReceivedTaskAchievement.clear();
    ReceivedTaskDayReward.clear();
    ReceivedTaskWeekReward.clear();
}

void DataPlayer::OnLoad() {
    LoadData();
    CurrentEnemyAge = userData.NewestEnemyAge;
    CurrentZombieRushLevel = userData.NewestZombieRushLevel;
    CurrentLegendsLevel = userData.NewestLegendsLevel;
    LastBattleType = LevelTypeMainLine;
    CanSkipTimeline = false;
    ResetTaskDayData();
    ResetTaskWeekData();
}

void DataPlayer::LoadData() {
    saveDownTime = 10;
    UserDataFile::Load(userData);
}

bool DataPlayer::SaveData() {
    saveDownTime = 10;
    // A data directory deleted while the game runs comes back with this save: the settings and
    // preferences held in memory are written into it again.
    const bool dataDirGone = !GameFramework::AtomicFile::IsDirectory(Engine::Device::PersistentDataPath());
    // Preferences that failed to save earlier ride along with the autosave.
    if (dataDirGone || Platform::PlayerPrefs::HasUnsavedChanges()) Platform::PlayerPrefs::Save();
    const bool saved = UserDataFile::Save(userData);
    if (dataDirGone)
        if (auto* settings = GameEntry::Setting()) settings->Save();
    if (saved) {
        if (unsaved_) {
            GameFramework::Log::Info("Progress saved again.");
            // A failure the player was not shown yet needs no all-clear either.
            saveNotice_ = saveNotice_.empty() ? "SaveNotice_saved_again" : "";
        }
        unsaved_ = false;
        return true;
    }
    // The writer has logged the cause; the countdown above brings the retry. The player is told
    // once while saving keeps failing.
    if (!unsaved_) {
        GameFramework::Log::Error("Progress could not be saved; it will be tried again at the next autosave.");
        saveNotice_ = SaveProblemWordKey(Platform::SaveGame::LastProblem());
    }
    unsaved_ = true;
    return false;
}

const char* DataPlayer::SaveProblemWordKey(Platform::SaveGame::Problem problem) {
    using Problem = Platform::SaveGame::Problem;
    switch (problem) {
        case Problem::DiskFull:
            return "SaveNotice_failed_DiskFull";
        case Problem::ReadOnly:
            return "SaveNotice_failed_ReadOnly";
        case Problem::Blocked:
            return "SaveNotice_failed_Blocked";
        default:
            return "SaveNotice_failed_Other";
    }
}

std::string DataPlayer::TakeSaveNotice() {
    return std::exchange(saveNotice_, {});
}

// ---- currencies ----------------------------------------------------------------------------

void DataPlayer::AddCoin(int32_t value, const std::string& /*itemId*/, bool isEventFire, bool isShowFlyAnim) {
    if (value == 0) return;
    int64_t old = userData.coin;
    userData.coin = SaturatingAdd64(userData.coin, value);
    if (isEventFire) context_->Fire({ProfileEventKind::PlayerCoinChange, old, userData.coin});
    AddTaskData(value > 0 ? EnumTaskResc::coin : EnumTaskResc::costCoin, value);
    if (isShowFlyAnim) PlayFlyCoinAnim(value);
}

void DataPlayer::AddCoin2(int64_t value, bool isEventFire) {
    if (value == 0) return;
    int64_t old = userData.coin;
    userData.coin = SaturatingAdd64(userData.coin, value);
    if (isEventFire) context_->Fire({ProfileEventKind::PlayerCoinChange, old, userData.coin});
    int32_t counted = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    AddTaskData(value > 0 ? EnumTaskResc::coin : EnumTaskResc::costCoin, counted);
}

void DataPlayer::AddGem(int32_t value, const std::string& itemType, const std::string& itemId, bool isEventFire,
                        bool isShowFlyAnim) {
    int32_t old = userData.gem;
    userData.gem = SaturatingAdd32(userData.gem, value);
    if (value != 0) context_->LogResource(ResourceKind::Gem, Flow(value), Abs32(value), itemType, itemId);
    if (isEventFire) context_->Fire({ProfileEventKind::PlayerDiamondChange, old, userData.gem});
    if (value <= 0) {
        AddTaskData(EnumTaskResc::costGem, value);
        return;
    }
    AddTaskData(EnumTaskResc::gem, value);
    if (isShowFlyAnim) PlayFlyGemAnim(value);
}

void DataPlayer::AddBlueBottle(int32_t value, const std::string& itemType, const std::string& itemId,
                               bool isShowFlyAnim) {
    userData.blueBottle = SaturatingAdd32(userData.blueBottle, value);
    if (value != 0) context_->LogResource(ResourceKind::BlueBottle, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyBottleAnim(FlyItemType::BLUEBOTTLE);
}

void DataPlayer::AddRedBottle(int32_t value, const std::string& itemType, const std::string& itemId,
                              bool isShowFlyAnim) {
    userData.redBottle = SaturatingAdd32(userData.redBottle, value);
    if (value != 0) context_->LogResource(ResourceKind::RedBottle, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyBottleAnim(FlyItemType::REDBOTTLE);
}

void DataPlayer::AddTicketSkipAd(int32_t value, const std::string& itemType, const std::string& itemId,
                                 bool isShowFlyAnim) {
    int32_t old = userData.ticketSkipAd;
    userData.ticketSkipAd = SaturatingAdd32(userData.ticketSkipAd, value);
    context_->Fire({ProfileEventKind::PlayerTicketSkipAdChange, old, userData.ticketSkipAd});
    if (value != 0) context_->LogResource(ResourceKind::AdTicket, Flow(value), Abs32(value), itemType, itemId);
    if (value > 0 && isShowFlyAnim) PlayFlyAdTicketAnim(value);
}

void DataPlayer::ViewAd(const std::string& itemType, const std::string& itemId) {
    if (userData.ticketSkipAd <= 0) {
        Engine::Debug::LogError("没有广告卷了");
        return;
    }
    AddTicketSkipAd(-1, itemType, itemId, false);
}

void DataPlayer::DisplayAdNotReadyMessage(bool isReady) {
    if (isReady) return;
    ProfileEvent e{ProfileEventKind::Tips};
    e.text = context_->Localize("UIShopForm_ad_not_ready_info_ad_not_ready_text");
    context_->Fire(e);
}

void DataPlayer::ClaimReward(const RewardTuple& reward, const std::string& itemType, const std::string& itemId) {
    if (reward.kind == 1) {
        switch (static_cast<EnumItem>(reward.id)) {
            case EnumItem::Gem:
                AddGem(reward.count, itemType, itemId, true, true);
                break;
            case EnumItem::Coin:
                AddCoin(reward.count, "", true, false);
                break;
            case EnumItem::BlueBottle:
                AddBlueBottle(reward.count, itemType, itemId, true);
                break;
            case EnumItem::AdTicket:
                AddTicketSkipAd(reward.count, itemType, itemId, true);
                break;
            case EnumItem::RedBottle:
                AddRedBottle(reward.count, itemType, itemId, true);
                break;
            default:
                break;
        }
    } else if (reward.kind == 2) {
        for (int32_t i = 0; i < reward.count; ++i) AddCard(reward.id);
        PlayFlyCardAnim(reward.id, reward.count);
        context_->Fire({ProfileEventKind::RefreshMainFormRedPoint,
                        static_cast<int64_t>(RedPointTypeEnum::MainFormImprove),
                        static_cast<int64_t>(RefreshRedPointRule::ByData)});
    }
}

void DataPlayer::AddItem(int32_t id, int32_t num) {
    if (int32_t* count = userData.DicItem.Find(id)) {
        *count = std::max(0, SaturatingAdd32(*count, num));
    } else if (num > 0) {
        userData.DicItem[id] = num;
    }
}

std::string DataPlayer::TodayKey() {
    Platform::DateTime today = Platform::DateTime::Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", today.Year(), today.Month(), today.Day());
    return buf;
}

int32_t DataPlayer::GetTodayShopAdViewCount(EnumShop enumShop) const {
    const auto* day = userData.userShopAdInfo.Find(TodayKey());
    if (!day) return 0;
    const int32_t* count = day->Find(enumShop);
    return count ? *count : 0;
}

void DataPlayer::AddTodayShopAdViewCount(EnumShop enumShop, int32_t count) {
    int32_t& stored = userData.userShopAdInfo[TodayKey()][enumShop];
    stored = SaturatingAdd32(stored, count);
}

namespace {
struct CounterFly {
    int64_t step;
    int64_t from;
    int64_t now;
    bool last = false;
};
}  // namespace

void DataPlayer::PlayCounterFlyAnim(ProfileEventKind kind, FlyItemType type, int64_t now, int64_t delta,
                                    int32_t icons) {
    icons = std::max(1, icons);
    auto state = std::make_shared<CounterFly>();
    state->now = now;
    state->from = SaturatingAdd64(
        now, delta == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -delta);
    state->step = SaturateToInt64(std::ceil(static_cast<double>(delta) / static_cast<double>(icons)));
    ProfileContext* context = context_;
    context->Fire({kind, state->from, 0, true, false});
    context->OpenFlyForm(type, icons, 0, [context, kind, state] {
        int64_t to = DataPlayer::SaturatingAdd64(state->from, state->step);
        if (to >= state->now) {
            to = state->now;
            state->last = true;
        }
        context->Fire({kind, state->from, to, false, state->last});
        state->from = to;
    });
}

void DataPlayer::PlayFlyCoinAnim(int64_t deltaCoinCount) {
    PlayCounterFlyAnim(ProfileEventKind::CoinUIChange, FlyItemType::COIN, userData.coin, deltaCoinCount, 20);
}
void DataPlayer::PlayFlyGemAnim(int64_t deltaGemCount) {
    PlayCounterFlyAnim(ProfileEventKind::GemUIChange, FlyItemType::GEM, userData.gem, deltaGemCount, 20);
}
void DataPlayer::PlayFlyBottleAnim(FlyItemType itemType) {
    context_->OpenFlyForm(itemType, 10, 0, {});
}
void DataPlayer::PlayFlyCardAnim(int32_t cardId, int32_t flycardCount) {
    context_->OpenFlyForm(FlyItemType::CARD, flycardCount, cardId, {});
}
void DataPlayer::PlayFlyAdTicketAnim(int32_t flyAdTicketCount) {
    context_->OpenFlyForm(FlyItemType::ADTICKET, flyAdTicketCount, 0, {});
}

// ---- task counters -------------------------------------------------------------------------

void DataPlayer::AddTaskData(EnumTaskResc key, int32_t value) {
    for (auto* map : {&TaskDayData, &TaskWeekData, &TaskAchievementData}) {
        auto it = map->find(key);
        if (it != map->end()) it->second = SaturatingAdd32(it->second, value);
    }
}

void DataPlayer::ResetTaskDayData() {
    for (EnumTaskResc key : AllTaskResc) TaskDayData[key] = 0;
    ReceivedTaskDay.clear();
    ReceivedTaskDayReward.clear();
    TaskDayExp = 0;
}

void DataPlayer::ResetTaskWeekData() {
    for (EnumTaskResc key : AllTaskResc) TaskWeekData[key] = 0;
    ReceivedTaskWeek.clear();
    ReceivedTaskWeekReward.clear();
    TaskWeekExp = 0;
}

// ---- progression ---------------------------------------------------------------------------

void DataPlayer::UpgradeAge() {
    if (userData.CurrentAge >= MaxAge) return;
    userData.coin = 0;
    userData.CurrentAge += 1;
    userData.CurrentUnitsUnlock = {true, false, false};
    userData.AgeFoodSpeedLevel = userData.AgeBaseHealthLevel = 0;
    if (!GetAllRunesEffect().count(static_cast<int32_t>(EnumRuneBattleRest))) userData.NewestEnemyAge = 1;
    if (CheckFunctionUnlocked(EnumFunction::Skill_Unlock)) AddBlueBottle(9, "Age", "Upgrade", false);
    CurrentEnemyAge = userData.NewestEnemyAge;
    context_->Fire({ProfileEventKind::ChangeLevel});
}

void DataPlayer::ToNextTimeline() {
    if (CheckFunctionUnlocked(EnumFunction::Skill_Unlock))
        AddBlueBottle((7 - userData.CurrentAge) * 9, "Timeline", "Upgrade", false);
    if (CheckFunctionUnlocked(EnumFunction::Runes_Unlock)) AddRedBottle(1, "Timeline", "Upgrade", false);
    userData.NewestEnemyAge = 1;
    userData.CurrentTimeline = SaturatingAdd32(userData.CurrentTimeline, 1);
    userData.CurrentAge = 1;
    CurrentEnemyAge = 1;
    userData.coin = 0;
    userData.CurrentUnitsUnlock = {true, false, false};
    userData.AgeFoodSpeedLevel = userData.AgeBaseHealthLevel = 0;
    userData.CanTravel = false;
    if (CheckFunctionUnlocked(EnumFunction::Skill_Unlock)) UnlockSkillSlot(0);
    if (CheckFunctionUnlocked(EnumFunction::SecondSkill_Unlock)) UnlockSkillSlot(1);
    if (CheckFunctionUnlocked(EnumFunction::ThirdSkill_Unlock)) UnlockSkillSlot(2);
}

bool DataPlayer::CheckFunctionUnlocked(EnumFunction f) const {
    auto rule = context_->GetFunction(static_cast<int32_t>(f));
    if (!rule) {
        Engine::Debug::LogError(
            Text::Format("Function row {0} is missing; the feature counts as locked.", static_cast<int32_t>(f)));
        return false;
    }
    switch (static_cast<FunctionCheckType>(rule->Type)) {
        case FunctionCheckType::Age:
            return userData.CurrentTimeline > 1 || userData.NewestEnemyAge >= rule->Value;
        case FunctionCheckType::Timeline:
            return userData.CurrentTimeline >= rule->Value;
        case FunctionCheckType::BattleNum:
            return userData.BattleCountNum >= rule->Value;
        default:
            return false;
    }
}

// ---- collections ---------------------------------------------------------------------------

bool DataPlayer::AddCard(int32_t cardId) {
    if (auto* card = userData.CollectedCards.Find(cardId)) {
        card->second = SaturatingAdd32(card->second, 1);
        return false;
    }
    userData.CollectedCards[cardId] = {1, 0};
    userData.hasLookedCardDetail[cardId] = false;
    return true;
}

void DataPlayer::AddGachaExp(int32_t num) {
    if (userData.GachaLevel >= MaxGachaLevel) return;
    userData.GachaExp = SaturatingAdd32(userData.GachaExp, num);
    auto count = context_->GetGachaCount(userData.GachaLevel + 1);
    if (!count) {
        Engine::Debug::LogError(
            Text::Format("Gacha row {0} is missing; the draw level stays.", userData.GachaLevel + 1));
        return;
    }
    if (userData.GachaExp >= *count) {
        userData.GachaExp -= *count;
        userData.GachaLevel += 1;
        if (userData.GachaLevel == MaxGachaLevel) userData.GachaExp = 0;
    }
}

void DataPlayer::AddSkill(int32_t skillId) {
    if (auto* skill = userData.CollectedSkills.Find(skillId)) {
        std::get<2>(*skill) = SaturatingAdd32(std::get<2>(*skill), 1);
        return;
    }
    userData.CollectedSkills[skillId] = {0, 1, 0};
    userData.hasLockedSkillDetail[skillId] = false;
}

void DataPlayer::EquipSkill(EnumSkill skill) {
    for (auto& slot : userData.skillSlots) {
        if (slot.skillSlotState == SkillSlotState::Free) {
            slot = SkillSlot(SkillSlotState::Equipped, skill);
            return;
        }
    }
    if (!userData.skillSlots.empty() && userData.skillSlots[0].skillSlotState != SkillSlotState::Lock)
        userData.skillSlots[0] = SkillSlot(SkillSlotState::Equipped, skill);
}

void DataPlayer::RemoveSkill(EnumSkill skill) {
    for (auto& slot : userData.skillSlots) {
        if (slot.equippedSkill == skill) {
            slot = SkillSlot(SkillSlotState::Free, EnumSkillNone);
            return;
        }
    }
}

bool DataPlayer::CheckSkillEquipped(EnumSkill skill) const {
    for (const auto& slot : userData.skillSlots)
        if (slot.equippedSkill == skill) return true;
    return false;
}

void DataPlayer::UnlockSkillSlot(int32_t slotIdx) {
    if (slotIdx < 0 || slotIdx >= static_cast<int32_t>(userData.skillSlots.size())) {
        Engine::Debug::LogError(Text::Format("No skill slot {0}.", slotIdx));
        return;
    }
    auto& slot = userData.skillSlots[static_cast<size_t>(slotIdx)];
    if (slot.skillSlotState == SkillSlotState::Lock) slot = SkillSlot(SkillSlotState::Free, EnumSkillNone);
}

const SkillData* DataPlayer::GetSkillDataInSlot(int32_t slotIdx) const {
    if (slotIdx < 0 || slotIdx >= static_cast<int32_t>(userData.skillSlots.size())) {
        Engine::Debug::LogError(Text::Format("No skill slot {0}.", slotIdx));
        return nullptr;
    }
    const SkillSlot& slot = userData.skillSlots[static_cast<size_t>(slotIdx)];
    if (slot.skillSlotState != SkillSlotState::Equipped) return nullptr;
    return context_->GetSkillData(static_cast<int32_t>(slot.equippedSkill));
}

void DataPlayer::InitRuneTree() {
    if (!userData.RuneTreeNodes.Empty()) return;
    auto rows = context_->GetRuneTreeRows();
    for (const auto& row : rows) userData.RuneTreeNodes[row.Id] = RuneTreeNode(RuneTreeNodeState::Lock, 0);
    for (const auto& row : rows)
        if (IsRoot(row)) userData.RuneTreeNodes[row.Id] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
}

const RuneTreeData* DataPlayer::GetHighestRuneTreeNode() const {
    auto rows = context_->GetRuneTreeRows();
    std::optional<RuneTreeRow> best;
    for (const auto& [id, node] : userData.RuneTreeNodes) {
        if (node.runeTreeNodeState == RuneTreeNodeState::Lock) continue;
        auto it = std::find_if(rows.begin(), rows.end(), [id = id](const RuneTreeRow& r) { return r.Id == id; });
        if (it == rows.end()) continue;
        if (!best || it->RowIdx >= best->RowIdx) best = *it;
    }
    return best ? context_->GetRuneTreeData(best->Id) : nullptr;
}

void DataPlayer::ResetRuneTree() {
    int64_t refund = 0;
    for (auto& [id, node] : userData.RuneTreeNodes) {
        refund += std::max(0, node.currentNum);
        node = RuneTreeNode(RuneTreeNodeState::Lock, 0);
    }
    // Every root of the table, also one the saved tree never held (a row added later).
    for (const auto& row : context_->GetRuneTreeRows())
        if (IsRoot(row)) userData.RuneTreeNodes[row.Id] = RuneTreeNode(RuneTreeNodeState::NotFull, 0);
    AddRedBottle(static_cast<int32_t>(std::min<int64_t>(refund, INT32_MAX)), "Reset", "Reset", false);
}

// ---- effects -------------------------------------------------------------------------------

namespace {
void MultiplyIn(DataPlayer::EffectMap& map, int32_t key, const BigInteger& factor, int32_t scale) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(key, std::make_pair(factor, scale));
    } else {
        it->second.first *= factor;
        it->second.second += scale;
    }
}
}  // namespace

DataPlayer::EffectMap DataPlayer::GetAllCardsEffect() const {
    EffectMap map;
    for (const auto& [cardId, card] : userData.CollectedCards) {
        auto bonuses = context_->GetCardEffectValue(cardId, card.first);
        if (!bonuses) {
            Engine::Debug::LogError(
                Text::Format("No bonus for card {0} at level {1}; it adds nothing.", cardId, card.first));
            continue;
        }
        for (const auto& [type, percent] : *bonuses) MultiplyIn(map, type, percent + 100, 2);
    }
    return map;
}

DataPlayer::EffectMap DataPlayer::GetAllSkillPassiveEffect() const {
    EffectMap map;
    for (const auto& [skillId, skill] : userData.CollectedSkills) {
        auto [stars, level, copies] = skill;
        auto passiveType = context_->GetSkillPassiveType(skillId);
        auto ascension = passiveType ? context_->GetSkillAscension(*passiveType, level, stars) : std::nullopt;
        if (!ascension) {
            Engine::Debug::LogError(
                Text::Format("No passive for skill {0} at level {1}; it adds nothing.", skillId, level));
            continue;
        }
        float product = *ascension * 1000.0f;
        if (!std::isfinite(product)) continue;
        MultiplyIn(map, *passiveType, BIorF::Truncate(product), 3);
    }
    return map;
}

DataPlayer::EffectMap DataPlayer::GetAllRunesEffect() const {
    EffectMap map;
    auto rows = context_->GetRuneTreeRows();
    std::set<int32_t> logged;
    for (const auto& [nodeId, node] : userData.RuneTreeNodes) {
        if (node.currentNum < 1) continue;
        auto row =
            std::find_if(rows.begin(), rows.end(), [nodeId = nodeId](const RuneTreeRow& r) { return r.Id == nodeId; });
        if (row == rows.end()) {
            if (logged.insert(-nodeId - 1).second)
                Engine::Debug::LogError(Text::Format("No rune tree row {0}; its levels add nothing.", nodeId));
            continue;
        }
        int32_t rune = row->Type;
        if (context_->IsNoValueRune(rune)) {
            map[rune] = {BigInteger(1), 0};
            continue;
        }
        auto values = context_->GetRuneValue(rune);
        if (!values || static_cast<size_t>(node.currentNum) > values->size()) {
            if (logged.insert(rune).second)
                Engine::Debug::LogError(
                    Text::Format("No value of rune {0} at level {1}; it adds nothing.", rune, node.currentNum));
            continue;
        }
        MultiplyIn(map, rune, BigInteger((*values)[static_cast<size_t>(node.currentNum - 1)]), 3);
    }
    return map;
}

std::map<EffectType, BIorF> DataPlayer::GetAllEffect() const {
    EffectMap cards = GetAllCardsEffect();
    EffectMap skills = GetAllSkillPassiveEffect();
    EffectMap runes = GetAllRunesEffect();
    std::map<EffectType, BIorF> result;
    for (int32_t type = 1; type <= 11; ++type) {
        BigInteger product = 1;
        int32_t s = 0;
        if (auto it = cards.find(type); it != cards.end()) {
            product *= it->second.first;
            s = it->second.second;
        }
        if (auto it = skills.find(type); it != skills.end()) {
            product *= it->second.first;
            s += it->second.second;
        }
        if (auto rune = context_->EffectTypeToRune(type)) {
            if (auto it = runes.find(*rune); it != runes.end()) {
                product *= it->second.first;
                s += it->second.second;
            }
        }
        int32_t c = std::min(s, 5);
        BigInteger cut = 1;
        for (int32_t i = c; i < s; ++i) cut *= 10;
        product /= cut;  // truncates toward zero, as cutting decimal digits does
        float unit = 1.0f;
        for (int32_t i = 0; i < c; ++i) unit *= 10.0f;
        BIorF value = BIorF(product) * BIorF(1.0f / unit);
        auto effect = static_cast<EffectType>(type);
        const auto& chances = DataCard::ChanceValueEffect;
        if (std::find(chances.begin(), chances.end(), effect) != chances.end()) value = value - BIorF(1);
        result.emplace(effect, value);
    }
    return result;
}

// ---- tutorial, pop-ups, red dots, offers ---------------------------------------------------

bool DataPlayer::CheckGuideShouldBeShow(GuideStep guideStep) {
    if (const bool* done = userData.GuideInfo.Find(guideStep)) return !*done;
    userData.GuideInfo[guideStep] = false;
    return true;
}

void DataPlayer::FinishGuideStep(GuideStep guideStep) {
    userData.GuideInfo[guideStep] = true;
    context_->LogGuideDesign(GuideStepName(guideStep), static_cast<int32_t>(guideStep));
}

void DataPlayer::AddGuideGroupFinish(int32_t groupId) {
    if (!GuideGroupIsFinish(groupId)) GuideFinishGroup.push_back(groupId);
}

bool DataPlayer::GuideGroupIsFinish(int32_t groupId) const {
    return std::find(GuideFinishGroup.begin(), GuideFinishGroup.end(), groupId) != GuideFinishGroup.end();
}

void DataPlayer::GuideLog(int32_t groupId, int32_t guideId) {
    if (GuideGroupIsFinish(groupId)) return;
    auto it = DicGuideLog.find(groupId);
    if (it == DicGuideLog.end())
        DicGuideLog[groupId] = guideId;
    else if (guideId > it->second)
        it->second = guideId;
}

int32_t DataPlayer::GetGuideLogId(int32_t groupId) const {
    auto it = DicGuideLog.find(groupId);
    return it == DicGuideLog.end() ? 0 : it->second;
}

AutoPopupRule DataPlayer::IsCanAutoPopupUIForm(EnumUIForm form) {
    switch (form) {
        case EnumUIForm::UISkipTimelineForm:
            return {CanSkipTimeline, false, ""};
        case EnumUIForm::UIRatingForm:
            if (CheckFunctionUnlocked(EnumFunction::Rate_Show)) return {!userData.isRating, false, ""};
            return {false, false, ""};
        case EnumUIForm::UIStarterPackageForm: {
            const bool* allowed = userData.isNeedAutoPopupUIFormDic.Find(UIStarterPackageFormId);
            if (CheckFunctionUnlocked(EnumFunction::StarterPackage_Show) && allowed && *allowed)
                return {!CheckGuideShouldBeShow(GuideStep::SummonCard), true, "Open_StarterPackage_Auto"};
            return {false, true, "Open_StarterPackage_Auto"};
        }
        case EnumUIForm::UIPrivilegeForm: {
            if (CheckFunctionUnlocked(EnumFunction::PrivilegeCard_Show)) {
                const bool* allowed = userData.isNeedAutoPopupUIFormDic.Find(UIPrivilegeFormId);
                return {allowed && *allowed, true, "Open_Privilege_Auto"};
            }
            return {false, true, "Open_Privilege_Auto"};
        }
        default:
            Engine::Debug::LogError("MyError: 错误的打开枚举值, 如果新增了要自动打开的弹窗, 请使用TryGetKey");
            return {false, false, ""};
    }
}

bool DataPlayer::CheckRedPoint(RedPointTypeEnum redPoint) const {
    const UserData& u = userData;
    switch (redPoint) {
        case RedPointTypeEnum::MainFormDungeon:
            return u.redKey > 0 || u.greenKey > 0;
        case RedPointTypeEnum::MainFormUpgrade:
            return CheckRedPoint(RedPointTypeEnum::UpgradeFormUpgrade) ||
                   CheckRedPoint(RedPointTypeEnum::UpgradeFormEvolve);
        case RedPointTypeEnum::MainFormImprove:
            return CheckRedPoint(RedPointTypeEnum::ImproveFormCard) ||
                   CheckRedPoint(RedPointTypeEnum::ImproveFormSkill) ||
                   CheckRedPoint(RedPointTypeEnum::ImproveFormRune);
        case RedPointTypeEnum::MainFormShop:
            return u.adGem > 0;
        case RedPointTypeEnum::UpgradeFormUpgrade: {
            BigInteger coin(u.coin);
            if (coin >= NumericalValueUtility::FoodSpeedUpgradeCost(u.AgeFoodSpeedLevel)) return true;
            if (coin >= NumericalValueUtility::BaseHealthUpgradeCost(u.CurrentAge, u.AgeBaseHealthLevel)) return true;
            for (int i = 0; i < 3; ++i)
                if (!u.CurrentUnitsUnlock[static_cast<size_t>(i)] &&
                    NumericalValueUtility::UnitUnlockCost(i + 1, u.CurrentAge, u.CurrentTimeline) <= u.coin)
                    return true;
            return false;
        }
        case RedPointTypeEnum::UpgradeFormEvolve:
            if (u.CurrentAge >= MaxAge) return u.CanTravel;
            return u.coin >= NumericalValueUtility::AgeUpgradeCost(u.CurrentAge + 1, u.CurrentTimeline);
        case RedPointTypeEnum::ImproveFormCard:
            for (const auto& [id, card] : u.CollectedCards) {
                if (card.first >= MaxCardLevel) continue;
                auto count = context_->GetCardLevelCount(card.first + 1);
                if (count && card.second >= *count) return true;
            }
            return false;
        case RedPointTypeEnum::ImproveFormSkill:
            for (const auto& [id, skill] : u.CollectedSkills) {
                int32_t level = std::get<1>(skill);
                if (level >= MaxSkillLevel) continue;
                auto count = context_->GetSkillLevelCount(id, level + 1);
                if (count && std::get<2>(skill) >= *count) return true;
            }
            return false;
        case RedPointTypeEnum::ImproveFormRune:
            return u.redBottle > 0;
    }
    return false;
}

void DataPlayer::InitPrivilegeData() {
    if (!userData.privilegeInfoDic.Empty()) return;
    for (int32_t id : context_->GetPrivilegeIds()) {
        auto privilege = static_cast<EnumPrivilege>(id);
        userData.privilegeInfoDic[privilege] = PrivilegeInfo(privilege);
    }
    SaveData();
}

void DataPlayer::UnlockNextPrivilegeReward() {
    for (auto& [id, info] : userData.privilegeInfoDic) {
        Engine::Debug::Log(Text::Format("start unlock next privilege reward. values:{0}", info.ToString()));
        info.isClaimToDay = false;
        Engine::Debug::Log(Text::Format("end unlock next privilege reward. values:{0}", info.ToString()));
    }
}

void DataPlayer::InitStarterData() {
    if (!userData.starterRewardInfo.empty()) return;
    userData.starterRewardInfo.assign(static_cast<size_t>(std::max(0, context_->GetStarterPackageDays())), 0);
    SaveData();
}

namespace {
std::string Joined(const std::vector<int32_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}
}  // namespace

void DataPlayer::UnlockNextStarterReward() {
    auto& list = userData.starterRewardInfo;
    Engine::Debug::Log(Text::Format("start unlock next starter login reward. values:{0}", Joined(list)));
    auto it = std::find(list.begin(), list.end(), 0);
    if (it == list.end()) return;
    *it = 1;
    Engine::Debug::Log(Text::Format("end unlock next starter login reward. values:{0}", Joined(list)));
}

bool DataPlayer::CheckAllStarterRewardClaimed() const {
    return std::all_of(userData.starterRewardInfo.begin(), userData.starterRewardInfo.end(),
                       [](int32_t v) { return v == 2; });
}

bool DataPlayer::CheckStarterRewardCanClaim() const {
    return std::find(userData.starterRewardInfo.begin(), userData.starterRewardInfo.end(), 1) !=
           userData.starterRewardInfo.end();
}

void DataPlayer::UpdateUserActualVisitTimeStamp() {
    userData.UserActualVisitTimeStamp.push_back(TimeUtility::GetCurrentTimeStamp());
}

}  // namespace Quillo
