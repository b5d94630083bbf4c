/*
 * Runs a screen with three tabbed pages, for cards, skills and runes, over the player's saved
 * data. OnInit looks up the widgets and leaves the pages off; OnOpen attaches the toggle listeners
 * and switches on the page last used, whose listener then builds its contents. Switching a page
 * off, or closing the form, undoes that build and its click handlers. A draw checks the price,
 * changes the player's data, opens a result form and saves; when that result form reports itself
 * open, the visible page is repainted from the data. The pages, the remembered toggle and the flag
 * for a running video are shared by these paths.
 */
#include "GameMain/Scripts/UI/UIImproveForm.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Debug.h"
#include "Engine/UI/RectTransform.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/Card/DataCard.h"
#include "GameMain/Scripts/Data/Gacha/DataGacha.h"
#include "GameMain/Scripts/Data/Improve/ImproveRules.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/Data/Shop/DataShop.h"
#include "GameMain/Scripts/Data/Skill/DataSkill.h"
#include "GameMain/Scripts/Managers/DravoParloomSDK.h"
#include "GameMain/Scripts/Managers/GameAnalyticsManager.h"
#include "GameMain/Scripts/UI/ImproveCellBase.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/UI/UICardCell.h"
#include "GameMain/Scripts/UI/UIRuneCell.h"
#include "GameMain/Scripts/UI/UISkillCell.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"
#include "GameMain/Scripts/Utility/RandomUtility.h"
#include "GameMain/Scripts/Utility/UIUtility.h"

