/*
 * Drives three popups over the player's collected skills, plus the text helpers that turn skill
 * values into display strings. The detail popup opens with a boxed skill id, reads stars and level
 * from the player data, and toggles equipment or buys a level. For ascension it opens the second
 * popup and passes a callback, so a successful ascension redraws the detail popup underneath. The
 * draw popup copies the drawn ids and new flags, then reveals cells one at a time through delayed
 * tweens. Forms look up widgets in OnInit, register clicks and load their payload in OnOpen, and
 * undo the registrations in OnClose.
 */
#include "GameMain/Scripts/UI/UISkillForms.h"

#include "Engine/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/LayoutGroup.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIImproveParams.h"
#include "GameMain/Scripts/UI/UISkillCell.h"
#include "GameMain/Scripts/Utility/DecimalText.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

using GameFramework::Text::Format;

namespace SkillTexts {

namespace {
// Morale and Buff store a factor; their effect is what it adds.
float Shown(int skillId, float value) {
    // The subtraction turns a stored Morale factor of 1.5 into 0.5, which EffectText then prints
    // as 50. Other skills pass through unchanged.
    return skillId == static_cast<int>(EnumSkill::Morale) || skillId == static_cast<int>(EnumSkill::Buff) ? value - 1
                                                                                                          : value;
}
// Truncates after scaling, so 0.125 becomes 12.5 and then 12. Callers that show a gain must
// subtract two results of this function, not convert the difference.
BigInteger Percent(float value) {
    return Decimal::FromFloat(value).Times100().Truncate();
}
}  // namespace

// A null nextValue means there is no gain to show, and the text is then the bare current figure.
// The pointer carries that choice because 0 is a legitimate value.
std::string EffectText(int skillId, float value, const float* nextValue) {
    const float v = Shown(skillId, value);
    if (skillId == static_cast<int>(EnumSkill::Freeze)) {
        Decimal dv = Decimal::FromFloat(v);
        if (!nextValue) return dv.ToString();
        // Both values are converted before subtracting, so the gain is the exact difference of the
        // two Decimal figures.
        Decimal dn = Decimal::FromFloat(Shown(skillId, *nextValue));
        return Format("{0}s<color=#32ff00>(+{1}s)</color>", dv.ToString(), (dn - dv).ToString());
    }
    const BigInteger now = Percent(v);
    if (!nextValue) return IntStringUtility::BigIntegerToString3(now);
    // Each side is truncated before the subtraction, so the printed gain leads exactly to the
    // figure shown after the upgrade. With 0.125 now and 0.25 next the text has 12 and +13, while
    // truncating the difference of 12.5 would give +12.
    const BigInteger next = Percent(Shown(skillId, *nextValue));
    return Format("{0}<color=#32ff00>(+{1})</color>", IntStringUtility::BigIntegerToString3(now),
                  IntStringUtility::BigIntegerToString3(next - now));
}

std::string PassiveText(float factor, const float* nextFactor) {
    Decimal p = Decimal::FromFloat(factor).Times100();
    if (!nextFactor) return Format("+{0}%", p.ToString());
    Decimal n = Decimal::FromFloat(*nextFactor).Times100();
    return Format("+{0}<color=#32ff00>(+{1})</color>", p.ToString(), (n - p).ToString());
}

std::string AscendPassiveText(float factor, float ascendedFactor) {
    // Both factors are cut to whole percent first, so the gain matches the visible numbers: 1.5
    // and 2 give +150% and (+50%).
    const BigInteger a = Percent(factor), b = Percent(ascendedFactor);
    return Format("+{0}%<color=#32ff00>(+{1}%)</color>", IntStringUtility::BigIntegerToString3(a),
                  IntStringUtility::BigIntegerToString3(b - a));
}

}  // namespace SkillTexts

namespace {

// The row is chosen by passive type and level, and the stars pick the factor within it. A missing
// row yields 1, the neutral factor, so callers need no null check.
float PassiveFactor(const DataSkill& skills, int passiveType, int level, int stars) {
    const SkillPassiveData* row = skills.GetSkillPassiveData(passiveType, level);
    return row ? row->GetAscensionLevel(stars) : 1.0f;
}

void LogSkillDesign(const std::string& name) {
    // The manager may be absent, in which case the event is dropped and the button action still
    // completes.
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogBtnDesign(name);
}

}  // namespace

// ---------------------------------------------------------------- skill detail

