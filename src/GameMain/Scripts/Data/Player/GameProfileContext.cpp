#include "GameMain/Scripts/Data/Player/GameProfileContext.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Engine/Debug.h"
#include "Framework/Components/DataTableComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/LocalizationComponent.h"
#include "Framework/Components/UIComponent.h"
#include "Framework/Text.h"
#include "Extensions/DataManager/DataComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameMain/Scripts/UI/UIFormParams.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"

namespace Quillo {
using GameFramework::DataTable;

namespace {

template <class T>
const DataTable<T>* Table() {
    auto* component = GameEntry::DataTable();
    return component ? component->GetDataTable<T>() : nullptr;
}

template <class T>
const T* Row(int32_t id) {
    const auto* table = Table<T>();
    return table ? table->GetDataRow(id) : nullptr;
}

template <class T>
std::vector<const T*> Rows() {
    const auto* table = Table<T>();
    return table ? table->GetAllDataRows() : std::vector<const T*>{};
}

// The seven timelines of the Level table repeat.
const DRLevel* MainLineLevel(int32_t timeline, int32_t age) {
    const int32_t folded = (timeline - 1) % 7 + 1;
    for (const DRLevel* row : Rows<DRLevel>())
        if (row->Timeline() == folded && row->Age() == age) return row;
    return nullptr;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::optional<FunctionRule> GameProfileContext::GetFunction(int32_t functionId) const {
    const auto* row = Row<DRFunction>(functionId);
    if (!row) return std::nullopt;
    return FunctionRule{row->Type(), row->Value()};
}

std::optional<int32_t> GameProfileContext::GetGachaCount(int32_t level) const {
    const auto* row = Row<DRGacha>(level);
    return row ? std::optional(row->Count()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::GetCardLevelCount(int32_t level) const {
    const auto* row = Row<DRCardLevel>(level);
    return row ? std::optional(row->Count()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::GetSkillLevelCount(int32_t skillId, int32_t level) const {
    for (const DRSkillLevel* row : Rows<DRSkillLevel>())
        if (row->SkillId() == skillId && row->Level() == level) return row->Count();
    return std::nullopt;
}

BigInteger GameProfileContext::CardEffectPercent(int32_t effectType, int32_t rarity, float multiple, int32_t level) {
    switch (effectType) {
        case 1:
        case 2: {
            if (rarity < 1 || rarity > 4 || !std::isfinite(multiple)) return 0;
            // The float read as its 7-digit decimal (1.15f is 1.15), times 100, minus 100, truncated.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(multiple));
            std::string text(buf);
            const size_t e = text.find('e');
            std::string digits;
            for (size_t i = 0; i < e; ++i)
                if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
            const bool negative = text[0] == '-';
            const int exponent = std::atoi(text.c_str() + e + 1);
            BigInteger mantissa(digits);
            if (negative) mantissa = -mantissa;
            const int shift = exponent - 4;  // value * 100 = mantissa * 10^(exponent - 6 + 2)
            if (shift >= 0) return mantissa * boost::multiprecision::pow(BigInteger(10), shift) - 100;
            BigInteger scale = boost::multiprecision::pow(BigInteger(10), -shift);
            return (mantissa - 100 * scale) / scale;
        }
        case 3: return NumericalValueUtility::BaseHealthInCard(level) - 100;
        case 4: return BigInteger(static_cast<int64_t>(std::trunc((static_cast<double>(level - 1) * 0.035 + 1.5) * 100)) - 100);
        case 5: return BigInteger(static_cast<int64_t>(std::trunc((static_cast<double>(level - 1) * 0.015 + 1.5) * 100)) - 100);
        default: return 0;
    }
}

std::optional<std::vector<std::pair<int32_t, BigInteger>>> GameProfileContext::GetCardEffectValue(int32_t cardId,
                                                                                                  int32_t level) const {
    const auto* card = Row<DRCard>(cardId);
    const auto* levelRow = Row<DRCardLevel>(level);
    if (!card || !levelRow) return std::nullopt;
    std::vector<std::pair<int32_t, BigInteger>> bonuses;
    const int32_t rarity = card->Rarity();
    const float multiple = rarity >= 1 && rarity <= 4 ? levelRow->GetMultiple(rarity) : 0.0f;
    for (int32_t type : card->EffectType()) bonuses.emplace_back(type, CardEffectPercent(type, rarity, multiple, level));
    return bonuses;
}

std::optional<int32_t> GameProfileContext::GetSkillPassiveType(int32_t skillId) const {
    const auto* row = Row<DRSkill>(skillId);
    return row ? std::optional(row->PassiveType()) : std::nullopt;
}

std::optional<float> GameProfileContext::GetSkillAscension(int32_t passiveType, int32_t level, int32_t stars) const {
    for (const DRSkillPassive* row : Rows<DRSkillPassive>()) {
        if (row->StatType() != passiveType || row->Level() != level) continue;
        if (stars <= 0 || stars > 3) return 1.0f;
        return row->GetAscensionLevel(stars);
    }
    return std::nullopt;
}

std::vector<RuneTreeRow> GameProfileContext::GetRuneTreeRows() const {
    std::vector<RuneTreeRow> rows;
    for (const DRRuneTree* row : Rows<DRRuneTree>())
        rows.push_back({row->Id(), row->Type(), row->RowIdx(), row->RuneDependencies()});
    return rows;
}

std::optional<std::vector<int32_t>> GameProfileContext::GetRuneValue(int32_t runeId) const {
    const auto* row = Row<DRRune>(runeId);
    return row ? std::optional(row->Value()) : std::nullopt;
}

std::optional<int32_t> GameProfileContext::EffectTypeToRune(int32_t effectType) const {
    // Every effect type has the rune of its name; CoinsGained's rune is Coins.
    static constexpr int32_t runes[] = {0, 8, 7, 1, 2, 3, 4, 5, 6, 9, 10, 11};
    if (effectType < 1 || effectType > 11) return std::nullopt;
    return runes[effectType];
}

bool GameProfileContext::IsNoValueRune(int32_t runeId) const {
    // AutoCompleteBoss, AutoCompleteZombieRush, TimelineSkip, BattleRest.
    return runeId == 14 || runeId == 13 || runeId == 15 || runeId == 12;
}

std::vector<int32_t> GameProfileContext::GetPrivilegeIds() const {
    std::vector<int32_t> ids;
    for (const DRPrivilege* row : Rows<DRPrivilege>()) ids.push_back(row->Id());
    return ids;
}

int32_t GameProfileContext::GetStarterPackageDays() const { return static_cast<int32_t>(Rows<DRStarterPackage>().size()); }

const SkillData* GameProfileContext::GetSkillData(int32_t skillId) const {
    auto* data = GameEntry::Data();
    const DataSkill* skills = data ? data->GetData<DataSkill>() : nullptr;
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

std::optional<int32_t> GameProfileContext::ScheduleEnemyCount(const std::string& spawnConfig) {
    int64_t total = 0;
    for (std::string_view piece : Split(spawnConfig, '|')) {
        auto fields = Split(piece, '_');
        if (fields.size() != 3) return std::nullopt;
        int32_t count = 0;
        auto [end, ec] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), count);
        if (ec != std::errc() || end != fields[1].data() + fields[1].size()) return std::nullopt;
        total += count;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

std::optional<int32_t> GameProfileContext::GetMainLineEnemyCount(int32_t timeline, int32_t enemyAge) const {
    const auto* level = MainLineLevel(timeline, enemyAge);
    const auto* wave = level ? Row<DRWave>(level->WaveConfig()) : nullptr;
    if (!wave) return std::nullopt;
    auto count = ScheduleEnemyCount(wave->SpawnConfig());
    if (!count)
        Engine::Debug::LogError(GameFramework::Text::Format("Send schedule of wave {0} is malformed.", wave->Id()));
    return count;
}

void GameProfileContext::Fire(const ProfileEvent& e) {
    auto* events = GameEntry::Event();
    if (!events) return;
    GameFramework::GameEventArgs* args = nullptr;
    switch (e.kind) {
        case ProfileEventKind::PlayerCoinChange: args = PlayerCoinChangeEventArgs::Create(e.a, e.b); break;
        case ProfileEventKind::PlayerDiamondChange: args = PlayerDiamondChangeEventArgs::Create(e.a, e.b); break;
        case ProfileEventKind::PlayerTicketSkipAdChange: args = PlayerTicketSkipAdChangeEventArgs::Create(); break;
        case ProfileEventKind::CoinUIChange: args = CoinUIChangeEventArgs::Create(e.a, e.b, e.first, e.last); break;
        case ProfileEventKind::GemUIChange: args = GemUIChangeEventArgs::Create(e.a, e.b, e.first, e.last); break;
        case ProfileEventKind::Tips: args = TipsEventArgs::Create(e.text); break;
        case ProfileEventKind::RefreshMainFormRedPoint:
            args = RefreshMainFormRedPointEventArgs::Create(static_cast<RedPointTypeEnum>(e.a),
                                                            static_cast<RefreshRedPointRule>(e.b));
            break;
        case ProfileEventKind::ChangeLevel: args = ChangeLevelEventArgs::Create(); break;
    }
    if (args) events->Fire(sender_, args);
}

void GameProfileContext::LogResource(ResourceKind kind, int32_t flowType, int32_t amount, const std::string& itemType,
                                     const std::string& itemId) {
    auto* analytics = GameAnalyticsManager::Instance;
    if (!analytics) return;
    switch (kind) {
        case ResourceKind::Gem: analytics->LogGemResource(flowType, amount, itemType, itemId); break;
        case ResourceKind::BlueBottle: analytics->LogBlueBottleResource(flowType, amount, itemType, itemId); break;
        case ResourceKind::RedBottle: analytics->LogRedBottleResource(flowType, amount, itemType, itemId); break;
        case ResourceKind::AdTicket: analytics->LogAdTicketResource(flowType, amount, itemType, itemId); break;
    }
}

void GameProfileContext::LogGuideDesign(const std::string& stepName, int32_t stepNumber) {
    if (auto* analytics = GameAnalyticsManager::Instance) analytics->LogGuideDesign(stepName, stepNumber);
}

void GameProfileContext::OpenFlyForm(FlyItemType type, int32_t count, int32_t cardId, std::function<void()> onIcon) {
    auto* ui = GameEntry::UI();
    std::optional<int> serial;
    if (ui) {
        auto* param = UIItemsFlyParam::Create(static_cast<UIItemsFlyParam::ItemType>(type),
                                              UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, count, onIcon,
                                              {Engine::Vector3()});
        if (type == FlyItemType::CARD) param->CardId = cardId;
        serial = UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, param);
    }
    if (serial) return;
    // Without the form the counters would stop part-way; let every icon arrive at once instead.
    if (onIcon)
        for (int32_t i = 0; i < count; ++i) onIcon();
}

std::string GameProfileContext::Localize(const std::string& key) const {
    auto* localization = GameEntry::Localization();
    return localization ? localization->GetString(key) : key;
}

}  // namespace Quillo
