/*
 * Implements three rune popups: the detail of one node with its upgrade, the paid reset of the
 * whole tree, and the list of summed rune effects. The first two change the profile, save it and
 * fire events so that other views redraw. The third only reads the profile and builds its lines
 * anew at each opening. Click handlers of the detail and reset popups are bound in OnOpen and
 * cleared in OnClose.
 */
#include "GameMain/Scripts/UI/UIRuneForms.h"

#include <cstdlib>

#include "Engine/Debug.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UIRuneCell.h"
#include "GameMain/Scripts/Utility/DecimalText.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

namespace Quillo {

using GameFramework::Text::Format;

namespace RuneTexts {
// Values are in thousandths with 1000 as neutral, so 1025 gives "2.5%", 1100 gives "10%" and 1000
// gives "0%". The sign is written separately because integer division would lose it below one
// percent: 995 gives v = -5, whole 0 and tenth 5, hence "-0.5%".
std::string LevelBonus(int32_t value) {
    const int32_t v = value - 1000;
    const int32_t whole = std::abs(v) / 10, tenth = std::abs(v) % 10;
    std::string text = (v < 0 ? "-" : "") + std::to_string(whole);
    if (tenth) text += "." + std::to_string(tenth);
    return text + "%";
}
}  // namespace RuneTexts

// ---------------------------------------------------------------- node detail

void UIRuneDetailPopupForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataRune = ImproveManager<DataRune>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    if (auto* go = b->FindGameObject("rune_cell")) runeCell = go->GetComponent<UIRuneCell>();
    nameText = b->FindTextMeshProUGUI("name_text");
    runeDesc = b->FindTextMeshProUGUI("rune_desc");
    goInBtnText = b->FindTextMeshProUGUI("go_in_btn_text");
    enhanceBtn = b->FindButton("enhance_btn");
    closeBtn = b->FindButton("close_btn");
    if (enhanceBtn) {
        if (auto* t = enhanceBtn->transform()->Find("go_in_btn/red_bottle")) enhanceRedBottle = t->gameObject();
        // One level costs one red bottle.
        if (auto* t = enhanceBtn->transform()->Find("go_in_btn/red_bottle/cost"))
            ScreenUI::SetText(t->gameObject()->GetComponent<Engine::Text>(), "1");
        // The object is kept for showing and hiding, its text component for the localized label
        // set in OnOpen.
        if (auto* t = enhanceBtn->transform()->Find("go_in_btn/max_text")) {
            enhanceMaxText = t->gameObject();
            maxText = enhanceMaxText->GetComponent<Engine::Text>();
        }
    }
}

void UIRuneDetailPopupForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    auto* boxed = dynamic_cast<GameFramework::VarInt32*>(userData);
    // Opened without a boxed id, the form falls back to node 0; if that node does not exist,
    // RefreshUI logs an error and hides the upgrade button.
    runeTreeId = boxed ? boxed->Value() : 0;
    // Passing false keeps the embedded cell from opening this same popup again.
    if (runeCell) runeCell->ConfigureCell(runeTreeId, false);
    const RuneTreeData* tree = dataRune ? dataRune->GetRuneTreeData(runeTreeId) : nullptr;
    if (const RuneData* rune = tree ? dataRune->GetRuneData(tree->Type()) : nullptr)
        ScreenUI::SetText(nameText, rune->multilingualName());
    ScreenUI::SetText(goInBtnText, ScreenUI::Word("UIRuneDetailPopupForm_Image_Text"));
    ScreenUI::SetText(maxText, ScreenUI::Word("UIRuneDetailPopupForm_go_in_btn_max_text"));
    ScreenUI::OnClick(enhanceBtn, [this] { OnEnhanceBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    RefreshUI();
}

void UIRuneDetailPopupForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (auto* b : {enhanceBtn, defaultCloseBtn, closeBtn}) ScreenUI::ClearClicks(b);
}

// Handles the node's states in turn: unknown hides the button and logs, locked hides it and shows
// a bonus of 0%, and an unlocked node shows its current bonus with either the price or the
// full-level label.
void UIRuneDetailPopupForm::RefreshUI() {
    if (runeCell) runeCell->RefreshUI();
    const RuneTreeNode* node = dataPlayer ? dataPlayer->userData.RuneTreeNodes.Find(runeTreeId) : nullptr;
    const RuneTreeData* tree = dataRune ? dataRune->GetRuneTreeData(runeTreeId) : nullptr;
    const RuneData* rune = tree ? dataRune->GetRuneData(tree->Type()) : nullptr;
    if (!node || !rune) {
        Engine::Debug::LogError(Format("UIRuneDetailPopupForm: rune node {0} is unknown.", runeTreeId));
        ScreenUI::Show(enhanceBtn, false);
        return;
    }
    if (node->runeTreeNodeState == RuneTreeNodeState::Lock) {
        ScreenUI::Show(enhanceBtn, false);
        ScreenUI::SetText(runeDesc, DecimalText::SafeFormat(rune->multilingualDesc(), {"0%"}));
        return;
    }
    const auto& values = rune->Value();
    std::string bonus = "0%";
    // currentNum counts bought levels from 1 while values is indexed from 0. With values {1020,
    // 1050} and 2 levels bought, entry 1 is 1050 and the text is "5%". No level, or a number past
    // the table, leaves "0%".
    if (node->currentNum >= 1 && node->currentNum <= static_cast<int32_t>(values.size()))
        bonus = RuneTexts::LevelBonus(values[static_cast<size_t>(node->currentNum - 1)]);
    ScreenUI::SetText(runeDesc, DecimalText::SafeFormat(rune->multilingualDesc(), {bonus}));
    ScreenUI::Show(enhanceBtn, true);
    SetButtonOn(enhanceBtn, false);
    const bool filled = node->runeTreeNodeState == RuneTreeNodeState::Filled;
    ScreenUI::Show(enhanceRedBottle, !filled);
    ScreenUI::Show(enhanceMaxText, filled);
    // Pressable only if a level is left to buy and at least one red bottle is held, the same
    // conditions OnEnhanceBtnClick checks again.
    SetButtonOn(enhanceBtn, !filled && dataPlayer->userData.redBottle > 0);
}

