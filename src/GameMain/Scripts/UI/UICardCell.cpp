/*
 * Draws one card in two kinds of cell: an owned card that follows the player's data, and a drawn
 * card shown with a reveal. In both, Awake finds the parts by name and ConfigureCell fills them,
 * so Awake has to run first. The owned cell keeps its id and redraws through RefreshUI whenever a
 * refresh event names its card; the draw cell keeps no id and just starts its motion.
 */
#include "GameMain/Scripts/UI/UICardCell.h"

#include "Engine/Tween/Tween.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/UI/ScreenUI.h"

namespace Quillo {

namespace {
// A null sprite falls back to the named one, so a cell used again does not keep the frame of its
// previous card.
void SetCardSprite(Engine::Image* image, const Engine::Sprite* sprite, const std::string& fallback) {
    if (!image) return;
    if (sprite)
        image->SetSprite(sprite);
    else
        ScreenUI::SetSprite(image, "Card", fallback);
}
}  // namespace

void UICardCell::Awake() {
    FindParts(gameObject());
    if (auto* data = GameEntry::Data()) dataCard = data->GetData<DataCard>();
    bg = behavior->FindImage("bg");
    icon = behavior->FindImage("icon");
    cardLevel = behavior->FindTextMeshProUGUI("card_level");
    cardCollectSlider = behavior->FindSlider("card_collect_slider");
    upgradeFill = behavior->FindGameObject("upgrade_fill");
    cardCollectText = behavior->FindTextMeshProUGUI("card_collect_text");
    upgradeArrow = behavior->FindGameObject("upgrade_arrow");
    cardBtn = behavior->FindButton("card_btn");
    newText = behavior->FindTextMeshProUGUI("new_text");
}

void UICardCell::ConfigureCell(int32_t cardId, bool btnOnClick) {
    _cardId = cardId;
    const CardData* card = dataCard ? dataCard->GetCardData(cardId) : nullptr;
    if (card) {
        SetCardSprite(bg, DataCard::CardQualityBg(card->Rarity()), "kp_baikuang");
        ScreenUI::SetSprite(icon, "Card", card->Icon());
    }
    // The cell can be configured more than once, so the old click goes before a new one is added;
    // otherwise handlers would add up. The detail popup passes false, which leaves its embedded
    // cell unclickable.
    ScreenUI::SetInteractable(cardBtn, false);
    ScreenUI::ClearClicks(cardBtn);
    RefreshUI();
    if (btnOnClick) {
        ScreenUI::SetInteractable(cardBtn, true);
        ScreenUI::OnClick(cardBtn, [this] { OnCardBtnClick(); });
    }
    // OnDisable drops this subscription, so a cell that was disabled needs another ConfigureCell
    // to follow refresh events.
    SubscribeOnce(this, RefreshCardCellEventArgs::EventId,
                  GameFramework::EventHandler::Bind(this, &UICardCell::OnRefreshCardCell));
}

void UICardCell::RefreshUI() {
    if (!dataPlayer || !dataCard) return;
    const auto* entry = dataPlayer->userData.CollectedCards.Find(_cardId);
    if (!entry) return;
    const auto [level, copies] = *entry;
    ScreenUI::SetText(cardLevel, ImproveText::Level(level));
    bool upgradable = false;
    if (level < ImproveRules::MaxCardLevel) {
        // A missing next count gives n = 0, which avoids the division and keeps the upgrade mark
        // off. With n = 4, 3 copies set the bar to 0.75 and 4 copies set it to 1 and turn the mark
        // on; 6 copies pass 1.5 to the slider while the text gets 6 and 4.
        int32_t n = ImproveRules::CardNextCount(*dataCard, level).value_or(0);
        if (cardCollectSlider)
            cardCollectSlider->SetValue(n > 0 ? static_cast<float>(copies) / static_cast<float>(n) : 0);
        ScreenUI::SetText(cardCollectText, ImproveText::Ratio(copies, n));
        upgradable = n > 0 && copies >= n;
    } else {
        if (cardCollectSlider) cardCollectSlider->SetValue(0);
        ScreenUI::SetText(cardCollectText, ScreenUI::Word("UICardCell_cardMaxText"));
    }
    ScreenUI::Show(upgradeFill, upgradable);
    ScreenUI::Show(upgradeArrow, upgradable);
    // A card without an entry counts as not looked at. Opening its detail popup stores true and
    // fires the event that brings this cell back here.
    const bool* seen = dataPlayer->userData.hasLookedCardDetail.Find(_cardId);
    ScreenUI::Show(newText, !seen || !*seen);
    ScreenUI::SetText(newText, ScreenUI::Word("UICardCell_new_text"));
}

void UICardCell::OnRefreshCardCell(void*, RefreshCardCellEventArgs& e) {
    if (e.CardId() == _cardId) RefreshUI();
}

void UICardCell::OnDisable() {
    DropSubscriptions();
}

void UICardCell::OnCardBtnClick() {
    // A form takes its argument as an IReference, so the id is boxed;
    // UICardDetailPopupForm::OnOpen casts it back to VarInt32, and both ends must agree on that
    // type.
    auto* boxed = GameFramework::ReferencePool::Acquire<GameFramework::VarInt32>();
    boxed->SetValue(_cardId);
    ScreenUI::OpenForm(EnumUIForm::UICardDetailPopupForm, boxed);
}

void UICardGachaCell::Awake() {
    FindParts(gameObject());
    if (auto* data = GameEntry::Data()) dataCard = data->GetData<DataCard>();
    bgLight = behavior->FindImage("bg_light");
    bg = behavior->FindImage("bg");
    icon = behavior->FindImage("icon");
    cardLevel = behavior->FindTextMeshProUGUI("card_level");
    newText = behavior->FindTextMeshProUGUI("new_text");
    content = behavior->FindTransForm("content");
    burst = behavior->FindTransForm("burst");
}

void UICardGachaCell::ConfigureCell(int32_t cardId, bool isNew, bool isSSR) {
    const CardData* card = dataCard ? dataCard->GetCardData(cardId) : nullptr;
    if (card) {
        SetCardSprite(bgLight, DataCard::CardQualityBgLight(card->Rarity()), "kp_huangkuang_bian");
        SetCardSprite(bg, DataCard::CardQualityBg(card->Rarity()), "kp_baikuang");
        ScreenUI::SetSprite(icon, "Card", card->Icon());
    }
    ScreenUI::Show(newText, isNew);
    ScreenUI::SetText(newText, ScreenUI::Word("UICardGachaCell_content_new_text"));
    const auto* entry = dataPlayer ? dataPlayer->userData.CollectedCards.Find(cardId) : nullptr;
    ScreenUI::SetText(cardLevel, ImproveText::Level(entry ? entry->first : 1));
    // A new card also takes the burst, so a first copy never passes unnoticed.
    isSSRParam = isSSR || isNew ? 2 : 1;
    PlayReveal();
}

void UICardGachaCell::PlayReveal() {
    ScreenUI::Show(bgLight, isSSRParam == 2);
    // A flip: the card turns in from its edge.
    PlayRevealMotion(this, content, burst, isSSRParam == 2, {0.05f, 1, 1});
}

void UICardGachaCell::OnDestroy() {
    // The result form can destroy its cells during a reveal, so tweens owned by the cell end with
    // it.
    Engine::Tweens::KillAll(this);
}

}  // namespace Quillo