namespace Quillo {

using GameFramework::EventHandler;
using GameFramework::Text::Format;
using namespace ImproveRules;

namespace {
// Indices into pages and the three name tables below, which must keep the same order.
constexpr int Cards = 0, Skills = 1, Runes = 2;
const char* const kRoots[3] = {"cards_info", "skills_info", "runes_info"};
const char* const kToggles[3] = {"cards", "skills", "runes"};
const char* const kCaptionWords[3] = {"UIImproveForm_cards_select_img_cards_text",
                                      "UIImproveForm_skills_select_img_skills_text",
                                      "UIImproveForm_runes_select_img_runes_text"};

// Accepts a null component and returns null for a missing path, so lookups can be chained without
// a check at each step.
Engine::Text* TextAt(Engine::Component* c, const std::string& path) {
    if (!c) return nullptr;
    auto* t = c->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
}

// Does nothing when the analytics manager does not exist, so a draw never depends on it.
void LogDesign(const std::string& name) {
    if (auto* a = ::GameAnalyticsManager::Instance) a->LogBtnDesign(name);
}
}  // namespace

// Scroll offset that brings a row into view, counted up from the last row and kept within 0 and
// maxY. With last row 20, pitch 100 and maxY 1500, row 18 gives 200, row 20 gives 0, and row 0
// gives 2000, cut to 1500.
int32_t UIImproveForm::RuneScrollY(int32_t rowIdx, int32_t lastRow, int32_t maxY, int32_t pitch) {
    return std::max(0, std::min((lastRow - rowIdx) * pitch, maxY));
}

// The path is relative to the page's root, which lets pages reuse child names such as
// single_gacha_btn. The index must be 0 to 2; a missing root or child gives null.
Engine::GameObject* UIImproveForm::SubPageChild(int index, const std::string& path) const {
    if (!pages[index].root) return nullptr;
    auto* t = pages[index].root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Lookups happen once here, and a widget that is not found stays null. The last lines put the
// toggles and pages in the off state that OnOpen expects.
void UIImproveForm::OnInit(GameFramework::IReference* userData) {
    UGuiFormEx::OnInit(userData);
    dataPlayer = ImproveManager<DataPlayer>();
    dataGacha = ImproveManager<DataGacha>();
    dataCard = ImproveManager<DataCard>();
    dataSkill = ImproveManager<DataSkill>();
    dataRune = ImproveManager<DataRune>();
    dataShop = ImproveManager<DataShop>();
    uiBehavior = gameObject()->GetComponent<UIBehavior>();
    // Without the behaviour component no widget can be found, so the pointers keep their initial
    // values.
    if (!uiBehavior) return;
    for (int i = 0; i < 3; ++i) {
        SubPage& p = pages[i];
        p.root = uiBehavior->FindGameObject(kRoots[i]);
        p.toggle = uiBehavior->FindToggle(kToggles[i]);
        const std::string n = kToggles[i];
        p.selectImg = uiBehavior->FindGameObject(n + "_select_img");
        p.selectText = uiBehavior->FindTextMeshProUGUI(n + "_text");
        p.bgText = TextAt(p.toggle, "Background/" + n + "_bg_text");
        if (p.toggle) {
            if (auto* t = p.toggle->transform()->Find("Background/red_point")) p.redPoint = t->gameObject();
            if (auto* t = p.toggle->transform()->Find("unlock_mask")) p.unlockMask = t->gameObject();
            p.lockText = TextAt(p.toggle, "unlock_mask/lock_timeline");
        }
    }
    if (auto* g = uiBehavior->FindGameObject("improve_toggles")) toggleGroup = g->GetComponent<Engine::ToggleGroup>();
    adNotReadyInfo = uiBehavior->FindGameObject("ad_not_ready_info");
    banner.Bind(adNotReadyInfo, gameObject());
    adTicketIcon = uiBehavior->FindGameObject("adTicket_icon");
    adIcon = uiBehavior->FindGameObject("ad_icon");
    adapt = uiBehavior->FindTransForm("adapt");
    CheckAdaptScale(adapt);

    auto button = [this](int page, const std::string& path) {
        auto* go = SubPageChild(page, path);
        return go ? go->GetComponent<Engine::Button>() : nullptr;
    };
    // Collects one draw button with its two labels, which are found under the button itself. A
    // null price name marks a draw without a price label, as for the video draw.
    auto draw = [&](int page, const std::string& path, const char* caption, const char* price) {
        DrawButton d;
        d.button = button(page, path);
        d.caption = TextAt(d.button, std::string("go_in_btn/") + caption);
        d.price = price ? TextAt(d.button, std::string("go_in_btn/") + price) : nullptr;
        return d;
    };
    if (auto* go = SubPageChild(Cards, "owned_cards/Viewport/Content")) ownedCardsContent = go->transform();
    cardCellTemplate = uiBehavior->FindGameObject("owned_card_cell_template");
    noCardsText = SubPageChild(Cards, "no_cards_text");
    noSkillsText = SubPageChild(Skills, "no_skills_text");
    cardSingle = draw(Cards, "single_gacha_btn", "single_gacha_text", "gem_num");
    cardTen = draw(Cards, "ten_gacha_btn", "ten_gacha_text", "gem_num");
    cardAd = draw(Cards, "ad_gacha_btn", "ad_gacha_text", nullptr);
    adNumText = TextAt(cardAd.button, "go_in_btn/ad_num_text");
    cardTotalBoostsBtn = button(Cards, "total_boosts_btn");
    gachaInfoBtn = button(Cards, "gacha_info_btn");
    gachaLevelText = TextAt(gachaInfoBtn, "gacha_level_img/gacha_level_text");
    if (gachaInfoBtn)
        if (auto* t = gachaInfoBtn->transform()->Find("gacha_slider")) {
            gachaSlider = t->gameObject()->GetComponent<Engine::Slider>();
            gachaProgress = TextAt(gachaSlider, "gacha_progress");
        }

    for (int i = 0; i < 3; ++i) {
        equippedSkills[i] = button(Skills, "equipped_skills/equipped_skill" + std::to_string(i + 1));
        if (!equippedSkills[i]) continue;
        if (auto* t = equippedSkills[i]->transform()->Find("icon"))
            equippedSkillIcons[i] = t->gameObject()->GetComponent<Engine::Image>();
        if (auto* t = equippedSkills[i]->transform()->Find("unlock_mask")) equippedSkillMasks[i] = t->gameObject();
        equippedSkillLockTexts[i] = TextAt(equippedSkills[i], "unlock_mask/lock_timeline");
    }
    if (auto* go = SubPageChild(Skills, "left_bottles/bottle_num")) blueBottleNum = go->GetComponent<Engine::Text>();
    if (auto* go = SubPageChild(Skills, "collected_skills")) collectedSkills = go->transform();
    skillCellTemplate = uiBehavior->FindGameObject("collected_skill_cell_template");
    skillSingle = draw(Skills, "single_gacha_btn", "single_gacha_text", "blue_bottle_num");
    skillTen = draw(Skills, "ten_gacha_btn", "ten_gacha_text", "blue_bottle_num");

    if (auto* go = SubPageChild(Runes, "runes_tree/Viewport/Content")) runesTreeContent = go->transform();
    if (runesTreeContent)
        if (auto* t = runesTreeContent->Find("runes_nodes")) runesNodes = t;
    runeTotalBoostsBtn = button(Runes, "total_boosts_btn");
    runeResetBtn = button(Runes, "reset_btn");
    if (auto* go = SubPageChild(Runes, "left_red_bottle/red_bottle/red_bottle_num"))
        redBottleNum = go->GetComponent<Engine::Text>();

    // The templates stay hidden and are only copied; each copy is switched on by the code that
    // builds the cells.
    ScreenUI::Show(cardCellTemplate, false);
    ScreenUI::Show(skillCellTemplate, false);
    for (auto& p : pages) {
        ScreenUI::Show(p.root, false);
        ScreenUI::Show(p.selectImg, false);
    }
    // The group must allow "nothing selected" before the toggles are cleared, otherwise it would
    // hold one of them on.
    if (toggleGroup) toggleGroup->allowSwitchOff = true;
    for (auto& p : pages) ScreenUI::SetIsOn(p.toggle, false);
}

// The order matters: listeners go on before the default toggle is switched on, because that change
// is what loads the first page.
void UIImproveForm::OnOpen(GameFramework::IReference* userData) {
    UGuiFormEx::OnOpen(userData);
    ApplyAdapt(adapt);
    // A video asked for on an earlier opening can no longer block the free draw.
    isWatchingAd = false;
    Subscribe(MainFormTogglesEventArgs::EventId,
              EventHandler::Bind(this, &UIImproveForm::OnMainFormToggleValueChanged));
    Subscribe(RefreshRedBottleEventArgs::EventId, EventHandler::Bind(this, &UIImproveForm::OnRefreshRedBottle));
    Subscribe(UIFormOpenedEventArgs::EventId, EventHandler::Bind(this, &UIImproveForm::OnUIFormOpened));
    // The index is captured by value, so each toggle reports its own page. OnClose removes these
    // listeners, which keeps a later opening from loading a page twice.
    for (int i = 0; i < 3; ++i)
        ScreenUI::OnValueChanged(pages[i].toggle, [this, i](bool on) { OnSubPageToggle(i, on); });
    const RedPointTypeEnum dots[3] = {RedPointTypeEnum::ImproveFormCard, RedPointTypeEnum::ImproveFormSkill,
                                      RedPointTypeEnum::ImproveFormRune};
    for (int i = 0; i < 3; ++i) {
        ScreenUI::Show(pages[i].redPoint, dataPlayer && dataPlayer->CheckRedPoint(dots[i]));
        ScreenUI::SetText(pages[i].bgText, ScreenUI::Word(kCaptionWords[i]));
        ScreenUI::SetText(pages[i].selectText, ScreenUI::Word(kCaptionWords[i]));
    }
    ScreenUI::SetText(pages[Skills].lockText, ScreenUI::Word("UIImproveForm_skills_unlock_mask_lock_timeline"));
    ScreenUI::SetText(pages[Runes].lockText, ScreenUI::Word("UIImproveForm_runes_unlock_mask_lock_timeline"));
    // The first opening starts on the cards page; later ones return to the page stored by
    // OnSubPageToggle.
    if (!defaultToggle) defaultToggle = pages[Cards].toggle;
    ScreenUI::SetIsOn(defaultToggle, true);
    // From here on one page must stay selected: tapping the active tab can no longer turn it off.
    // This has to follow the selection above.
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
    ScreenUI::Show(adNotReadyInfo, false);
    RefreshUI();
    // While the summon step of the tutorial is due, the finger points at the ten-draw button. A
    // successful card draw finishes the step and hides it.
    if (dataPlayer && dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonCard) && cardTen.button) {
        Engine::Vector3 w = cardTen.button->transform()->position();
        GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(cardTen.button->gameObject(), w.x, w.y));
    }
    // This form listens for the same event, but its handler reacts just to the two result forms,
    // so its own announcement causes no refresh.
    GameEntry::Event()->Fire(this, UIFormOpenedEventArgs::Create(EnumUIForm::UIImproveForm));
}