void UISkillDetailPopupForm::OnInit(GameFramework::IReference* userData) {
    // Lookups happen once here, while everything that depends on the skill is set in OnOpen, since
    // one form instance can be opened for different skills.
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataSkill = ImproveManager<DataSkill>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    // Without the behavior component all widget pointers stay null, which is why later code tests
    // skillCell and tipPopup before using them.
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    if (auto* go = b->FindGameObject("skill_cell")) skillCell = go->GetComponent<UISkillCell>();
    nameText = b->FindTextMeshProUGUI("name_text");
    skillDesc = b->FindTextMeshProUGUI("skill_desc");
    passiveInfo = b->FindGameObject("passive_info");
    tipBtn = b->FindButton("tip_btn");
    tipPopup = b->FindGameObject("tip_popup");
    tipText = b->FindTextMeshProUGUI("tip_text");
    passiveEffectDesc = b->FindTextMeshProUGUI("passive_effect_desc");
    equipBtn = b->FindButton("equip_btn");
    equipBtnText = b->FindTextMeshProUGUI("equip_btn_text");
    upgradeBtn = b->FindButton("upgrade_btn");
    upgradeBtnText = b->FindTextMeshProUGUI("upgrade_btn_text");
    ascendBtn = b->FindButton("ascend_btn");
    ascendBtnText = b->FindTextMeshProUGUI("ascend_btn_text");
    closeBtn = b->FindButton("close_btn");
    // The two images are found by child name under the equip button. OnOpen swaps their sprites to
    // show whether a click will equip or remove.
    if (equipBtn) {
        if (auto* t = equipBtn->transform()->Find("btn_img"))
            equipBtnImg = t->gameObject()->GetComponent<Engine::Image>();
        if (auto* t = equipBtn->transform()->Find("btn_bg"))
            equipBtnBg = t->gameObject()->GetComponent<Engine::Image>();
    }
}

void UISkillDetailPopupForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The payload is a boxed integer. A null or differently typed payload gives skill id 0 instead
    // of keeping the id of the previous opening.
    auto* boxed = dynamic_cast<GameFramework::VarInt32*>(userData);
    skillId = boxed ? boxed->Value() : 0;
    // The cell must receive its id before RefreshUI below, which asks it to redraw without passing
    // one.
    if (skillCell) skillCell->ConfigureCell(skillId, false);
    if (const SkillData* skill = dataSkill ? dataSkill->GetSkillData(skillId) : nullptr)
        ScreenUI::SetText(nameText, skill->Name());
    // The tip is hidden on each opening, because it may have been left unfolded when the form was
    // last closed.
    ScreenUI::Show(tipPopup, false);
    ScreenUI::SetText(tipText, ScreenUI::Word("UISkillDetailPopupForm_tip_popup_tip_text"));
    ScreenUI::OnClick(tipBtn, [this] { OnTipBtnClick(); });
    ScreenUI::OnClick(equipBtn, [this] { OnEquipBtnClick(); });
    // Equipped state is read once per opening. That is enough because OnEquipBtnClick closes the
    // form after changing it, so the label cannot go stale while visible.
    const bool equipped = dataPlayer && dataPlayer->CheckSkillEquipped(static_cast<EnumSkill>(skillId));
    ScreenUI::SetSprite(equipBtnImg, "Community", equipped ? "ui_honganniu" : "ui_lvanniu_xiao");
    ScreenUI::SetSprite(equipBtnBg, "Community", equipped ? "ui_honganniu_dianji" : "ui_lvanniu_xiao_dianji");
    ScreenUI::SetText(equipBtnText, ScreenUI::Word(equipped ? "UISkillDetailPopupForm_equip_btn_remove_btn_text"
                                                            : "UISkillDetailPopupForm_equip_btn_equip_btn_text"));
    if (dataPlayer) {
        // Records the first time the details of this skill are opened. The flag is written before
        // the event is fired, so a cell that redraws in response already reads the new value.
        // Later openings find it true and fire nothing.
        bool* seen = dataPlayer->userData.hasLockedSkillDetail.Find(skillId);
        if (!seen || !*seen) {
            dataPlayer->userData.hasLockedSkillDetail[skillId] = true;
            GameEntry::Event()->Fire(this, RefreshSkillCellEventArgs::Create(skillId));
        }
    }
    ScreenUI::SetText(upgradeBtnText, ScreenUI::Word("UISkillDetailPopupForm_upgrade_btn_Text"));
    ScreenUI::SetText(ascendBtnText, ScreenUI::Word("UISkillDetailPopupForm_ascend_btn_Text"));
    ScreenUI::OnClick(upgradeBtn, [this] { OnUpgradeBtnClick(); });
    ScreenUI::OnClick(ascendBtn, [this] { OnAscendBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    RefreshUI();
}

void UISkillDetailPopupForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // OnOpen registers these handlers again on every opening, so a button added there must be
    // added to this list too.
    for (auto* b : {tipBtn, equipBtn, upgradeBtn, ascendBtn, defaultCloseBtn, closeBtn}) ScreenUI::ClearClicks(b);
}

