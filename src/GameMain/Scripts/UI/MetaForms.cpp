/*
 * Registers the settings, task, rating and dungeon forms by type name, which must happen before
 * their layouts load, and offers a helper that sets a button's state and look together.
 */
#include "GameMain/Scripts/UI/MetaForms.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/UIDailyTaskForm.h"
#include "GameMain/Scripts/UI/UIDungeonForms.h"
#include "GameMain/Scripts/UI/UIRatingForm.h"
#include "GameMain/Scripts/UI/UISettingForm.h"
#include "GameMain/Scripts/Utility/LoadManage.h"

namespace Quillo {

void RegisterMetaForms() {
    using GameFramework::Layout;
    Layout::RegisterComponent<UISettingForm>("UISettingForm");
    Layout::RegisterComponent<UIDailyTaskForm>("UIDailyTaskForm");
    Layout::RegisterComponent<UIRatingForm>("UIRatingForm");
    Layout::RegisterComponent<UIDungeonsForm>("UIDungeonsForm");
    Layout::RegisterComponent<UIZombieRushPrepareForm>("UIZombieRushPrepareForm");
    Layout::RegisterComponent<UILegendsPrepareForm>("UILegendsPrepareForm");
}

void SetPressable(Engine::Button* button, bool pressable) {
    if (!button) return;
    button->interactable = pressable;
    // The button's state is already set here, so one without an image only lacks the grey look. A
    // null material removes the grey again.
    if (auto* image = button->gameObject()->GetComponent<Engine::Image>())
        image->material = pressable ? nullptr : MaterialLoadManage::Material("UIGray");
}

}  // namespace Quillo