// The pages are cleared by hand, since the toggle listeners that would normally do it are removed
// first. Turning the toggles off further down therefore runs no page code and clears nothing
// twice.
void UIImproveForm::OnClose(bool isShutdown, GameFramework::IReference* userData) {
    UGuiFormEx::OnClose(isShutdown, userData);
    for (auto& p : pages)
        if (p.toggle) p.toggle->onValueChanged.RemoveAllListeners();
    // At shutdown the world is already taking the cells down.
    shuttingDown = isShutdown;
    ClearCardsUI();
    ClearSkillsUI();
    ClearRunesUI();
    shuttingDown = false;
    banner.Reset();
    // Relaxed again before the toggles go off, so the next OnOpen finds none selected and its
    // change to "on" is a real one.
    if (toggleGroup) toggleGroup->allowSwitchOff = true;
    for (int i = 0; i < 3; ++i) {
        ScreenUI::SetIsOn(pages[i].toggle, false);
        ScreenUI::Show(pages[i].root, false);
        ScreenUI::Show(pages[i].selectImg, false);
    }
}

// Applies the feature locks: a locked page's toggle cannot be used and shows its mask. The cards
// page has no lock.
void UIImproveForm::RefreshUI() {
    if (!dataPlayer) return;
    const bool skills = dataPlayer->CheckFunctionUnlocked(EnumFunction::Skill_Unlock);
    const bool runes = dataPlayer->CheckFunctionUnlocked(EnumFunction::Runes_Unlock);
    ScreenUI::SetInteractable(pages[Skills].toggle, skills);
    ScreenUI::Show(pages[Skills].unlockMask, !skills);
    ScreenUI::SetInteractable(pages[Runes].toggle, runes);
    ScreenUI::Show(pages[Runes].unlockMask, !runes);
}

// The one path for loading and clearing a page. Switching tabs brings an "off" call for the old
// page and an "on" call for the new one, so loads and clears stay paired.
void UIImproveForm::OnSubPageToggle(int index, bool isOn) {
    ScreenUI::Show(pages[index].root, isOn);
    ScreenUI::Show(pages[index].selectImg, isOn);
    if (!isOn) {
        if (index == Cards) ClearCardsUI();
        if (index == Skills) ClearSkillsUI();
        if (index == Runes) ClearRunesUI();
        return;
    }
    PlayImproveSound(EnumSound::Tap);
    // Remembered as the page to show at the next opening.
    defaultToggle = pages[index].toggle;
    if (index == Cards) LoadCardsUI();
    if (index == Skills) LoadSkillsUI();
    if (index == Runes) LoadRunesUI();
}

void UIImproveForm::OnCardsToggle(bool isOn) {
    OnSubPageToggle(Cards, isOn);
}
void UIImproveForm::OnSkillsToggle(bool isOn) {
    OnSubPageToggle(Skills, isOn);
}
void UIImproveForm::OnRunesToggle(bool isOn) {
    OnSubPageToggle(Runes, isOn);
}

// ---------------------------------------------------------------- cards

void UIImproveForm::BuildCardCells() {
    // Rebuilds the list from scratch, so it can be called on a first load and again after a draw.
    if (!ownedCardsContent || !cardCellTemplate || !dataPlayer) return;
    // The old cells are destroyed at once rather than at the end of the frame, so they do not sit
    // beside the new ones in the layout.
    UIUtility::DestroyImmediateContent(ownedCardsContent);
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : dataPlayer->userData.CollectedCards) ids.push_back(id);
    // Sorting through reverse iterators gives descending order: 3, 7, 5 becomes 7, 5, 3. The
    // skills list sorts ascending.
    std::sort(ids.rbegin(), ids.rend());
    ScreenUI::Show(noCardsText, ids.empty());
    for (int32_t id : ids) {
        auto* go = Engine::GameObject::Instantiate(cardCellTemplate, ownedCardsContent);
        // The copy inherits the template's hidden state and has to be switched on.
        go->SetActive(true);
        if (auto* cell = go->GetComponent<UICardCell>()) cell->ConfigureCell(id, true);
    }
}

