/*
 * Keeps no state of its own: what must last goes into the player's saved data, and the rest is
 * announced as events under the caller's sender.
 */
#include "GameMain/Scripts/UI/UIOfferPopup.h"

#include "Framework/Components/EventComponent.h"
#include "Framework/Text.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "GameMain/Scripts/Event/GameEvents.h"

namespace Quillo::UIOfferPopup {

void MarkOpened(DataPlayer* dataPlayer, EnumUIForm form) {
    if (!dataPlayer) return;
    dataPlayer->userData.uiFormManualPopupDic[form] = true;
    // Both flags change before the single save; a repeated opening writes the same values and
    // saves again.
    dataPlayer->userData.isNeedAutoPopupUIFormDic[form] = false;
    dataPlayer->SaveData();
}

void FireOpened(void* sender) {
    GameEntry::Event()->Fire(sender, TempHideGuideEventArgs::Create());
}

void FireClosed(void* sender) {
    auto* events = GameEntry::Event();
    // Without an event component, all three notices are skipped.
    if (!events) return;
    events->Fire(sender, TempRecoverGuideEventArgs::Create());
    events->Fire(sender, RefreshBattlePrepareFormRedPointEventArgs::Create());
    events->Fire(sender, UIPopupFormClosedEventArgs::Create());
}

std::string CountText(int count) {
    // 5 gives "X5"; zero still shows, as "X0".
    return GameFramework::Text::Format("X{0}", count);
}

}  // namespace Quillo::UIOfferPopup
