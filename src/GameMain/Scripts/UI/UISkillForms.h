// The popups of the skills sub-page: skill detail (equip or remove, upgrade with copies, the way
// to ascension), the ascension popup and the staged reveal of a skill draw.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameMain/Scripts/UI/UGuiFormEx.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Quillo {

class UIBehavior;
class UISkillCell;
class DataPlayer;
class DataSkill;

namespace SkillTexts {
// The effect text placed into the skill's EffectDesc (Freeze in seconds, the others × 100).
std::string EffectText(int skillId, float value, const float* nextValue);
// The passive text of the detail popup from the factors now and at the next level.
std::string PassiveText(float factor, const float* nextFactor);
// The passive text of the ascension popup: "+{a}%<color=#32ff00>(+{b-a}%)</color>" in whole percent.
std::string AscendPassiveText(float factor, float ascendedFactor);
}  // namespace SkillTexts

class UISkillDetailPopupForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void RefreshUIAndCell();
    void OnTipBtnClick();
    void OnEquipBtnClick();
    void OnUpgradeBtnClick();
    void OnAscendBtnClick();
    void OnCloseBtnClick();
    int32_t SkillId() const { return skillId; }

private:
    DataPlayer* dataPlayer = nullptr;
    DataSkill* dataSkill = nullptr;
    int32_t skillId = 0;
    Engine::Button* defaultCloseBtn = nullptr;
    UISkillCell* skillCell = nullptr;
    Engine::Text* nameText = nullptr;
    Engine::Text* skillDesc = nullptr;
    Engine::GameObject* passiveInfo = nullptr;
    Engine::Button* tipBtn = nullptr;
    Engine::GameObject* tipPopup = nullptr;
    Engine::Text* tipText = nullptr;
    Engine::Text* passiveEffectDesc = nullptr;
    Engine::Button* equipBtn = nullptr;
    Engine::Text* equipBtnText = nullptr;
    Engine::Button* upgradeBtn = nullptr;
    Engine::Text* upgradeBtnText = nullptr;
    Engine::Button* ascendBtn = nullptr;
    Engine::Text* ascendBtnText = nullptr;
    Engine::Button* closeBtn = nullptr;
    Engine::Image* equipBtnImg = nullptr;
    Engine::Image* equipBtnBg = nullptr;
};

class UISkillAscendForm : public UGuiFormEx {
public:
    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void RefreshUI();
    void OnAscendBtnClick();
    void OnCloseBtnClick();

private:
    DataPlayer* dataPlayer = nullptr;
    DataSkill* dataSkill = nullptr;
    std::function<void()> refreshOuterUI;
    int32_t skillId = 0;
    bool bound = false;
    Engine::Button* defaultCloseBtn = nullptr;
    Engine::Text* ascendText = nullptr;
    Engine::Text* passiveText = nullptr;
    Engine::Text* passiveEffectDesc = nullptr;
    Engine::Button* ascendBtn = nullptr;
    Engine::Text* ascendBtnText = nullptr;
    Engine::Button* closeBtn = nullptr;
};

class UISkillGachaResultForm : public UGuiFormEx {
public:
    static constexpr float PlainStep = 0.08f;
    static constexpr float NewStep = 0.32f;

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnClose(bool isShutdown, GameFramework::IReference* userData) override;

    void InstantiateSkill();
    void InstantiateNewSkill();
    int32_t SkillIndex() const { return skillIndex; }
    int RevealedCount() const;

private:
    void Reveal(bool isNew);
    void SpawnNext();

    int32_t skillIndex = 0;
    std::vector<int32_t> skillIds;
    std::vector<bool> isNew;
    Engine::Transform* skills = nullptr;
    Engine::GameObject* cellTemplate = nullptr;
    Engine::Button* closeBtn = nullptr;
};

}  // namespace Quillo