// White when the player can pay, red when not. A button without a price label just changes its
// state.
void UIImproveForm::PaintPrice(DrawButton& b, bool covered) {
    SetButtonOn(b.button, covered);
    if (b.price) b.price->color = covered ? Engine::Color::white() : Engine::Color{1, 0, 0, 1};
}

// Repaints level, progress, prices and the video draw without touching the cells or the click
// handlers.
void UIImproveForm::RefreshCardsState() {
    if (!dataPlayer) return;
    const UserData& u = dataPlayer->userData;
    ScreenUI::SetText(gachaLevelText, std::to_string(u.GachaLevel));
    if (u.GachaLevel < MaxGachaLevel) {
        // Progress is measured against the row of the level after the current one, which holds the
        // experience needed to reach it.
        const GachaData* next = dataGacha ? dataGacha->GetGachaData(u.GachaLevel + 1) : nullptr;
        const int32_t need = next ? next->Count() : 0;
        // Both numbers are converted to float, since integer division would give 0 until the bar
        // was full: 10 of 40 gives 0.25. A missing row makes the need 0, and the test avoids
        // dividing by it.
        if (gachaSlider)
            gachaSlider->SetValue(need > 0 ? static_cast<float>(u.GachaExp) / static_cast<float>(need) : 0);
        ScreenUI::SetText(gachaProgress, ImproveText::Ratio(u.GachaExp, need));
    } else {
        // At the top level there is no next row, so the bar is emptied and the text shows the
        // "max" word.
        if (gachaSlider) gachaSlider->SetValue(0);
        ScreenUI::SetText(gachaProgress, ScreenUI::Word("UICardCell_cardMaxText"));
    }
    RefreshAdCard();
    // The same boundary as in CardDraw: exactly the price is enough.
    PaintPrice(cardSingle, u.gem >= CardSinglePrice);
    PaintPrice(cardTen, u.gem >= CardTenPrice);
    SetButtonOn(cardAd.button, u.adCardGacha > 0);
    ScreenUI::SetText(adNumText, ImproveText::Ratio(u.adCardGacha, 1));
    if (adNumText) adNumText->color = u.adCardGacha <= 0 ? Engine::Color{1, 0, 0, 1} : Engine::Color::white();
}

// Shows which way the next free draw will be paid. The ticket icon needs both a draw left and a
// ticket; in other cases the video icon is shown, even with no draw left.
void UIImproveForm::RefreshAdCard() {
    const bool ticket = dataPlayer && dataPlayer->userData.adCardGacha > 0 && dataPlayer->GetSkipAdTicketCount() > 0;
    ScreenUI::Show(adTicketIcon, ticket);
    ScreenUI::Show(adIcon, !ticket);
}

// Sends the main form the number of collected cards against the size of the card table. It must be
// sent again after a draw, since the count is copied into text here.
void UIImproveForm::FireCardsTitle() {
    if (!dataPlayer || !dataCard) return;
    GameEntry::Event()->Fire(
        this, MainFormTitleChangeEventArgs::Create(
                  MainFormToggleType::Improve, "", CardsTitle,
                  ImproveText::Ratio(dataPlayer->userData.CollectedCards.Count(), dataCard->GetAllCardData().Count())));
}

// Runs when the cards page is switched on. ClearCardsUI is its counterpart and takes off the
// handlers set here.
void UIImproveForm::LoadCardsUI() {
    BuildCardCells();
    ScreenUI::OnClick(cardSingle.button, [this] { OnCardSingleGachaBtnClick(); });
    ScreenUI::OnClick(cardTen.button, [this] { OnCardTenGachaBtnClick(); });
    ScreenUI::OnClick(cardAd.button, [this] { OnCardAdGachaBtnClick(); });
    ScreenUI::OnClick(cardTotalBoostsBtn, [] {
        PlayImproveSound(EnumSound::Tap);
        ScreenUI::OpenForm(EnumUIForm::UICardTotalBoostsForm);
    });
    ScreenUI::OnClick(gachaInfoBtn, [] {
        PlayImproveSound(EnumSound::Tap);
        ScreenUI::OpenForm(EnumUIForm::UICardGachaInfoForm);
    });
    ScreenUI::SetText(cardSingle.caption, ScreenUI::Word("UIImproveForm_go_in_btn_single_gacha_text"));
    ScreenUI::SetText(cardTen.caption, ScreenUI::Word("UIImproveForm_go_in_btn_ten_gacha_text"));
    ScreenUI::SetText(cardAd.caption, ScreenUI::Word("UIImproveForm_go_in_btn_single_gacha_text"));
    ScreenUI::SetText(cardSingle.price, std::to_string(CardSinglePrice));
    ScreenUI::SetText(cardTen.price, std::to_string(CardTenPrice));
    RefreshCardsState();
    FireCardsTitle();
}

// For changes while the page is open. The click handlers and captions from LoadCardsUI still
// stand, so just the cells, state, title and red dot are redone.
void UIImproveForm::RefreshCardsUI() {
    BuildCardCells();
    RefreshCardsState();
    FireCardsTitle();
    if (dataPlayer) ScreenUI::Show(pages[Cards].redPoint, dataPlayer->CheckRedPoint(RedPointTypeEnum::ImproveFormCard));
}

