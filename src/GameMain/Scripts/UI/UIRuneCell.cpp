/*
 * Draws one rune tree node and keeps it current through refresh events. ConfigureCell ties the
 * cell to a node, optionally makes it tappable and subscribes; RefreshUI then redraws from the
 * profile whenever this node or one it depends on changes. OnDisable drops the subscription, and
 * only ConfigureCell makes it again.
 */
#include "GameMain/Scripts/UI/UIRuneCell.h"

#include <algorithm>

#include "Framework/Components/EventComponent.h"
#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Data/Rune/DataRune.h"
#include "GameMain/Scripts/UI/ScreenUI.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {

void UIRuneCell::Awake() {
    // Has to come first, since the lookups below go through behavior.
    FindParts(gameObject());
    dataRune = ImproveManager<DataRune>();
    icon = behavior->FindImage("icon");
    runeProgressText = behavior->FindTextMeshProUGUI("rune_progress_text");
    runeBtn = behavior->FindButton("rune_btn");
    frame = behavior->FindImage("frame");
}

// With btnOnClick false the button stays disabled, which is how the detail popup embeds the cell
// as a plain picture. An unknown id gives no dependencies and leaves the icon unchanged.
void UIRuneCell::ConfigureCell(int32_t id, bool btnOnClick) {
    runeTreeId = id;
    const RuneTreeData* tree = dataRune ? dataRune->GetRuneTreeData(id) : nullptr;
    dependRuneTreeIds = tree ? tree->RuneDependencies() : std::vector<int>{};
    if (const RuneData* rune = tree ? dataRune->GetRuneData(tree->Type()) : nullptr)
        ScreenUI::SetSprite(icon, "Icons", rune->Icon());
    ScreenUI::SetInteractable(runeBtn, false);
    RefreshUI();
    if (btnOnClick) {
        ScreenUI::SetInteractable(runeBtn, true);
        // One tap handler per cell, however often the sub-page configures it.
        ScreenUI::ClearClicks(runeBtn);
        ScreenUI::OnClick(runeBtn, [this] { OnRuneBtnClick(); });
    }
    SubscribeOnce(this, RefreshRuneCellEventArgs::EventId,
                  GameFramework::EventHandler::Bind(this, &UIRuneCell::OnRefreshRuneCell));
}

// If the profile has no such node or the rune has no data, the cell keeps its previous look.
void UIRuneCell::RefreshUI() {
    if (!dataPlayer || !dataRune) return;
    const RuneTreeNode* node = dataPlayer->userData.RuneTreeNodes.Find(runeTreeId);
    const RuneTreeData* tree = dataRune->GetRuneTreeData(runeTreeId);
    const RuneData* rune = tree ? dataRune->GetRuneData(tree->Type()) : nullptr;
    if (!node || !rune) return;
    const bool locked = node->runeTreeNodeState == RuneTreeNodeState::Lock;
    // A null material takes the grey off again once the node is unlocked.
    auto gray = locked ? MaterialLoadManage::Material("UIGray") : nullptr;
    if (icon) icon->material = gray;
    if (frame) frame->material = gray;
    ScreenUI::Show(runeProgressText, !locked);
    // The number of entries in Value() is the level count, so a node with 3 levels bought of 5
    // entries passes 3 and 5.
    if (!locked)
        ScreenUI::SetText(runeProgressText,
                          ImproveText::Ratio(node->currentNum, static_cast<long long>(rune->Value().size())));
}

// The node id travels boxed as the form's user data, and UIRuneDetailPopupForm::OnOpen casts it
// back to VarInt32.
void UIRuneCell::OnRuneBtnClick() {
    auto* boxed = GameFramework::ReferencePool::Acquire<GameFramework::VarInt32>();
    boxed->SetValue(runeTreeId);
    ScreenUI::OpenForm(EnumUIForm::UIRuneDetailPopupForm, boxed);
    PlayImproveSound(EnumSound::Tap);
}

// Dependencies count too, because a change in one can alter this node's lock. A cell for node 5
// that depends on 3 redraws for events about 3 or 5, but not for 6.
void UIRuneCell::OnRefreshRuneCell(void*, RefreshRuneCellEventArgs& e) {
    if (e.RuneTreeId() == runeTreeId ||
        std::find(dependRuneTreeIds.begin(), dependRuneTreeIds.end(), e.RuneTreeId()) != dependRuneTreeIds.end())
        RefreshUI();
}

void UIRuneCell::OnDisable() {
    DropSubscriptions();
}

}  // namespace Quillo
