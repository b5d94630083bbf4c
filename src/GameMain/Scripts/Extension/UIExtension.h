// The form operations: open a form by id (its UI row gives asset, group and how it may be
// opened), ask whether it is open, find and close it, and two routines that move a canvas
// group's alpha or a slider's value to a target over a time. The form component owns an
// open's parameter record from here on and gives it back to the pool when the form closes,
// also when the open is refused.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Routine.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Framework/Components/UIComponent.h"
#include "GameMain/Scripts/Definition/EnumUIForm.h"

namespace Quillo {

class UGuiForm;

class UIExtension {
public:
    static inline std::optional<int32_t> downloadFormId;

    static std::optional<int> OpenUIForm(GameFramework::UIComponent* ui, EnumUIForm uiFormId,
                                         GameFramework::IReference* userData = nullptr) {
        return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
    }
    static std::optional<int> OpenUIForm(GameFramework::UIComponent* ui, int uiFormId,
                                         GameFramework::IReference* userData = nullptr);
    static bool HasUIForm(GameFramework::UIComponent* ui, EnumUIForm uiFormId, const std::string& uiGroupName = "") {
        return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
    }
    static bool HasUIForm(GameFramework::UIComponent* ui, int uiFormId, const std::string& uiGroupName = "");
    static UGuiForm* GetUIForm(GameFramework::UIComponent* ui, EnumUIForm uiFormId,
                               const std::string& uiGroupName = "") {
        return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
    }
    static UGuiForm* GetUIForm(GameFramework::UIComponent* ui, int uiFormId, const std::string& uiGroupName = "");
    static void CloseUIForm(GameFramework::UIComponent* ui, UGuiForm* form);
    static void OpenDownloadForm(GameFramework::UIComponent*, GameFramework::IReference* userData = nullptr);
    static void CloseDownloadForm(GameFramework::UIComponent* ui);
    static bool HasUIFormsActive(GameFramework::UIComponent* ui, const std::vector<EnumUIForm>& forms);
    static int UIFormsCount(GameFramework::UIComponent* ui);

    static Engine::Routine FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration);
    static Engine::Routine SmoothValue(Engine::Slider* slider, float value, float duration);
};

}  // namespace Quillo