// Redraws everything that depends on stars, level or copies, and runs on opening as well as after
// an upgrade or ascension. The skill row and the player's entry are both required; if either is
// absent, the texts and buttons below keep their previous state.
void UISkillDetailPopupForm::RefreshUI() {
    if (skillCell) skillCell->RefreshUI();
    const SkillData* skill = dataSkill ? dataSkill->GetSkillData(skillId) : nullptr;
    const auto* entry = dataPlayer ? dataPlayer->userData.CollectedSkills.Find(skillId) : nullptr;
    if (!skill || !entry) {
        Engine::Debug::LogError(Format("UISkillDetailPopupForm: skill {0} is not collected.", skillId));
        return;
    }
    // This copies the entry, so the values stay fixed for the rest of the method even if the
    // collection changes.
    const auto [stars, level, copies] = *entry;
    const bool upgradeable = ImproveRules::SkillUpgradable(dataPlayer->userData, *dataSkill, skillId);
    const SkillLevelData* now = dataSkill->GetSkillLevelData(skillId, level);
    // The next row is fetched only when an upgrade is possible right now, so the green gain
    // appears together with an enabled upgrade button.
    const SkillLevelData* next = upgradeable ? dataSkill->GetSkillLevelData(skillId, level + 1) : nullptr;
    const float v = now ? now->Value() : 0.0f;
    const float nv = next ? next->Value() : 0.0f;
    // The pointer, not nv, signals whether there is a next level. The 0 that nv holds without a
    // row is therefore never formatted.
    ScreenUI::SetText(skillDesc, DecimalText::SafeFormat(skill->EffectDesc(),
                                                         {SkillTexts::EffectText(skillId, v, next ? &nv : nullptr)}));
    const float p = PassiveFactor(*dataSkill, skill->PassiveType(), level, stars);
    // The stars stay the same here because an upgrade raises the level alone. The 0 fallback is
    // not shown, since a null pointer is passed in that case.
    const float np = upgradeable ? PassiveFactor(*dataSkill, skill->PassiveType(), level + 1, stars) : 0.0f;
    ScreenUI::SetText(passiveEffectDesc,
                      DecimalText::SafeFormat(ScreenUI::Word(ImproveText::EffectTypeName(skill->PassiveType())),
                                              {SkillTexts::PassiveText(p, upgradeable ? &np : nullptr)}));
    const bool atCap = level == ImproveRules::MaxSkillLevel;
    SetButtonOn(upgradeBtn, upgradeable);
    ScreenUI::Show(passiveInfo, stars > 0);
    // This condition and the next are exact opposites, so one of the two buttons is shown. At the
    // level cap with stars left to gain it is ascend. Below the cap, or with both level and stars
    // at their maximum, it is upgrade, which SetButtonOn has already switched on or off.
    ScreenUI::Show(upgradeBtn, !(atCap && stars < ImproveRules::MaxSkillStars));
    ScreenUI::Show(ascendBtn, atCap && stars < ImproveRules::MaxSkillStars);
}

// The shared last step of an upgrade and an ascension. RefreshUI handles this popup, and the event
// tells cells elsewhere to redraw the same skill.
void UISkillDetailPopupForm::RefreshUIAndCell() {
    RefreshUI();
    GameEntry::Event()->Fire(this, RefreshSkillCellEventArgs::Create(skillId));
}

void UISkillDetailPopupForm::OnTipBtnClick() {
    // Flips the current visibility, so the same button opens and closes the tip.
    ScreenUI::Show(tipPopup, !(tipPopup && tipPopup->activeSelf()));
}

void UISkillDetailPopupForm::OnEquipBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    if (dataPlayer) {
        const auto skill = static_cast<EnumSkill>(skillId);
        // Toggles by asking the player data again instead of relying on the state drawn in OnOpen.
        if (dataPlayer->CheckSkillEquipped(skill))
            dataPlayer->RemoveSkill(skill);
        else
            dataPlayer->EquipSkill(skill);
    }
    // Fired after the change, so listeners read the new set of equipped skills.
    GameEntry::Event()->Fire(this, RefreshEquippedSkillEventArgs::Create());
    Close();
}

