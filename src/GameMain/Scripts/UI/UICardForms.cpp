/*
 * Runs the card popups: the detail view with its upgrade button, the timed reveal of a draw, the
 * draw chances by level, and the list of summed boosts. Each form finds its widgets in OnInit,
 * fills them and binds clicks when it opens, and unbinds them in OnClose, so reopening does not
 * stack handlers. An upgrade changes the player's data directly and then fires a refresh event
 * that the card cells listen to. The draw result only plays back the entries it was given. The
 * boosts form shares its line handling through a base class, whose derived OnOpen clears, adds
 * lines and then calls BindClose.
 */
#include "GameMain/Scripts/UI/UICardForms.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Debug.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/LayoutGroup.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UICardCell.h"
#include "GameMain/Scripts/Utility/DecimalText.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

using GameFramework::Text::Format;

namespace {

// Takes six hex digits without a leading sign and returns an opaque color. For "ff8000" the shifts
// give 255, 128 and 0, so red is 1, green about 0.502 and blue 0. Text that does not start as a
// hex number parses as 0 and gives black.
Engine::Color HexColor(const std::string& rrggbb) {
    unsigned long v = std::strtoul(rrggbb.c_str(), nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, 1};
}

// The result points into the optional that was passed in, so that object must outlive the pointer;
// a temporary would leave it dangling. Null means either no values at all or none of this type.
const BigInteger* ValueOf(const std::optional<DataCard::CardEffectValue>& values, int effectType) {
    if (!values) return nullptr;
    for (const auto& [type, v] : *values)
        if (type == effectType) return &v;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- card detail

void UICardDetailPopupForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataCard = ImproveManager<DataCard>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    if (auto* go = b->FindGameObject("card_cell")) cardCell = go->GetComponent<UICardCell>();
    nameText = b->FindTextMeshProUGUI("name_text");
    qualityText = b->FindTextMeshProUGUI("quality_text");
    cardDesc = b->FindTextMeshProUGUI("card_desc");
    cardEffectDesc = b->FindTextMeshProUGUI("card_effect_desc");
    upgradeBtnText = b->FindTextMeshProUGUI("upgrade_btn_text");
    upgradeBtn = b->FindButton("upgrade_btn");
    closeBtn = b->FindButton("close_btn");
}

void UICardDetailPopupForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // The cast also gives null for a missing argument or one of another type; the id is then 0,
    // and RefreshUI turns the upgrade button off if no such card is owned.
    auto* boxed = dynamic_cast<GameFramework::VarInt32*>(userData);
    cardId = boxed ? boxed->Value() : 0;
    ScreenUI::SetText(upgradeBtnText, ScreenUI::Word("UICardDetailPopupForm_upgrade_btn_Text"));
    if (dataPlayer) {
        bool* seen = dataPlayer->userData.hasLookedCardDetail.Find(cardId);
        // The look is recorded before the embedded cell is configured below, so that cell already
        // draws without its new mark. The event does the same for cells elsewhere, and it is fired
        // only on the first look.
        if (!seen || !*seen) {
            dataPlayer->userData.hasLookedCardDetail[cardId] = true;
            GameEntry::Event()->Fire(this, RefreshCardCellEventArgs::Create(cardId));
        }
    }
    if (cardCell) cardCell->ConfigureCell(cardId, false);
    if (const CardData* card = dataCard ? dataCard->GetCardData(cardId) : nullptr) {
        ScreenUI::SetText(nameText, ScreenUI::Word(card->Name()));
        ScreenUI::SetText(qualityText, ScreenUI::Word(ImproveText::QualityName(card->Rarity())));
        if (qualityText) qualityText->color = HexColor(DataCard::CardQualityColor(card->Rarity()));
        ScreenUI::SetText(cardDesc, ScreenUI::Word(card->Desc()));
    }
    ScreenUI::OnClick(upgradeBtn, [this] { OnUpgradeBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
    RefreshUI();
}

void UICardDetailPopupForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    ScreenUI::ClearClicks(upgradeBtn);
    ScreenUI::ClearClicks(defaultCloseBtn);
    ScreenUI::ClearClicks(closeBtn);
}

// The bracket holds the gain, not the next total: with current 10 and next 15 the numbers
// formatted are 10 and 15 - 10 = 5. A null next leaves the bracket out.
std::string UICardDetailPopupForm::EffectValueText(const BigInteger& current, const BigInteger* next) {
    if (next)
        return Format("+{0}%<color=#32ff00>(+{1}%)</color>", IntStringUtility::BigIntegerToString3(current),
                      IntStringUtility::BigIntegerToString3(*next - current));
    return Format("+{0}%", IntStringUtility::BigIntegerToString3(current));
}

void UICardDetailPopupForm::RefreshUI() {
    if (cardCell) cardCell->RefreshUI();
    const CardData* card = dataCard ? dataCard->GetCardData(cardId) : nullptr;
    const auto* entry = dataPlayer ? dataPlayer->userData.CollectedCards.Find(cardId) : nullptr;
    // A non-null card implies dataCard and a non-null entry implies dataPlayer, so the code below
    // this return uses both without testing them again.
    if (!card || !entry) {
        Engine::Debug::LogError(Format("UICardDetailPopupForm: card {0} is not owned.", cardId));
        ScreenUI::SetInteractable(upgradeBtn, false);
        return;
    }
    const int32_t level = entry->first;
    const bool upgradable = ImproveRules::CardUpgradable(dataPlayer->userData, *dataCard, cardId);
    auto cur = dataCard->GetCardEffectValue(cardId, level);
    std::optional<DataCard::CardEffectValue> next;
    // Next-level values are looked up only when the upgrade can be made now; otherwise next stays
    // empty and the text shows no gain. Both optionals are locals because ValueOf returns pointers
    // into them.
    if (upgradable) next = dataCard->GetCardEffectValue(cardId, level + 1);
    std::vector<std::string> values;
    for (int type : card->EffectType()) {
        // One text is pushed for each effect type, in the order of EffectType(), even if the level
        // has no value for it; such a type shows zero. Skipping it would shift the later values to
        // the wrong places in the description.
        const BigInteger* c = ValueOf(cur, type);
        BigInteger zero = 0;
        values.push_back(EffectValueText(c ? *c : zero, upgradable ? ValueOf(next, type) : nullptr));
    }
    std::string format = ScreenUI::Word(card->EffectDesc());
    // The description marks line breaks with a bar, so "a|b" becomes two lines. This is done on a
    // local copy, before the values are put in.
    std::replace(format.begin(), format.end(), '|', '\n');
    ScreenUI::SetText(cardEffectDesc, DecimalText::SafeFormat(format, values));
    SetButtonOn(upgradeBtn, upgradable);
}

void UICardDetailPopupForm::OnUpgradeBtnClick() {
    PlayImproveSound(EnumSound::lvup);
    if (!dataPlayer || !dataCard) return;
    // UpgradeCard makes its own decision, so a refusal leaves the screen and the other cells
    // alone. After a success the popup redraws itself first, and the event then reaches the list
    // cell of the same card.
    if (!ImproveRules::UpgradeCard(dataPlayer->userData, *dataCard, cardId)) return;
    RefreshUI();
    GameEntry::Event()->Fire(this, RefreshCardCellEventArgs::Create(cardId));
}

void UICardDetailPopupForm::OnCloseBtnClick() {
    Close();
}

// ---------------------------------------------------------------- draw result

void UICardGachaResultForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    cards = b->FindTransForm("cards");
    cellTemplate = b->FindGameObject("card_gacha_cell_template");
    closeBtn = b->FindButton("close_btn");
    closeHint = b->FindGameObject("close_hint");
    ScreenUI::Show(cellTemplate, false);
}

void UICardGachaResultForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    cardIndex = 0;
    closable = false;
    cardIdWithNewCheck.clear();
    // The entries are copied, so the delayed reveals read the form's own list. Without a matching
    // argument the list stays empty and the form goes straight to its closable state.
    if (auto* p = dynamic_cast<UICardGachaResultParam*>(userData)) cardIdWithNewCheck = p->Entries;
    ScreenUI::Show(closeHint, false);
    if (cards) {
        auto* rect = cards->gameObject()->GetComponent<Engine::RectTransform>();
        auto* grid = cards->gameObject()->GetComponent<Engine::GridLayoutGroup>();
        // Ten cards hang from the top edge and fill from the upper left; a single card sits in the
        // middle. Other counts keep the placement that rect and grid already have.
        if (cardIdWithNewCheck.size() == 10) {
            if (rect) {
                rect->SetPivot({0.5f, 1});
                rect->SetAnchoredPosition({0, 320});
            }
            if (grid) grid->childAlignment = Engine::TextAnchor::UpperLeft;
        } else if (cardIdWithNewCheck.size() == 1) {
            if (rect) {
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
            }
            if (grid) grid->childAlignment = Engine::TextAnchor::MiddleCenter;
        }
        // RevealedCount counts the children, so cells left from an earlier opening must be gone
        // before the first reveal.
        UIUtility::DestroyImmediateContent(cards);
    }
    float t = 0;
    // All waits start now, so t is the running sum of the steps before each card. For a plain, a
    // new and a plain card they end at 0, PlainStep and PlainStep + NewStep, and Finshed comes at
    // 2 * PlainStep + NewStep. The step is added after scheduling, so a special card delays what
    // follows it, not itself.
    for (const auto& entry : cardIdWithNewCheck) {
        const bool special = entry.isSSR || entry.isNew;
        Engine::Tweens::Wait(t)->SetOwner(this)->OnComplete([this, special] { Reveal(special); });
        t += special ? NewStep : PlainStep;
    }
    Engine::Tweens::Wait(t)->SetOwner(this)->OnComplete([this] { Finshed(); });
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UICardGachaResultForm));
}