void UIImproveForm::ClearCardsUI() {
    // Skipped at shutdown, when the cells are already being destroyed and must not be destroyed a
    // second time.
    if (ownedCardsContent && !shuttingDown) UIUtility::DestroyImmediateContent(ownedCardsContent);
    for (auto* b : {cardSingle.button, cardTen.button, cardAd.button, cardTotalBoostsBtn, gachaInfoBtn})
        ScreenUI::ClearClicks(b);
}

// Grants the cards as well as describing them, so call it once per draw. It uses dataPlayer and
// dataCard unchecked; both callers have tested them by then.
std::vector<CardDrawEntry> UIImproveForm::CardEntries(const std::vector<int32_t>& ids) {
    std::vector<CardDrawEntry> entries;
    const GachaData* row = dataGacha ? dataGacha->GetGachaData(dataPlayer->userData.GachaLevel) : nullptr;
    for (int32_t id : ids) {
        CardDrawEntry e;
        e.cardId = id;
        // AddCard both adds the card and says whether it was new. Cards are added in draw order,
        // so each answer reflects the ones before it.
        e.isNew = dataPlayer->AddCard(id);
        const CardData* card = dataCard->GetCardData(id);
        // A missing gacha row or card row leaves the flag false instead of failing the draw.
        e.isSSR = row && card && DataGacha::CheckGachaResultIsSSR(*row, static_cast<Quality>(card->Rarity()));
        entries.push_back(e);
    }
    return entries;
}

// Shared by the single and ten draws. The price is tested here again, whatever state the button
// shows, and too few gems ends the call silently.
void UIImproveForm::CardDraw(int32_t price, int32_t count, const char* itemId) {
    if (!dataPlayer || !dataGacha || !dataCard || dataPlayer->userData.gem < price) return;
    const GachaData* row = dataGacha->GetGachaData(dataPlayer->userData.GachaLevel);
    if (!row) {
        Engine::Debug::LogError(Format("Gacha row {0} is missing; nothing drawn.", dataPlayer->userData.GachaLevel));
        return;
    }
    // Roll first: a level that cannot be drawn takes nothing.
    auto ids = CardGacha(*row, *dataCard, count, RandomUtility::random());
    // No result means the roll was impossible. Neither gems, experience nor the tutorial step has
    // been touched at this point.
    if (!ids) return;
    // Finished before the save at the end, so the step and the draw are stored together.
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonCard)) {
        dataPlayer->FinishGuideStep(GuideStep::SummonCard);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    // Gems and experience change before the result form opens, because OnUIFormOpened repaints the
    // page from these values.
    dataPlayer->AddGem(-price, "Card", itemId, true, false);
    dataPlayer->AddGachaExp(count);
    // CardEntries runs while the argument is built, so the cards are already owned when the result
    // form opens and when the save follows.
    ScreenUI::OpenForm(EnumUIForm::UICardGachaResultForm, UICardGachaResultParam::Create(CardEntries(*ids)));
    dataPlayer->SaveData();
}

void UIImproveForm::OnCardSingleGachaBtnClick() {
    CardDraw(CardSinglePrice, 1, "SingleSummon");
}

void UIImproveForm::OnCardTenGachaBtnClick() {
    CardDraw(CardTenPrice, 10, "TenSummon");
}

// The free draw: paid with a skip ticket if there is one, otherwise by watching a video.
// isWatchingAd blocks a second tap until the outcome is known, so each path out of here must
// release it.
void UIImproveForm::OnCardAdGachaBtnClick() {
    if (!dataPlayer || dataPlayer->userData.adCardGacha <= 0) return;
    if (isWatchingAd) return;
    isWatchingAd = true;
    const ShopData* row = dataShop ? dataShop->GetShopData(EnumShop::AdSummonCard) : nullptr;
    // A ticket needs neither the video service nor the shop row, so it is tried before those are
    // checked.
    if (dataPlayer->GetSkipAdTicketCount() > 0) {
        AdCardGachaSuccess(true);
        LogDesign("CardSummon1");
        return;
    }
    auto* sdk = DravoParloomSDK::instance;
    if (!sdk || !row) {
        Engine::Debug::LogError("UIImproveForm: no video service or no AdSummonCard row");
        // Goes through the message function because that also releases isWatchingAd; a plain
        // return would leave the button dead until the form is opened again.
        DisplayAdNotReadyMessage(false);
        return;
    }
    // The first callback brings the outcome of the video and the second says whether one was
    // ready. The draw waits for the first, so nothing is granted at this call.
    sdk->ShowVideoAd(
        [this](bool earned) {
            if (!earned) {
                // A video left early costs nothing, and the player may try again.
                isWatchingAd = false;
                return;
            }
            // Announced before the draw, so a watched video is reported even if the roll then
            // gives nothing.
            GameEntry::Event()->Fire(this, WatchAdSucceedEventArgs::Create());
            AdCardGachaSuccess(false);
        },
        row->AdId(), [this](bool isReady) { DisplayAdNotReadyMessage(isReady); });
}

