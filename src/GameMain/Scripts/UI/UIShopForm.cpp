/*
 * Runs the shop page. OnInit finds the parts and binds the banner, and OnOpen subscribes to the
 * events and fills the cells. From then on events drive the page: another tab closes it, a new
 * date or a changed ticket count redraws the gem panel, and ticket animation events step the
 * counter.
 */
#include "GameMain/Scripts/UI/UIShopForm.h"

#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIShopCoinCell.h"
#include "GameMain/Scripts/UI/UIShopGemGift.h"
#include "GameMain/Scripts/UI/UIShopItemCell.h"

namespace Quillo {

namespace {
// Paired by index with kCoinCells: OnInit stores the cell named kCoinCells[i] in coinCells[i], and
// OnOpen gives that cell kCoinOffers[i]. Index 1 joins Gold300 to UIShopCoinCell300, so the two
// arrays must be reordered together.
constexpr EnumShop kCoinOffers[3] = {EnumShop::Gold50, EnumShop::Gold300, EnumShop::Gold1800};
constexpr const char* kCoinCells[3] = {"UIShopCoinCell50", "UIShopCoinCell300", "UIShopCoinCell1800"};
}  // namespace

void UIShopForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    if (uiBehavior) {
        adaptTrans = uiBehavior->FindTransForm("adapt");
        adTicketObj = uiBehavior->FindGameObject("skipAdTicket");
        adTicketAnimObj = uiBehavior->FindGameObject("skipAdTicketAnim");
        adTicketTxt = uiBehavior->FindTextMeshProUGUI("ticketCount");
        adTicketAnimText = uiBehavior->FindTextMeshProUGUI("ticketAnimCount");
        ad_not_ready_text = uiBehavior->FindTextMeshProUGUI("ad_not_ready_text");
        for (int i = 0; i < 3; ++i) coinCells[i] = uiBehavior->Find<UIShopCoinCell>(kCoinCells[i]);
        shopGemGift = uiBehavior->Find<UIShopGemGift>("UIShopGemGift");
    }
    // The banner declared inside this condition is a local transform that hides the member of the
    // same name; the member is bound further down, once adNotReadyInfo is set.
    if (adaptTrans)
        if (auto* banner = adaptTrans->Find("ad_not_ready_info")) adNotReadyInfo = banner->gameObject();
    CheckAdaptScale(adaptTrans);
    uIShopItemCells = gameObject()->GetComponentsInChildren<UIShopItemCell>(true);
    if (!uIShopItemCells.empty()) uIShopItemCells.front()->ConfigureCell(EnumShop::AdTicket1);
    dataPlayer = GameEntry::Data()->GetData<DataPlayer>();
    banner.Bind(adNotReadyInfo, gameObject());
}

void UIShopForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    ApplyAdapt(adaptTrans);
    ScreenUI::SetText(ad_not_ready_text, ScreenUI::Word("UIShopForm_ad_not_ready_info_ad_not_ready_text"));
    // Each opening starts from the plain counter with the animated one hidden, whatever state an
    // earlier ticket flight left them in.
    ScreenUI::Show(adTicketObj, true);
    ScreenUI::Show(adTicketAnimObj, false);

    using GameFramework::EventHandler;
    Subscribe(MainFormTogglesEventArgs::EventId, EventHandler::Bind(this, &UIShopForm::OnMainFormToggleValueChanged));
    Subscribe(DateChangedEventArgs::EventId, EventHandler::Bind(this, &UIShopForm::OnEnterNextDay));
    Subscribe(AdTicketUIChangeEventArgs::EventId, EventHandler::Bind(this, &UIShopForm::PlayTicketFlyAnim));
    Subscribe(PlayerTicketSkipAdChangeEventArgs::EventId,
              EventHandler::Bind(this, &UIShopForm::OnPlayerTicketSkipAdChange));

    // The coin amounts depend on the player's progress, which can change between two openings, so
    // the cells are configured here and not in OnInit.
    for (int i = 0; i < 3; ++i)
        if (coinCells[i]) coinCells[i]->ConfigureCell(kCoinOffers[i]);
    if (!uIShopItemCells.empty()) uIShopItemCells.front()->ConfigureCell(EnumShop::AdTicket1);
    ScreenUI::Show(shopGemGift, true);
    GameEntry::Event()->Fire(this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Shop, "Shop", "", ""));
    RefreshUI();
    // Fired last, so that a listener finds the cells configured and the ticket count drawn.
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIShopForm));
}

void UIShopForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    banner.Reset();
    ScreenUI::Show(adNotReadyInfo, false);
}

// Also hides the banner, so a ticket change that arrives while the message is showing takes it
// down.
void UIShopForm::RefreshUI() {
    banner.Reset();
    ScreenUI::Show(adNotReadyInfo, false);
    if (dataPlayer) ScreenUI::SetText(adTicketTxt, std::to_string(dataPlayer->GetSkipAdTicketCount()));
}

void UIShopForm::DisplayAdNotReadyMessage(bool isReady) {
    banner.DisplayAdNotReadyMessage(isReady);
}

void UIShopForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    if (e.ToggleType() != MainFormToggleType::Shop) Close();
}

void UIShopForm::OnEnterNextDay(void*, DateChangedEventArgs&) {
    // The panel's remaining grants are counted per day, so a new date changes its label and button
    // without a click.
    if (shopGemGift) shopGemGift->RefreshUI();
}

void UIShopForm::OnPlayerTicketSkipAdChange(void*, PlayerTicketSkipAdChangeEventArgs&) {
    RefreshUI();
    // The ticket count also decides whether the gem panel shows the ticket icon or the video icon.
    if (shopGemGift) shopGemGift->RefreshUI();
}

void UIShopForm::PlayTicketFlyAnim(void*, AdTicketUIChangeEventArgs& e) {
    // The first event writes the old count and the later ones the count they carry: going from 3
    // to 4, the first writes "3" and the next "4". An event that is both first and last writes the
    // old count.
    ScreenUI::CounterStep(adTicketObj, adTicketAnimObj, adTicketAnimText, e.IsFirst(), e.IsLast(),
                          std::to_string(e.IsFirst() ? e.FromTicketCount() : e.ToTicketCount()));
}

}  // namespace Quillo
