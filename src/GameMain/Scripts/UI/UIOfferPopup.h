// What the two offer popups (privilege cards, starter package) share when they open and close:
// the first opening ends the pending automatic showing and the first-viewing red dot (saved at
// once), the tutorial finger hides while the popup is up, and closing brings it back before the
// battle page rechecks its red dots and opens its next automatic popup.
#pragma once
#include <string>

#include "GameMain/Scripts/Definition/EnumUIForm.h"

namespace Quillo {

class DataPlayer;

namespace UIOfferPopup {

// Marks the popup as seen and no longer pending, and saves.
void MarkOpened(DataPlayer* dataPlayer, EnumUIForm form);
void FireOpened(void* sender);
// TempRecoverGuide, RefreshBattlePrepareFormRedPoint, UIPopupFormClosed, in this order.
void FireClosed(void* sender);
// "X{0}" of a reward count.
std::string CountText(int count);

}  // namespace UIOfferPopup

}  // namespace Quillo