// Completes the free draw for a ticket or for a watched video. It rolls before spending, as
// CardDraw does, so a failed roll keeps both the ticket and the day's draw count unchanged.
void UIImproveForm::AdCardGachaSuccess(bool spendTicket) {
    const GachaData* row = dataGacha ? dataGacha->GetGachaData(dataPlayer->userData.GachaLevel) : nullptr;
    auto ids = row && dataCard ? CardGacha(*row, *dataCard, 1, RandomUtility::random()) : std::nullopt;
    if (!ids) {
        isWatchingAd = false;
        return;
    }
    if (dataPlayer->CheckGuideShouldBeShow(GuideStep::SummonCard)) {
        dataPlayer->FinishGuideStep(GuideStep::SummonCard);
        GameEntry::Event()->Fire(this, HideGuidePrintFingerEventArgs::Create());
    }
    // The ticket goes before the grant, so the one save below holds both.
    if (spendTicket) dataPlayer->ViewAd("AD", "CardSummon1");
    // Counted down for both kinds of payment, before the result form opens, so the repaint shows
    // the remaining number.
    dataPlayer->userData.adCardGacha -= 1;
    dataPlayer->AddGachaExp(1);
    ScreenUI::OpenForm(EnumUIForm::UICardGachaResultForm, UICardGachaResultParam::Create(CardEntries(*ids)));
    dataPlayer->SaveData();
    // Released last, which keeps a second free draw out while this one is being granted and saved.
    isWatchingAd = false;
}

void UIImproveForm::DisplayAdNotReadyMessage(bool isReady) {
    // A ready video is about to play, so the flag stays set until its outcome arrives. When none
    // is ready there will be no outcome to wait for.
    if (!isReady) isWatchingAd = false;
    banner.DisplayAdNotReadyMessage(isReady);
}

// ---------------------------------------------------------------- skills

void UIImproveForm::BuildSkillCells() {
    // Same rebuild as for the cards, into a different container and in ascending id order.
    if (!collectedSkills || !skillCellTemplate || !dataPlayer) return;
    UIUtility::DestroyImmediateContent(collectedSkills);
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : dataPlayer->userData.CollectedSkills) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ScreenUI::Show(noSkillsText, ids.empty());
    for (int32_t id : ids) {
        auto* go = Engine::GameObject::Instantiate(skillCellTemplate, collectedSkills);
        go->SetActive(true);
        if (auto* cell = go->GetComponent<UISkillCell>()) cell->ConfigureCell(id, true);
    }
}

// Repaints the slot icons, the bottle count and the prices. An empty slot gets the blank icon
// tinted dark grey; a filled one is set back to white, or it would keep the grey from before.
void UIImproveForm::RefreshSkillsState() {
    if (!dataPlayer) return;
    for (int i = 0; i < 3; ++i) {
        const SkillData* skill = dataPlayer->GetSkillDataInSlot(i);
        if (auto* img = equippedSkillIcons[i]) {
            ScreenUI::SetSprite(img, "Icons", skill ? skill->Icon() : std::string("icon_blank_skill"));
            img->color = skill ? Engine::Color::white() : Engine::Color{0.19607843f, 0.19607843f, 0.19607843f, 1};
        }
    }
    ScreenUI::SetText(blueBottleNum, IntStringUtility::IntToString(dataPlayer->userData.blueBottle));
    PaintPrice(skillSingle, dataPlayer->userData.blueBottle >= SkillSinglePrice);
    PaintPrice(skillTen, dataPlayer->userData.blueBottle >= SkillTenPrice);
}

void UIImproveForm::FireSkillsTitle() {
    if (!dataPlayer || !dataSkill) return;
    GameEntry::Event()->Fire(
        this, MainFormTitleChangeEventArgs::Create(MainFormToggleType::Improve, "", SkillsTitle,
                                                   ImproveText::Ratio(dataPlayer->userData.CollectedSkills.Count(),
                                                                      dataSkill->GetAllSkillData().Count())));
}

// Sets up the slots, cells, buttons and the event subscription for the skills page; ClearSkillsUI
// takes the handlers, cells and subscription away again.
void UIImproveForm::LoadSkillsUI() {
    if (!dataPlayer) return;
    for (int i = 0; i < 3; ++i) {
        const auto& slots = dataPlayer->userData.skillSlots;
        // A slot beyond the end of the saved list counts as locked. With 2 saved slots, index 2 is
        // locked without being read, because the size test comes first.
        const bool locked =
            i >= static_cast<int>(slots.size()) || slots[static_cast<size_t>(i)].skillSlotState == SkillSlotState::Lock;
        ScreenUI::Show(equippedSkillMasks[i], locked);
        ScreenUI::SetText(equippedSkillLockTexts[i],
                          ScreenUI::Word(Format("UIImproveForm_equipped_skill{0}_unlock_mask_lock_timeline", i + 1)));
        ScreenUI::OnClick(equippedSkills[i], [this, i] { OnEquippedSkillBtnClick(i); });
    }
    BuildSkillCells();
    ScreenUI::OnClick(skillSingle.button, [this] { OnSkillSingleGachaBtnClick(); });
    ScreenUI::OnClick(skillTen.button, [this] { OnSkillTenGachaBtnClick(); });
    ScreenUI::SetText(skillSingle.caption, ScreenUI::Word("UIImproveForm_go_in_btn_single_gacha_text"));
    ScreenUI::SetText(skillTen.caption, ScreenUI::Word("UIImproveForm_go_in_btn_ten_gacha_text"));
    ScreenUI::SetText(skillSingle.price, std::to_string(SkillSinglePrice));
    ScreenUI::SetText(skillTen.price, std::to_string(SkillTenPrice));
    RefreshSkillsState();
    // The flag keeps the handler registered at most once while the page is loaded, and tells
    // ClearSkillsUI whether there is one to remove.
    if (!skillsSubscribed) {
        Subscribe(RefreshEquippedSkillEventArgs::EventId,
                  EventHandler::Bind(this, &UIImproveForm::OnRefreshEquippedSkill));
        skillsSubscribed = true;
    }
    FireSkillsTitle();
}