// The flag only picks the sound. The card itself is the next one by cardIndex, so reveals must run
// in the order of the list.
void UICardGachaResultForm::Reveal(bool special) {
    if (special)
        InstantiateNewOrSsrCard();
    else
        InstantiateCard();
}

void UICardGachaResultForm::InstantiateCard() {
    PlayImproveSound(EnumSound::summon);
    SpawnNext();
}

void UICardGachaResultForm::InstantiateNewOrSsrCard() {
    PlayImproveSound(EnumSound::summon_new);
    SpawnNext();
}

void UICardGachaResultForm::SpawnNext() {
    if (cardIndex >= static_cast<int32_t>(cardIdWithNewCheck.size()) || !cellTemplate || !cards) return;
    // The index moves on before the cell is built, so a copy that has no UICardGachaCell still
    // uses up its entry and the later reveals stay in step.
    const CardDrawEntry entry = cardIdWithNewCheck[static_cast<size_t>(cardIndex)];
    ++cardIndex;
    auto* go = Engine::GameObject::Instantiate(cellTemplate, cards);
    // The template is hidden in OnInit, so its copy has to be switched on; ConfigureCell then
    // relies on the parts found in Awake.
    go->SetActive(true);
    if (auto* cell = go->GetComponent<UICardGachaCell>()) cell->ConfigureCell(entry.cardId, entry.isNew, entry.isSSR);
}

int UICardGachaResultForm::RevealedCount() const {
    return cards ? static_cast<int>(cards->childCount()) : 0;
}

void UICardGachaResultForm::Finshed() {
    closable = true;
    ScreenUI::Show(closeHint, true);
    // The close button gets its handler only here, so a press during the reveal does nothing.
    // Clearing first leaves exactly one handler.
    ScreenUI::ClearClicks(closeBtn);
    ScreenUI::OnClick(closeBtn, [this] { Close(); });
}

void UICardGachaResultForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    // Reveals still pending belong to this opening only.
    Engine::Tweens::KillAll(this);
    // At shutdown the world is already taking the objects down.
    if (cards && !isShutdown) UIUtility::DestroyImmediateContent(cards);
    ScreenUI::ClearClicks(closeBtn);
}

// ---------------------------------------------------------------- draw levels

void UICardGachaInfoForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataGacha = ImproveManager<DataGacha>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    defaultCloseBtn = b->FindButton("default_close_btn");
    title = b->FindTextMeshProUGUI("title");
    levelText = b->FindTextMeshProUGUI("level_text");
    lastLevelBtn = b->FindButton("last_level_btn");
    nextLevelBtn = b->FindButton("next_level_btn");
    // Index i must mean the same quality here, in the words of OnOpen and in the chances of
    // RefreshUI. For i = 2 that is "epic_probability", "epic_text", the epic word and Chance3.
    const char* names[4] = {"common", "rare", "epic", "legendary"};
    for (int i = 0; i < 4; ++i) {
        probability[i] = b->FindTextMeshProUGUI(std::string(names[i]) + "_probability");
        qualityLabel[i] = b->FindTextMeshProUGUI(std::string(names[i]) + "_text");
    }
    closeBtn = b->FindButton("close_btn");
}

void UICardGachaInfoForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    // Browsing starts at the player's own draw level and changes only currentLevel, never the
    // player's data.
    currentLevel = dataPlayer ? dataPlayer->userData.GachaLevel : 1;
    ScreenUI::SetText(title, ScreenUI::Word("UICardGachaInfoForm_title"));
    const char* words[4] = {"UICardGachaInfoForm_common_info_common_text", "UICardGachaInfoForm_rare_info_rare_text",
                            "UICardGachaInfoForm_epic_info_epic_text",
                            "UICardGachaInfoForm_legendary_info_legendary_text"};
    for (int i = 0; i < 4; ++i) ScreenUI::SetText(qualityLabel[i], ScreenUI::Word(words[i]));
    RefreshUI();
    ScreenUI::OnClick(lastLevelBtn, [this] { OnLastLevelBtnClick(); });
    ScreenUI::OnClick(nextLevelBtn, [this] { OnNextLevelBtnClick(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { OnCloseBtnClick(); });
    ScreenUI::OnClick(closeBtn, [this] { OnCloseBtnClick(); });
}

void UICardGachaInfoForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (auto* b : {lastLevelBtn, nextLevelBtn, defaultCloseBtn, closeBtn}) ScreenUI::ClearClicks(b);
}

