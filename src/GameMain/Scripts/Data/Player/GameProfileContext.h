// The profile's context in the running game: records from the static data managers, events through
// the event component, analytics through the analytics facade, texts through localization and
// the reward flights through the shared fly form.
#pragma once
#include "GameMain/Scripts/Data/Player/ProfileContext.h"

namespace Quillo {

class GameProfileContext : public ProfileContext {
public:
    // sender: the object events are fired from (the profile).
    explicit GameProfileContext(void* sender) : sender_(sender) {}

    std::optional<FunctionRule> GetFunction(int32_t functionId) const override;
    std::optional<int32_t> GetGachaCount(int32_t level) const override;
    std::optional<int32_t> GetCardLevelCount(int32_t level) const override;
    std::optional<int32_t> GetSkillLevelCount(int32_t skillId, int32_t level) const override;
    std::optional<std::vector<std::pair<int32_t, BigInteger>>> GetCardEffectValue(int32_t cardId,
                                                                                  int32_t level) const override;
    std::optional<int32_t> GetSkillPassiveType(int32_t skillId) const override;
    std::optional<float> GetSkillAscension(int32_t passiveType, int32_t level, int32_t stars) const override;
    std::vector<RuneTreeRow> GetRuneTreeRows() const override;
    const RuneTreeData* GetRuneTreeData(int32_t id) const override;
    std::optional<std::vector<int32_t>> GetRuneValue(int32_t runeId) const override;
    std::optional<int32_t> EffectTypeToRune(int32_t effectType) const override;
    bool IsNoValueRune(int32_t runeId) const override;
    std::vector<int32_t> GetPrivilegeIds() const override;
    int32_t GetStarterPackageDays() const override;
    const SkillData* GetSkillData(int32_t skillId) const override;
    std::optional<std::vector<int32_t>> GetLevelUnits(int32_t timeline, int32_t age) const override;
    std::optional<std::vector<int32_t>> GetLevelUnitFood(int32_t timeline, int32_t age) const override;
    std::optional<int32_t> GetMainLineEnemyCount(int32_t timeline, int32_t enemyAge) const override;

    void Fire(const ProfileEvent& e) override;
    void LogResource(ResourceKind kind, int32_t flowType, int32_t amount, const std::string& itemType,
                     const std::string& itemId) override;
    void LogGuideDesign(const std::string& stepName, int32_t stepNumber) override;
    void OpenFlyForm(FlyItemType type, int32_t count, int32_t cardId, std::function<void()> onIcon) override;
    std::string Localize(const std::string& key) const override;

private:
    void* sender_;
};

}  // namespace Quillo