// For changes while the page is open, such as a draw or a new skill in a slot. The lock masks are
// not redone here; they are set on loading.
void UIImproveForm::RefreshSkillsUI() {
    RefreshSkillsState();
    BuildSkillCells();
    FireSkillsTitle();
    if (dataPlayer)
        ScreenUI::Show(pages[Skills].redPoint, dataPlayer->CheckRedPoint(RedPointTypeEnum::ImproveFormSkill));
}

// Can run on a page that was never loaded, as OnClose does for all three, so the event is removed
// just when the flag says it was added.
void UIImproveForm::ClearSkillsUI() {
    for (auto* b : equippedSkills) ScreenUI::ClearClicks(b);
    ScreenUI::ClearClicks(skillSingle.button);
    ScreenUI::ClearClicks(skillTen.button);
    if (collectedSkills && !shuttingDown) UIUtility::DestroyImmediateContent(collectedSkills);
    if (skillsSubscribed) {
        // The handler is named by the same object and method as when it was added, since the
        // earlier handler object was not kept.
        UnSubscribe(RefreshEquippedSkillEventArgs::EventId,
                    EventHandler::Bind(this, &UIImproveForm::OnRefreshEquippedSkill));
        skillsSubscribed = false;
    }
}

// The bottle version of the card draw. It has no tutorial step, and the result form receives the
// ids and a parallel list of "new" flags.
void UIImproveForm::SkillDraw(int32_t price, int32_t count, const char* itemId) {
    if (!dataPlayer || !dataSkill || dataPlayer->userData.blueBottle < price) return;
    const int32_t n = dataSkill->GetAllSkillData().Count();
    // Checked before the bottles are taken, so an empty table costs the player nothing.
    if (n <= 0) {
        Engine::Debug::LogError("The Skill table is empty; nothing drawn.");
        return;
    }
    dataPlayer->AddBlueBottle(-price, "Skill", itemId, false);
    std::vector<int32_t> ids = SkillGacha(n, count, RandomUtility::random());
    std::vector<bool> fresh;
    for (int32_t id : ids) {
        // Asked before AddSkill, which would make the id look already owned. Both calls stay in
        // one loop so that a skill drawn twice in a batch is new just the first time: 4, 9, 4
        // gives true, true, false for a player with neither.
        fresh.push_back(!dataPlayer->userData.CollectedSkills.ContainsKey(id));
        dataPlayer->AddSkill(id);
    }
    ScreenUI::OpenForm(EnumUIForm::UISkillGachaResultForm, UISkillGachaResultParam::Create(ids, fresh));
    // One save after the payment and the grants, so they are stored together.
    dataPlayer->SaveData();
}

void UIImproveForm::OnSkillSingleGachaBtnClick() {
    SkillDraw(SkillSinglePrice, 1, "GachaOne");
}

void UIImproveForm::OnSkillTenGachaBtnClick() {
    SkillDraw(SkillTenPrice, 10, "GachaTen");
}

// An empty slot, or a missing player manager, ignores the tap and plays no sound.
void UIImproveForm::OnEquippedSkillBtnClick(int slot) {
    const SkillData* skill = dataPlayer ? dataPlayer->GetSkillDataInSlot(slot) : nullptr;
    if (!skill) return;
    PlayImproveSound(EnumSound::Tap);
    // Form parameters must be reference objects, so the plain skill id is wrapped in a pooled one.
    auto* boxed = GameFramework::ReferencePool::Acquire<GameFramework::VarInt32>();
    boxed->SetValue(skill->Id());
    ScreenUI::OpenForm(EnumUIForm::UISkillDetailPopupForm, boxed);
}

// ---------------------------------------------------------------- runes