// Nothing is saved or announced unless EnhanceRune succeeds; a refusal there leaves only the tap
// sound.
void UIRuneDetailPopupForm::OnEnhanceBtnClick() {
    if (!dataPlayer || !dataRune) return;
    const RuneTreeNode* node = dataPlayer->userData.RuneTreeNodes.Find(runeTreeId);
    if (!node || node->runeTreeNodeState != RuneTreeNodeState::NotFull || dataPlayer->userData.redBottle < 1) return;
    PlayImproveSound(EnumSound::Tap);
    if (!ImproveRules::EnhanceRune(*dataPlayer, *dataRune, runeTreeId)) return;
    // Reads the balance after EnhanceRune, so the event carries the current number of bottles.
    GameEntry::Event()->Fire(this, RefreshRedBottleEventArgs::Create(dataPlayer->userData.redBottle));
    dataPlayer->SaveData();
    RefreshUI();
    // Reaches the cells of this node and of the nodes depending on it, which redraw from the
    // already updated profile.
    GameEntry::Event()->Fire(this, RefreshRuneCellEventArgs::Create(runeTreeId));
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogBtnDesign(Format("RuneLvup-{0}", runeTreeId));
}

void UIRuneDetailPopupForm::OnCloseBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    Close();
}

// ---------------------------------------------------------------- reset

void UIRuneResetForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    resetBtn = b->FindButton("reset_btn");
    closeBtn = b->FindButton("close_btn");
    title = b->FindTextMeshProUGUI("title");
    desc = b->FindTextMeshProUGUI("desc");
    goInBtnText = b->FindTextMeshProUGUI("go_in_btn_text");
    priceText = b->FindTextMeshProUGUI("gem_num");
}

void UIRuneResetForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(resetBtn, [this] { OnResetBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::SetText(title, ScreenUI::Word("UIRuneResetForm_popup_bg_title"));
    ScreenUI::SetText(desc, ScreenUI::Word("UIRuneResetForm_popup_bg_desc"));
    ScreenUI::SetText(goInBtnText, ScreenUI::Word("UIRuneResetForm_go_in_btn_text"));
    ScreenUI::SetText(priceText, std::to_string(ImproveRules::RuneResetPrice));
    // The colour is chosen once per opening: white when the gems cover the price, red when they
    // fall short. Having exactly the price is enough.
    if (priceText && dataPlayer)
        priceText->color = dataPlayer->userData.gem >= ImproveRules::RuneResetPrice ? Engine::Color::white()
                                                                                    : Engine::Color{1, 0, 0, 1};
}

void UIRuneResetForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (auto* b : {defaultCloseBtn, resetBtn, closeBtn}) ScreenUI::ClearClicks(b);
}

// With too few gems the tap does nothing, not even a sound, and the form stays open.
void UIRuneResetForm::OnResetBtnClick() {
    if (!dataPlayer || dataPlayer->userData.gem < ImproveRules::RuneResetPrice) return;
    PlayImproveSound(EnumSound::Tap);
    // A negative amount takes the gems away. Payment and reset both happen before the single save,
    // so they are stored together, and the tree is told to redraw only after that.
    dataPlayer->AddGem(-ImproveRules::RuneResetPrice, "Rune", "Reset", true, false);
    dataPlayer->ResetRuneTree();
    dataPlayer->SaveData();
    GameEntry::Event()->Fire(this, RefreshRuneTreeEventArgs::Create());
    Close();
}

void UIRuneResetForm::OnCloseBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    Close();
}

// ---------------------------------------------------------------- summed effects

void UIRuneTotalBoostsForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    ScreenUI::SetText(title, ScreenUI::Word("UIRuneTotalBoostsForm_popup_bg_title"));
    // Lines from an earlier opening are removed first, otherwise they would appear twice.
    ClearLines();
    auto* dataRune = ImproveManager<DataRune>();
    if (dataPlayer && dataRune) {
        for (const auto& [runeId, effect] : dataPlayer->GetAllRunesEffect()) {
            const auto& skip = DataRune::NoValueRune;
            if (std::find(skip.begin(), skip.end(), static_cast<EnumRune>(runeId)) != skip.end()) continue;
            const RuneData* rune = dataRune->GetRuneData(runeId);
            if (!rune) continue;
            // The pair stored for a rune is turned into one whole-number percentage, held as a
            // BigInteger and shortened for display before it goes into the rune's description.
            BigInteger percent = DecimalText::BoostPercent(effect.first, effect.second);
            AddLine(DecimalText::SafeFormat(rune->multilingualDesc(),
                                            {IntStringUtility::BigIntegerToString02(percent) + "%"}));
        }
    }
    // Stands outside the data check, so the popup can be closed even when there was nothing to
    // list.
    BindClose();
}

}  // namespace Quillo