void UICardGachaInfoForm::RefreshUI() {
    ScreenUI::SetText(levelText, DecimalText::SafeFormat(ScreenUI::Word("UICardGachaInfoForm_level"),
                                                         {std::to_string(currentLevel)}));
    ScreenUI::Show(lastLevelBtn, currentLevel > 1);
    ScreenUI::Show(nextLevelBtn, currentLevel < ImproveRules::MaxGachaLevel);
    const GachaData* row = dataGacha ? dataGacha->GetGachaData(currentLevel) : nullptr;
    if (!row) return;
    const float chances[4] = {row->Chance1(), row->Chance2(), row->Chance3(), row->Chance4()};
    for (int i = 0; i < 4; ++i) ScreenUI::SetText(probability[i], DecimalText::ChancePercent(chances[i]));
}

void UICardGachaInfoForm::OnLastLevelBtnClick() {
    // The arrow is hidden at the end of the range, but the handler tests it again, as does the one
    // for the next level. This keeps the steps within 1 to MaxGachaLevel, and a refused step makes
    // no sound.
    if (currentLevel <= 1) return;
    PlayImproveSound(EnumSound::Tap);
    --currentLevel;
    RefreshUI();
}

void UICardGachaInfoForm::OnNextLevelBtnClick() {
    if (currentLevel >= ImproveRules::MaxGachaLevel) return;
    PlayImproveSound(EnumSound::Tap);
    ++currentLevel;
    RefreshUI();
}

void UICardGachaInfoForm::OnCloseBtnClick() {
    PlayImproveSound(EnumSound::Tap);
    Close();
}

// ---------------------------------------------------------------- summed boosts

void UIBoostsListForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    auto* b = gameObject()->GetComponent<UIBehavior>();
    if (!b) return;
    title = b->FindTextMeshProUGUI("title");
    boostsLines = b->FindTransForm("boosts_lines");
    lineTemplate = b->FindGameObject("boosts_line_template");
    closeBtn = b->FindButton("close_btn");
    defaultCloseBtn = b->FindButton("default_close_btn");
    emptyText = b->FindGameObject("empty_text");
    ScreenUI::Show(lineTemplate, false);
}

void UIBoostsListForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    if (!isShutdown) ClearLines();
    ScreenUI::ClearClicks(closeBtn);
    ScreenUI::ClearClicks(defaultCloseBtn);
}

void UIBoostsListForm::AddLine(const std::string& text) {
    if (!lineTemplate || !boostsLines) return;
    auto* go = Engine::GameObject::Instantiate(lineTemplate, boostsLines);
    go->SetActive(true);
    // The label may sit on the line itself or on a child named "text". LineTexts searches the same
    // two places, so a change here belongs there too.
    auto* label = go->GetComponent<Engine::Text>();
    if (!label) {
        auto* t = go->transform()->Find("text");
        label = t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
    }
    ScreenUI::SetText(label, text);
}

std::vector<std::string> UIBoostsListForm::LineTexts() const {
    std::vector<std::string> out;
    if (!boostsLines) return out;
    // The texts are read back from the live lines in child order. A line without a label is
    // skipped, so the result can be shorter than the child count.
    for (int i = 0; i < static_cast<int>(boostsLines->childCount()); ++i) {
        auto* go = boostsLines->GetChild(i)->gameObject();
        auto* label = go->GetComponent<Engine::Text>();
        if (!label)
            if (auto* t = go->transform()->Find("text")) label = t->gameObject()->GetComponent<Engine::Text>();
        if (label) out.push_back(label->text());
    }
    return out;
}

void UIBoostsListForm::ClearLines() {
    if (boostsLines) UIUtility::DestroyImmediateContent(boostsLines);
}

void UIBoostsListForm::BindClose() {
    // The empty hint depends on the child count, so this has to run after the last AddLine. With
    // no list container the hint stays hidden as well.
    ScreenUI::Show(emptyText, boostsLines && boostsLines->childCount() == 0);
    ScreenUI::OnClick(closeBtn, [this] { Close(); });
    ScreenUI::OnClick(defaultCloseBtn, [this] { Close(); });
}

void UICardTotalBoostsForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    ScreenUI::SetText(title, ScreenUI::Word("UICardTotalBoostsForm_popup_bg1_title"));
    ClearLines();
    if (dataPlayer) {
        // The map is ordered by effect type.
        for (const auto& [type, effect] : dataPlayer->GetAllCardsEffect()) {
            BigInteger percent = DecimalText::BoostPercent(effect.first, effect.second);
            // The percent sign is joined to the value here, so the translated line receives number
            // and sign as one argument.
            std::string value = IntStringUtility::BigIntegerToString3(percent) + "%";
            AddLine(DecimalText::SafeFormat(ScreenUI::Word(ImproveText::EffectTypeName(type)), {value}));
        }
    }
    BindClose();
}

}  // namespace Quillo