void UIImproveForm::LoadRunesUI() {
    // Rune cells are fixed children of the tree, not copies, so loading configures the ones that
    // exist. The list is emptied first, or a second visit would enter each cell twice.
    runeCells.clear();
    // The highest row index in the table; the scroll position further down is counted from it.
    int32_t lastRow = 0;
    if (dataRune)
        for (const auto& [id, row] : dataRune->GetAllRuneTree()) lastRow = std::max(lastRow, row->RowIdx());
    if (runesNodes) {
        for (int i = 0; i < runesNodes->childCount(); ++i) {
            auto* go = runesNodes->GetChild(i)->gameObject();
            auto* cell = go->GetComponent<UIRuneCell>();
            if (!cell) continue;
            const std::string& name = go->name();
            // The node id is the number after the last underscore: "rune_node_12" gives 12. A name
            // without an underscore, or with nothing after it, yields no digits and is skipped.
            const auto underscore = name.rfind('_');
            const std::string digits = underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
            // At most 8 digits are accepted, so the largest value, 99999999, fits an int32 and
            // atoi cannot overflow. A sign or a letter also fails the test.
            const bool numeric =
                !digits.empty() && digits.size() < 9 && digits.find_first_not_of("0123456789") == std::string::npos;
            const int32_t id = numeric ? std::atoi(digits.c_str()) : 0;
            // The id must exist both in the table and in the player's saved tree. A cell failing
            // this is hidden and left out of runeCells, so later refreshes never reach it.
            if (!numeric || !dataRune || !dataRune->GetRuneTreeData(id) ||
                !(dataPlayer && dataPlayer->userData.RuneTreeNodes.ContainsKey(id))) {
                Engine::Debug::LogWarning(
                    Format("Rune tree node \"{0}\" names no node of the RuneTree table; skipped.", name));
                go->SetActive(false);
                continue;
            }
            go->SetActive(true);
            cell->ConfigureCell(id, true);
            runeCells.push_back(cell);
        }
    }
    if (runesTreeContent && dataPlayer) {
        // Opens the tree at the player's highest node. Without one, row 0 is used, which scrolls
        // as far as RuneScrollY allows.
        const RuneTreeData* highest = dataPlayer->GetHighestRuneTreeNode();
        auto* content = runesTreeContent->gameObject()->GetComponent<Engine::RectTransform>();
        auto* viewport = runesTreeContent->parent()
                             ? runesTreeContent->parent()->gameObject()->GetComponent<Engine::RectTransform>()
                             : nullptr;
        int32_t maxY = 0;
        // The distance the content can travel: 3000 high in a 1200 viewport gives 1800. Content
        // shorter than the viewport would go negative and is held at 0.
        if (content && viewport) maxY = static_cast<int32_t>(std::max(0.0f, content->size().y - viewport->size().y));
        if (content)
            content->SetAnchoredPosition(
                {0, static_cast<float>(RuneScrollY(highest ? highest->RowIdx() : 0, lastRow, maxY))});
    }
    ScreenUI::OnClick(runeTotalBoostsBtn, [] {
        PlayImproveSound(EnumSound::Tap);
        ScreenUI::OpenForm(EnumUIForm::UIRuneTotalBoostsForm);
    });
    ScreenUI::OnClick(runeResetBtn, [] {
        PlayImproveSound(EnumSound::Tap);
        ScreenUI::OpenForm(EnumUIForm::UIRuneResetForm);
    });
    if (dataPlayer) ScreenUI::SetText(redBottleNum, IntStringUtility::IntToString(dataPlayer->userData.redBottle));
    // Guarded by a flag for the same reason as on the skills page; ClearRunesUI resets it.
    if (!runesSubscribed) {
        Subscribe(RefreshRuneTreeEventArgs::EventId, EventHandler::Bind(this, &UIImproveForm::OnRefreshRuneTree));
        runesSubscribed = true;
    }
    GameEntry::Event()->Fire(this,
                             MainFormTitleChangeEventArgs::Create(MainFormToggleType::Improve, RunesTitle, "", ""));
}

// Updates the cells collected by LoadRunesUI in place, so the scroll position is kept.
void UIImproveForm::RefreshRunesUI() {
    if (!dataPlayer) return;
    ScreenUI::SetText(redBottleNum, IntStringUtility::IntToString(dataPlayer->userData.redBottle));
    for (auto* cell : runeCells) cell->RefreshUI();
    ScreenUI::Show(pages[Runes].redPoint, dataPlayer->CheckRedPoint(RedPointTypeEnum::ImproveFormRune));
}

// The cells belong to the form and stay in place, so there is nothing to destroy here, in contrast
// to the other two pages.
void UIImproveForm::ClearRunesUI() {
    ScreenUI::ClearClicks(runeTotalBoostsBtn);
    ScreenUI::ClearClicks(runeResetBtn);
    if (runesSubscribed) {
        UnSubscribe(RefreshRuneTreeEventArgs::EventId, EventHandler::Bind(this, &UIImproveForm::OnRefreshRuneTree));
        runesSubscribed = false;
    }
}

// ---------------------------------------------------------------- events

void UIImproveForm::OnMainFormToggleValueChanged(void*, MainFormTogglesEventArgs& e) {
    // The form belongs to one tab of the main form and closes itself when another is chosen.
    if (e.ToggleType() != MainFormToggleType::Improve) Close();
}

void UIImproveForm::OnUIFormOpened(void*, UIFormOpenedEventArgs& e) {
    // A result form opening means a draw has changed the data. The toggle is tested so that a
    // hidden page is not rebuilt; it will load fresh when switched on.
    if (e.OpenedUIForm() == EnumUIForm::UICardGachaResultForm && ScreenUI::IsOn(pages[Cards].toggle)) RefreshCardsUI();
    if (e.OpenedUIForm() == EnumUIForm::UISkillGachaResultForm && ScreenUI::IsOn(pages[Skills].toggle))
        RefreshSkillsUI();
}

void UIImproveForm::OnRefreshRedBottle(void*, RefreshRedBottleEventArgs&) {
    // Subscribed for the whole time the form is open, so the number is kept right even while
    // another page is showing.
    if (dataPlayer) ScreenUI::SetText(redBottleNum, IntStringUtility::IntToString(dataPlayer->userData.redBottle));
}

void UIImproveForm::OnRefreshEquippedSkill(void*, RefreshEquippedSkillEventArgs&) {
    // The sound is played here, once per change of equipment, and the refresh then updates both
    // slots and cells.
    PlayImproveSound(EnumSound::Tap);
    RefreshSkillsUI();
}

void UIImproveForm::OnRefreshRuneTree(void*, RefreshRuneTreeEventArgs&) {
    RefreshRunesUI();
}

#ifndef NDEBUG
// Debug helpers, compiled out when NDEBUG is defined. They add bottles through the normal player
// calls and then repaint the page, without calling SaveData themselves.
void UIImproveForm::GM_AddBlueBottle() {
    if (!dataPlayer) return;
    dataPlayer->AddBlueBottle(1000, "Test", "Add", false);
    RefreshSkillsUI();
}

void UIImproveForm::GM_AddRedBottle() {
    if (!dataPlayer) return;
    dataPlayer->AddRedBottle(200, "Test", "Add", false);
    RefreshRunesUI();
}

void UIImproveForm::GM_AddRedBottle(int32_t count) {
    if (!dataPlayer) return;
    dataPlayer->AddRedBottle(count, "Unknow", "Unknow", false);
    RefreshRunesUI();
}
#endif

}  // namespace Quillo