void UISkillDetailPopupForm::OnUpgradeBtnClick() {
    PlayImproveSound(EnumSound::lvup);
    if (!dataPlayer || !dataSkill) return;
    // The rule decides whether the upgrade goes through. On refusal nothing is redrawn or logged,
    // so the analytics event counts completed upgrades and not clicks.
    if (!ImproveRules::UpgradeSkill(dataPlayer->userData, *dataSkill, skillId)) return;
    RefreshUIAndCell();
    LogSkillDesign(Format("SkillLvup-{0}", skillId));
}

void UISkillDetailPopupForm::OnAscendBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    // Nothing is changed here; the ascension popup does the work and calls back on success. The
    // callback captures this form, so the form has to outlive the popup's use of it.
    ScreenUI::OpenForm(EnumUIForm::UISkillAscendForm,
                       UISkillAscendParam::Create([this] { RefreshUIAndCell(); }, skillId));
}

void UISkillDetailPopupForm::OnCloseBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    Close();
}

// ---------------------------------------------------------------- ascension

void UISkillAscendForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataSkill = ImproveManager<DataSkill>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    ascendText = b->FindTextMeshProUGUI("ascend_text");
    passiveText = b->FindTextMeshProUGUI("passive_text");
    passiveEffectDesc = b->FindTextMeshProUGUI("passive_effect_desc");
    ascendBtn = b->FindButton("ascend_btn");
    ascendBtnText = b->FindTextMeshProUGUI("ascend_btn_text");
    closeBtn = b->FindButton("close_btn");
}

void UISkillAscendForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Cleared before the payload is checked, because the members may still hold the skill of an
    // earlier opening. If the payload is missing, bound stays false and OnAscendBtnClick does
    // nothing.
    bound = false;
    auto* param = dynamic_cast<UISkillAscendParam*>(userData);
    if (!param) {
        Engine::Debug::LogError("UISkillAscendParam is nil");
        return;
    }
    skillId = param->SkillId;
    // The callback is kept as a member because it is needed at the click, long after OnOpen has
    // returned.
    refreshOuterUI = param->Refresh;
    bound = true;
    ScreenUI::OnClick(ascendBtn, [this] { OnAscendBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    RefreshUI();
}

void UISkillAscendForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (auto* b : {ascendBtn, defaultCloseBtn, closeBtn}) ScreenUI::ClearClicks(b);
    // Releases the callback and the form pointer captured in it, so a closed popup cannot refresh
    // a caller from an earlier opening.
    refreshOuterUI = nullptr;
}

void UISkillAscendForm::RefreshUI() {
    // The fixed labels come before the data check, so they are filled in even when the skill
    // cannot be found.
    ScreenUI::SetText(ascendText, ScreenUI::Word("UISkillAscendForm_popup_bg_ascend_text"));
    ScreenUI::SetText(passiveText, ScreenUI::Word("UISkillAscendForm_passive_text"));
    ScreenUI::SetText(ascendBtnText, ScreenUI::Word("UISkillAscendForm_ascend_btn_Text"));
    const SkillData* skill = dataSkill ? dataSkill->GetSkillData(skillId) : nullptr;
    const auto* entry = dataPlayer ? dataPlayer->userData.CollectedSkills.Find(skillId) : nullptr;
    if (!skill || !entry) return;
    const auto [stars, level, copies] = *entry;
    const float a = PassiveFactor(*dataSkill, skill->PassiveType(), level, stars);
    // The preview compares the current level and stars with level 1 at one more star. For a skill
    // at level 10 with 1 star, it sets level 10 at 1 star against level 1 at 2 stars.
    const float b = PassiveFactor(*dataSkill, skill->PassiveType(), 1, stars + 1);
    ScreenUI::SetText(passiveEffectDesc,
                      DecimalText::SafeFormat(ScreenUI::Word(ImproveText::EffectTypeName(skill->PassiveType())),
                                              {SkillTexts::AscendPassiveText(a, b)}));
    SetButtonOn(ascendBtn, ImproveRules::CanAscendSkill(dataPlayer->userData, skillId));
}

void UISkillAscendForm::OnAscendBtnClick() {
    if (!bound || !dataPlayer) return;
    // The callback runs only if the ascension succeeded, and before Close, because OnClose clears
    // it. The popup closes either way.
    if (ImproveRules::AscendSkill(dataPlayer->userData, skillId) && refreshOuterUI) refreshOuterUI();
    Close();
}

void UISkillAscendForm::OnCloseBtnClick() {
    Close();
}

// ---------------------------------------------------------------- draw result

void UISkillGachaResultForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    skills = b->FindTransForm("skills");
    cellTemplate = b->FindGameObject("skill_gacha_cell_template");
    closeBtn = b->FindButton("close_btn");
    // The template serves as a source for copies and must not be seen itself; SpawnNext activates
    // each copy.
    ScreenUI::Show(cellTemplate, false);
}

void UISkillGachaResultForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Lists from the previous opening are dropped first, so a missing payload gives an empty
    // result and not the last draw again.
    skillIds.clear();
    isNew.clear();
    if (auto* p = dynamic_cast<UISkillGachaResultParam*>(userData)) {
        skillIds = p->SkillIds;
        isNew = p->IsNew;
    }
    // Makes both lists the same length, so one index is valid in both. Missing flags count as not
    // new, and surplus flags are cut off.
    isNew.resize(skillIds.size(), false);
    if (skills) {
        auto* rect = skills->gameObject()->GetComponent<Engine::RectTransform>();
        auto* grid = skills->gameObject()->GetComponent<Engine::GridLayoutGroup>();
        // A single skill is centred, while several fill the grid from the upper left. Both
        // branches set every property, because a reused form may still have the layout of the
        // other case.
        const bool one = skillIds.size() == 1;
        if (rect) {
            rect->SetPivot(one ? Engine::Vector2{0.5f, 0.5f} : Engine::Vector2{0.5f, 1});
            rect->SetAnchoredPosition(one ? Engine::Vector2{0, 0} : Engine::Vector2{0, 320});
        }
        if (grid) grid->childAlignment = one ? Engine::TextAnchor::MiddleCenter : Engine::TextAnchor::UpperLeft;
        // Cells from an earlier draw must be gone before the first reveal, as RevealedCount simply
        // counts children.
        UIUtility::DestroyImmediateContent(skills);
    }
    skillIndex = 0;
    float t = 0;
    for (size_t i = 0; i < skillIds.size(); ++i) {
        // Copied to a plain bool because vector<bool> returns a proxy, and the lambda needs a
        // value that does not refer back to the list.
        const bool fresh = isNew[i];
        // All waits start now, each with its own total delay. The owner is set so that OnClose can
        // cancel them together.
        Engine::Tweens::Wait(t)->SetOwner(this)->OnComplete([this, fresh] { Reveal(fresh); });
        // The longer step follows a new skill and holds it on screen before the next one. For
        // flags false, true, false the reveals start at 0, 0.08 and 0.40 seconds.
        t += fresh ? NewStep : PlainStep;
    }
    ScreenUI::OnClick(closeBtn, [this] {
        PlayImproveSound(EnumSound::Tap);
        Close();
    });
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UISkillGachaResultForm));
}

// The flag chooses the sound only. SpawnNext reads the same flag from the list through skillIndex,
// and the two agree because the delays increase in list order.
void UISkillGachaResultForm::Reveal(bool fresh) {
    if (fresh)
        InstantiateNewSkill();
    else
        InstantiateSkill();
}

void UISkillGachaResultForm::InstantiateSkill() {
    PlayImproveSound(EnumSound::summon);
    SpawnNext();
}

void UISkillGachaResultForm::InstantiateNewSkill() {
    PlayImproveSound(EnumSound::summon_new);
    SpawnNext();
}

void UISkillGachaResultForm::SpawnNext() {
    // The bounds check makes an extra call harmless, since both Instantiate methods are public and
    // can be called outside the tween sequence.
    if (skillIndex >= static_cast<int32_t>(skillIds.size()) || !cellTemplate || !skills) return;
    // The index advances before the cell is built, so each call consumes one entry even if the
    // copy has no gacha cell component.
    const size_t i = static_cast<size_t>(skillIndex++);
    auto* go = Engine::GameObject::Instantiate(cellTemplate, skills);
    // The copy inherits the hidden state of the template.
    go->SetActive(true);
    if (auto* cell = go->GetComponent<UISkillGachaCell>()) cell->ConfigureCell(skillIds[i], isNew[i]);
}

int UISkillGachaResultForm::RevealedCount() const {
    return skills ? skills->childCount() : 0;
}

void UISkillGachaResultForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // A reveal left from this opening must never index the next opening's list.
    Engine::Tweens::KillAll(this);
    // Runs after the tweens are killed, so no reveal can add a cell to the emptied container. On
    // shutdown this cleanup is skipped.
    if (skills && !isShutdown) UIUtility::DestroyImmediateContent(skills);
    ScreenUI::ClearClicks(closeBtn);
}

}  // namespace Quillo
