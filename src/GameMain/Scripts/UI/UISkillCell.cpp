/*
 * Draws a skill in two kinds of cell. UISkillCell shows a collected skill with its stars, level
 * and copies, opens the detail popup on a click, and redraws when a refresh event carries its id.
 * UISkillGachaCell shows one skill with a reveal motion. In both, Awake must run before
 * ConfigureCell, since it finds the widgets and the skill data.
 */
#include "GameMain/Scripts/UI/UISkillCell.h"

#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ScreenUI.h"

namespace Quillo {

void UISkillCell::Awake() {
    // FindParts has to come first: the lookups below use behavior without a null test.
    FindParts(gameObject());
    if (auto* data = GameEntry::Data()) dataSkill = data->GetData<DataSkill>();
    icon = behavior->FindImage("icon");
    for (int i = 0; i < 3; ++i) stars[i] = behavior->FindGameObject("star" + std::to_string(i + 1));
    skillLevel = behavior->FindTextMeshProUGUI("skill_level");
    skillCollectSlider = behavior->FindSlider("skill_collect_slider");
    upgradeFill = behavior->FindGameObject("upgrade_fill");
    skillCollectText = behavior->FindTextMeshProUGUI("skill_collect_text");
    upgradeArrow = behavior->FindGameObject("upgrade_arrow");
    equippedText = behavior->FindTextMeshProUGUI("equipped_text");
    skillBtn = behavior->FindButton("skill_btn");
    newText = behavior->FindTextMeshProUGUI("new_text");
}

void UISkillCell::ConfigureCell(int32_t id, bool btnOnClick) {
    skillId = id;
    if (const SkillData* skill = dataSkill ? dataSkill->GetSkillData(id) : nullptr)
        ScreenUI::SetSprite(icon, "Icons", skill->Icon());
    // The button is locked and its handlers are cleared before anything else, so a cell configured
    // again does not collect a second handler. With btnOnClick false it stays this way, a plain
    // display with the equipped mark hidden.
    ScreenUI::SetInteractable(skillBtn, false);
    ScreenUI::ClearClicks(skillBtn);
    ScreenUI::Show(equippedText, false);
    RefreshUI();
    if (btnOnClick) {
        ScreenUI::SetInteractable(skillBtn, true);
        // The handler reads skillId when clicked, so it opens the skill the cell holds at that
        // time.
        ScreenUI::OnClick(skillBtn, [this] { OnSkillBtnClick(); });
        ScreenUI::Show(equippedText, dataPlayer && dataPlayer->CheckSkillEquipped(static_cast<EnumSkill>(id)));
    }
    // Subscribing happens here and not on enable, so a cell that was disabled has to be configured
    // again before it follows refresh events.
    SubscribeOnce(this, RefreshSkillCellEventArgs::EventId,
                  GameFramework::EventHandler::Bind(this, &UISkillCell::OnRefreshSkillCell));
}

void UISkillCell::RefreshUI() {
    if (!dataPlayer || !dataSkill) return;
    const auto* entry = dataPlayer->userData.CollectedSkills.Find(skillId);
    // A skill the player has not collected leaves the cell's texts, stars and bar as they were.
    if (!entry) return;
    const auto [starCount, level, copies] = *entry;
    ScreenUI::SetText(equippedText, ScreenUI::Word("UISkillCell_equipped_text"));
    ScreenUI::SetText(newText, ScreenUI::Word("UISkillCell_new_text"));
    ScreenUI::SetText(skillLevel, ImproveText::Level(level));
    // Stars fill from the left: a count of 2 shows star1 and star2 and hides star3.
    for (int i = 0; i < 3; ++i) ScreenUI::Show(stars[i], i < starCount);
    bool upgradable = false;
    // At the top level there is no next step to collect for: the bar is empty, the text says so,
    // and upgradable stays false, which hides the fill and the arrow.
    if (level >= ImproveRules::MaxSkillLevel) {
        if (skillCollectSlider) skillCollectSlider->SetValue(0);
        ScreenUI::SetText(skillCollectText, ScreenUI::Word("UICardCell_cardMaxText"));
    } else {
        // A missing count becomes 0, which the tests below treat as "no upgrade" and which keeps
        // the division from running. With 3 copies of 4 the bar gets 0.75 and no arrow; with 4 of
        // 4 it gets 1 and the arrow. The ratio is not capped here, so 6 of 4 passes 1.5.
        int32_t need = ImproveRules::SkillNextCount(*dataSkill, skillId, level).value_or(0);
        if (skillCollectSlider)
            skillCollectSlider->SetValue(need > 0 ? static_cast<float>(copies) / static_cast<float>(need) : 0);
        ScreenUI::SetText(skillCollectText, ImproveText::Ratio(copies, need));
        upgradable = need > 0 && copies >= need;
    }
    ScreenUI::Show(upgradeFill, upgradable);
    ScreenUI::Show(upgradeArrow, upgradable);
    // No entry for the skill counts the same as an entry of false: the "new" mark stays until a
    // true is stored.
    const bool* seen = dataPlayer->userData.hasLockedSkillDetail.Find(skillId);
    ScreenUI::Show(newText, !seen || !*seen);
}

void UISkillCell::OnSkillBtnClick() {
    SoundExtension::PlaySound(GameEntry::Sound(), EnumSound::Tap);
    // The id travels to the popup inside a pooled object, which this method does not release after
    // handing it over.
    auto* boxed = GameFramework::ReferencePool::Acquire<GameFramework::VarInt32>();
    boxed->SetValue(skillId);
    ScreenUI::OpenForm(EnumUIForm::UISkillDetailPopupForm, boxed);
}

void UISkillCell::OnRefreshSkillCell(void*, RefreshSkillCellEventArgs& e) {
    if (e.SkillId() == skillId) RefreshUI();
}

void UISkillCell::OnDisable() {
    DropSubscriptions();
}

void UISkillGachaCell::Awake() {
    FindParts(gameObject());
    if (auto* data = GameEntry::Data()) dataSkill = data->GetData<DataSkill>();
    icon = behavior->FindImage("icon");
    nameText = behavior->FindTextMeshProUGUI("name_text");
    newText = behavior->FindTextMeshProUGUI("new_text");
    content = behavior->FindTransForm("content");
    burst = behavior->FindTransForm("burst");
}

void UISkillGachaCell::ConfigureCell(int32_t skillId, bool isNew) {
    // If the skill is not found, the icon and name keep their earlier content, while the mark and
    // the motion still run.
    if (const SkillData* skill = dataSkill ? dataSkill->GetSkillData(skillId) : nullptr) {
        ScreenUI::SetSprite(icon, "Icons", skill->Icon());
        ScreenUI::SetText(nameText, skill->Name());
    }
    ScreenUI::Show(newText, isNew);
    ScreenUI::SetText(newText, ScreenUI::Word("UISkillCell_new_text"));
    PlayRevealMotion(this, content, burst, isNew, {0.2f, 0.2f, 1});
}

void UISkillGachaCell::OnDestroy() {
    // The reveal motion was started with this cell as its first argument; its tweens are ended
    // here so that none goes on moving parts of a destroyed cell.
    Engine::Tweens::KillAll(this);
}

}  // namespace Quillo
