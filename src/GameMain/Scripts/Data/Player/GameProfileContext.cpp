/*
 * Answers the profile's queries and carries out its outputs by forwarding both to the game's data
 * managers, event component, analytics and UI. A table query first asks FindData for the manager
 * and then the manager for the row, and a gap at either step comes back as an empty optional, a
 * null pointer, an empty list or 0, so the caller handles one "nothing" case. Outputs take the
 * same route in the other direction: a plain event or an enum value is turned into the matching
 * game class or analytics call. The only state held here is the sender pointer that accompanies
 * fired events.
 */
#include "GameMain/Scripts/Data/Player/GameProfileContext.h"

#include <algorithm>

#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Base/DataLookup.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Function/DataFunction.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Level/DataLevel.h"
#include "GameMain/Scripts/Data/Privilege/DataPrivilege.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/StarterPackage/DataStarterPackage.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Definition/FormOpener.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Localization/LocalizedText.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"

namespace Quillo {

namespace {

// Shared by the two unit queries. A null result covers both a missing level manager and a missing
// row for this timeline and age, so callers need just one check.
const LevelData* MainLineLevel(int32_t timeline, int32_t age) {
    const auto* levels = FindData<DataLevel>();
    return levels ? levels->GetLevelData(timeline, age) : nullptr;
}

}  // namespace

// Copies the type and value out of the row, so the caller holds no pointer into the table. An
// empty result does not tell a missing table from a missing row.
std::optional<FunctionRule> GameProfileContext::GetFunction(int32_t functionId) const {
    const auto* functions = FindData<DataFunction>();
    const FunctionData* row = functions ? functions->GetFunctionData(functionId) : nullptr;
    if (!row) return std::nullopt;
    return FunctionRule{row->Type(), row->Value()};
}

std::optional<int32_t> GameProfileContext::GetGachaCount(int32_t level) const {
    const auto* gacha = FindData<DataGacha>();
    const GachaData* row = gacha ? gacha->GetGachaData(level) : nullptr;
    return row ? std::optional(row->Count()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::GetCardLevelCount(int32_t level) const {
    const auto* cards = FindData<DataCard>();
    const CardLevelData* row = cards ? cards->GetCardLevelData(level) : nullptr;
    return row ? std::optional(row->Count()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::GetSkillLevelCount(int32_t skillId, int32_t level) const {
    const auto* skills = FindData<DataSkill>();
    const SkillLevelData* row = skills ? skills->GetSkillLevelData(skillId, level) : nullptr;
    return row ? std::optional(row->Count()) : std::nullopt;
}

std::optional<std::vector<std::pair<int32_t, BigInteger>>> GameProfileContext::GetCardEffectValue(int32_t cardId,
                                                                                                  int32_t level) const {
    const auto* cards = FindData<DataCard>();
    // The manager is checked on its own here because its answer for the card and level is passed
    // on as it comes, without a row to unpack.
    if (!cards) return std::nullopt;
    return cards->GetCardEffectValue(cardId, level);
}

// Goes through GetSkillData, so a skill table that is not loaded and an unknown skill both end in
// an empty result.
std::optional<int32_t> GameProfileContext::GetSkillPassiveType(int32_t skillId) const {
    const SkillData* row = GetSkillData(skillId);
    return row ? std::optional(row->PassiveType()) : std::nullopt;
}

// The row is picked by passive type and level, and the star count then selects the factor inside
// that row. ProfileEffects gets the passive type from GetSkillPassiveType first.
std::optional<float> GameProfileContext::GetSkillAscension(int32_t passiveType, int32_t level, int32_t stars) const {
    const auto* skills = FindData<DataSkill>();
    const SkillPassiveData* row = skills ? skills->GetSkillPassiveData(passiveType, level) : nullptr;
    return row ? std::optional(row->GetAscensionLevel(stars)) : std::nullopt;
}

// Rebuilds the rows on each call, in the manager's own iteration order.
// ProfileProgress::InitRuneTree adds nodes to the saved tree in this order, and the tree keeps it,
// so it later settles ties between nodes.
std::vector<RuneTreeRow> GameProfileContext::GetRuneTreeRows() const {
    std::vector<RuneTreeRow> rows;
    const auto* runes = FindData<DataRune>();
    if (!runes) return rows;
    for (const auto& [id, node] : runes->GetAllRuneTree())
        rows.push_back({node->Id(), node->Type(), node->RowIdx(), node->RuneDependencies()});
    return rows;
}

// Returns the manager's own record rather than a copy. Callers that need just the layout of the
// tree use GetRuneTreeRows.
const RuneTreeData* GameProfileContext::GetRuneTreeData(int32_t id) const {
    const auto* runes = FindData<DataRune>();
    return runes ? runes->GetRuneTreeData(id) : nullptr;
}

// The list holds one value per rune level, starting with level 1 at index 0, which is how
// ProfileEffects reads it.
std::optional<std::vector<int32_t>> GameProfileContext::GetRuneValue(int32_t runeId) const {
    const auto* runes = FindData<DataRune>();
    const RuneData* row = runes ? runes->GetRuneData(runeId) : nullptr;
    return row ? std::optional(row->Value()) : std::nullopt;
}

// Searches a static table, so it works even when no rune manager is loaded. An effect type without
// a rune gives an empty result, and GetAllEffect then combines just cards and skills for it.
std::optional<int32_t> GameProfileContext::EffectTypeToRune(int32_t effectType) const {
    for (const auto& [effect, rune] : DataRune::EffectType2Rune)
        if (static_cast<int32_t>(effect) == effectType) return static_cast<int32_t>(rune);
    return std::nullopt;
}

// An id outside the static list, including one no EnumRune name covers, gives false, and the rune
// is then treated as one that needs a value.
bool GameProfileContext::IsNoValueRune(int32_t runeId) const {
    const auto& runes = DataRune::NoValueRune;
    return std::find(runes.begin(), runes.end(), static_cast<EnumRune>(runeId)) != runes.end();
}

std::vector<int32_t> GameProfileContext::GetPrivilegeIds() const {
    const auto* privileges = FindData<DataPrivilege>();
    return privileges ? privileges->GetAllDataKeys() : std::vector<int32_t>{};
}

// The day count is the number of rows in the starter package table, so adding a row adds a day.
// Without the table it is 0.
int32_t GameProfileContext::GetStarterPackageDays() const {
    const auto* starter = FindData<DataStarterPackage>();
    return starter ? static_cast<int32_t>(starter->GetAllData().size()) : 0;
}

const SkillData* GameProfileContext::GetSkillData(int32_t skillId) const {
    const auto* skills = FindData<DataSkill>();
    return skills ? skills->GetSkillData(skillId) : nullptr;
}

std::optional<std::vector<int32_t>> GameProfileContext::GetLevelUnits(int32_t timeline, int32_t age) const {
    const auto* row = MainLineLevel(timeline, age);
    return row ? std::optional(row->Units()) : std::nullopt;
}

std::optional<std::vector<int32_t>> GameProfileContext::GetLevelUnitFood(int32_t timeline, int32_t age) const {
    const auto* row = MainLineLevel(timeline, age);
    return row ? std::optional(row->UnitFood()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::GetMainLineEnemyCount(int32_t timeline, int32_t enemyAge) const {
    const auto* levels = FindData<DataLevel>();
    // MainLineLevel is not used here because the same manager is needed again for the wave. The
    // lookup has two steps: the level row names a wave config, and the wave row holds the count. A
    // non-null level implies a non-null levels, so the next line tests level alone.
    const LevelData* level = levels ? levels->GetLevelData(timeline, enemyAge) : nullptr;
    const WaveData* wave = level ? levels->GetWaveData(level->WaveConfig()) : nullptr;
    return wave ? std::optional(wave->EnemyCount()) : std::nullopt;
}

// Turns the profile's plain event into the event class the rest of the game listens for. The
// meaning of a and b depends on the kind, so a new ProfileEventKind needs its own case here or it
// is dropped.
void GameProfileContext::Fire(const ProfileEvent& e) {
    auto* events = GameEntry::Event();
    // Leaves before any args object is created, since nothing would take it over without an event
    // component.
    if (!events) return;
    GameFramework::GameEventArgs* args = nullptr;
    switch (e.kind) {
        case ProfileEventKind::PlayerCoinChange:
            args = PlayerCoinChangeEventArgs::Create(e.a, e.b);
            break;
        case ProfileEventKind::PlayerDiamondChange:
            args = PlayerDiamondChangeEventArgs::Create(e.a, e.b);
            break;
        case ProfileEventKind::PlayerTicketSkipAdChange:
            args = PlayerTicketSkipAdChangeEventArgs::Create();
            break;
        case ProfileEventKind::CoinUIChange:
            args = CoinUIChangeEventArgs::Create(e.a, e.b, e.first, e.last);
            break;
        case ProfileEventKind::GemUIChange:
            args = GemUIChangeEventArgs::Create(e.a, e.b, e.first, e.last);
            break;
        case ProfileEventKind::Tips:
            args = TipsEventArgs::Create(e.text);
            break;
        case ProfileEventKind::RefreshMainFormRedPoint:
            // Both enums travel as plain integers in a and b and are cast back here. ClaimReward,
            // for example, sends MainFormImprove as 3 and ByData as 3.
            args = RefreshMainFormRedPointEventArgs::Create(static_cast<RedPointTypeEnum>(e.a),
                                                            static_cast<RefreshRedPointRule>(e.b));
            break;
        case ProfileEventKind::ChangeLevel:
            args = ChangeLevelEventArgs::Create();
            break;
        case ProfileEventKind::AdTicketUIChange:
            args = AdTicketUIChangeEventArgs::Create(e.a, e.b, e.first, e.last);
            break;
    }
    // args is still null when the kind matched no case, and then nothing is sent.
    if (args) events->Fire(sender_, args);
}

// Each resource has its own analytics method with the same arguments, so the kind only chooses the
// method. Without an analytics instance the call does nothing.
void GameProfileContext::LogResource(ResourceKind kind, int32_t flowType, int32_t amount, const std::string& itemType,
                                     const std::string& itemId) {
    auto* analytics = GameAnalyticsManager::Instance;
    if (!analytics) return;
    switch (kind) {
        case ResourceKind::Gem:
            analytics->LogGemResource(flowType, amount, itemType, itemId);
            break;
        case ResourceKind::BlueBottle:
            analytics->LogBlueBottleResource(flowType, amount, itemType, itemId);
            break;
        case ResourceKind::RedBottle:
            analytics->LogRedBottleResource(flowType, amount, itemType, itemId);
            break;
        case ResourceKind::AdTicket:
            analytics->LogAdTicketResource(flowType, amount, itemType, itemId);
            break;
    }
}

void GameProfileContext::LogGuideDesign(const std::string& stepName, int32_t stepNumber) {
    if (auto* analytics = GameAnalyticsManager::Instance) analytics->LogGuideDesign(stepName, stepNumber);
}

// Starts the icon flight and makes sure onIcon still runs when no form can be shown. Callers may
// therefore see onIcon run before this method returns.
void GameProfileContext::OpenFlyForm(FlyItemType type, int32_t count, int32_t cardId, std::function<void()> onIcon) {
    // Stays empty when there is no UI component or when opening the form gives no serial; both
    // cases lead to the fallback below.
    std::optional<int> serial;
    if (GameEntry::UI()) {
        // The cast keeps the number, so FlyItemType must use the same values as the form's
        // ItemType, such as CARD as 8. onIcon is passed without being moved because the fallback
        // may still need it.
        auto* param = UIItemsFlyParam::Create(static_cast<UIItemsFlyParam::ItemType>(type),
                                              UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, count, onIcon,
                                              {Engine::Vector3()});
        // The card id has a use only for card flights; for other types the argument is ignored.
        if (type == FlyItemType::CARD) param->CardId = cardId;
        serial = FormOpener::Open(EnumUIForm::UIItemsFlyForm, param);
    }
    if (serial) return;
    // Without the form the counters would stop part-way; let every icon arrive at once instead.
    if (onIcon)
        for (int32_t i = 0; i < count; ++i) onIcon();
}

std::string GameProfileContext::Localize(const std::string& key) const {
    return LocalizedText(key);
}

}  // namespace Quillo
