// The collected-skill cell (also embedded in the skill detail popup): icon, stars, level, copies
// toward the next level, the upgrade marks and the equipped and new badges; and the result cell
// of a skill draw.
#pragma once
#include <cstdint>

#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Quillo {

class DataSkill;

class UISkillCell : public Engine::CloneableComponent<UISkillCell>, public ImproveCellBase {
public:
    UISkillCell() = default;
    UISkillCell(const UISkillCell& o) : Engine::CloneableComponent<UISkillCell>(o) {}

    void ConfigureCell(int32_t skillId, bool btnOnClick);
    void RefreshUI();
    void OnSkillBtnClick();
    void OnRefreshSkillCell(void* sender, RefreshSkillCellEventArgs& e);
    int32_t SkillId() const { return skillId; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    DataSkill* dataSkill = nullptr;
    int32_t skillId = 0;
    Engine::Image* icon = nullptr;
    Engine::GameObject* stars[3] = {};
    Engine::Text* skillLevel = nullptr;
    Engine::Slider* skillCollectSlider = nullptr;
    Engine::GameObject* upgradeFill = nullptr;
    Engine::Text* skillCollectText = nullptr;
    Engine::GameObject* upgradeArrow = nullptr;
    Engine::Text* equippedText = nullptr;
    Engine::Button* skillBtn = nullptr;
    Engine::Text* newText = nullptr;
};

class UISkillGachaCell : public Engine::CloneableComponent<UISkillGachaCell>, public ImproveCellBase {
public:
    UISkillGachaCell() = default;
    UISkillGachaCell(const UISkillGachaCell& o) : Engine::CloneableComponent<UISkillGachaCell>(o) {}

    void ConfigureCell(int32_t skillId, bool isNew);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DataSkill* dataSkill = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* nameText = nullptr;
    Engine::Text* newText = nullptr;
    Engine::Transform* content = nullptr;
    Engine::Transform* burst = nullptr;
};

}  // namespace Quillo
