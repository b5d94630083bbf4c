// What the player profile needs from the rest of the game: rows of the static tables, and the
// events, analytics, fly animations and texts it sends out. The game wires it to the data
// managers and GameEntry; tests give a fake.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameMain/Scripts/Utility/BIorF.h"

namespace Quillo {

class RuneTreeData;

class SkillData;

struct FunctionRule {
    int32_t Type = 0;  // FunctionCheckType: Age 1, Timeline 2, BattleNum 3
    int32_t Value = 0;
};

struct RuneTreeRow {
    int32_t Id = 0;
    int32_t Type = 0;  // the rune
    int32_t RowIdx = 0;
    std::vector<int32_t> RuneDependencies;
};

// Events the profile fires (their game event classes carry the same values).
enum class ProfileEventKind : int32_t {
    PlayerCoinChange = 1,     // a = old coin, b = new coin
    PlayerDiamondChange = 2,  // a = old gem, b = new gem
    PlayerTicketSkipAdChange = 3,
    CoinUIChange = 4,  // a = from, b = to, first, last
    GemUIChange = 5,
    Tips = 6,                     // text
    RefreshMainFormRedPoint = 7,  // a = red dot, b = rule
    ChangeLevel = 8,
    AdTicketUIChange = 9,  // a = from, b = to, first, last
};

struct ProfileEvent {
    ProfileEventKind kind;
    int64_t a = 0;
    int64_t b = 0;
    bool first = false;
    bool last = false;
    std::string text;

    ProfileEvent(ProfileEventKind kind, int64_t a = 0, int64_t b = 0, bool first = false, bool last = false,
                 std::string text = {})
        : kind(kind), a(a), b(b), first(first), last(last), text(std::move(text)) {}
};

// Item types of the fly form.
enum class FlyItemType : int32_t {
    COIN = 0,
    GEM = 1,
    BLUEBOTTLE = 3,
    REDBOTTLE = 4,
    SHOPADTICKET = 6,
    ADTICKET = 7,
    CARD = 8
};

enum class ResourceKind : int32_t { Gem = 1, BlueBottle = 2, RedBottle = 3, AdTicket = 4 };

class ProfileContext {
public:
    virtual ~ProfileContext() = default;

    // ---- tables (nothing when the row is absent)
    virtual std::optional<FunctionRule> GetFunction(int32_t functionId) const = 0;
    virtual std::optional<int32_t> GetGachaCount(int32_t level) const = 0;
    virtual std::optional<int32_t> GetCardLevelCount(int32_t level) const = 0;
    virtual std::optional<int32_t> GetSkillLevelCount(int32_t skillId, int32_t level) const = 0;
    // (effect type, percent bonus) of a card at a level.
    virtual std::optional<std::vector<std::pair<int32_t, BigInteger>>> GetCardEffectValue(int32_t cardId,
                                                                                          int32_t level) const = 0;
    virtual std::optional<int32_t> GetSkillPassiveType(int32_t skillId) const = 0;
    // The ascension factor of the SkillPassive row (passive type, level) for a star count.
    virtual std::optional<float> GetSkillAscension(int32_t passiveType, int32_t level, int32_t stars) const = 0;
    virtual std::vector<RuneTreeRow> GetRuneTreeRows() const = 0;
    // The rune data manager's record of a RuneTree row; null when there is none.
    virtual const RuneTreeData* GetRuneTreeData(int32_t id) const = 0;
    virtual std::optional<std::vector<int32_t>> GetRuneValue(int32_t runeId) const = 0;
    virtual std::optional<int32_t> EffectTypeToRune(int32_t effectType) const = 0;
    virtual bool IsNoValueRune(int32_t runeId) const = 0;
    virtual std::vector<int32_t> GetPrivilegeIds() const = 0;
    virtual int32_t GetStarterPackageDays() const = 0;
    // The record of a skill; null when the skill data are not loaded or hold no such skill.
    virtual const SkillData* GetSkillData(int32_t /*skillId*/) const { return nullptr; }
    // The player's own side of a main-line level: its Units and UnitFood lists.
    virtual std::optional<std::vector<int32_t>> GetLevelUnits(int32_t timeline, int32_t age) const = 0;
    virtual std::optional<std::vector<int32_t>> GetLevelUnitFood(int32_t timeline, int32_t age) const = 0;
    // How many enemies the main-line level of (timeline, enemy age) sends.
    virtual std::optional<int32_t> GetMainLineEnemyCount(int32_t timeline, int32_t enemyAge) const = 0;

    // ---- outputs
    virtual void Fire(const ProfileEvent& e) = 0;
    virtual void LogResource(ResourceKind kind, int32_t flowType, int32_t amount, const std::string& itemType,
                             const std::string& itemId) = 0;
    virtual void LogGuideDesign(const std::string& stepName, int32_t stepNumber) = 0;
    // Opens the fly form; onIcon (may be empty) runs once per arriving icon.
    virtual void OpenFlyForm(FlyItemType type, int32_t count, int32_t cardId, std::function<void()> onIcon) = 0;
    // The localization package's text of a word.
    virtual std::string Localize(const std::string& key) const = 0;
};

}  // namespace Quillo
