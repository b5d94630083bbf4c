/*
 * Places nodes, and opens forms only when their screen class is registered with the layout loader.
 * OpenForm asks FormAvailable first, which prefers a predicate set through SetFormAvailability
 * over the registry.
 */
#include "GameMain/Scripts/UI/ScreenUI.h"

#include "Engine/UI/RectTransform.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Extension/ResourceRecordLookup.h"
#include "GameMain/Scripts/Extension/UIExtension.h"

namespace Quillo::ScreenUI {

void SetLocalPosition(Engine::Transform* node, Engine::Vector2 position) {
    if (!node) return;
    // A RectTransform is placed by its anchored position; a plain transform gets z = 0.
    if (auto* rect = node->gameObject()->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(position);
    else
        node->SetLocalPosition({position.x, position.y, 0});
}

namespace {
std::function<bool(EnumUIForm)>& AvailabilityOverride() {
    static std::function<bool(EnumUIForm)> f;
    return f;
}
}  // namespace

void SetFormAvailability(std::function<bool(EnumUIForm)> available) {
    AvailabilityOverride() = std::move(available);
}

bool FormAvailable(EnumUIForm form) {
    // An empty function counts as no override, so setting null falls through to the registry.
    if (auto& f = AvailabilityOverride()) return f(form);
    auto row = ResourceRecordLookup::UIForm(static_cast<int>(form));
    if (!row) return true;  // the form operations report a missing row
    std::string path = row->AssetPath;
    auto slash = path.find_last_of('/');
    // With no slash the whole path is the name: "a/b/UIMainForm.x" and "UIMainForm.x" both give
    // "UIMainForm".
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return GameFramework::Layout::HasComponent(name);
}

std::optional<int> OpenForm(EnumUIForm form, GameFramework::IReference* userData) {
    if (!FormAvailable(form)) {
        GameFramework::Log::Warning("UI form {0} is not available in this build; not opened.", static_cast<int>(form));
        // No form will take the refused userData, so it goes back to the pool here; callers must
        // not use it afterwards.
        if (userData) GameFramework::ReferencePool::Release(userData);
        return std::nullopt;
    }
    return UIExtension::OpenUIForm(GameEntry::UI(), form, userData);
}

}  // namespace Quillo::ScreenUI
