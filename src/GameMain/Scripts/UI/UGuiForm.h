// The logic base of every form opened by id. This holds what the form operations rely on: the
// form's canvas group, faded in on open and resume, and closing through the form operations.
#pragma once
#include <cstdint>

#include "Engine/UI/CanvasGroup.h"
#include "Framework/UI/UIForm.h"
#include "Framework/UI/UIFormLogic.h"

namespace Quillo {

class UGuiForm : public GameFramework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0;

    void OnInit(GameFramework::IReference* userData) override;
    void OnOpen(GameFramework::IReference* userData) override;
    void OnResume() override;

    void Close() { Close(false); }
    // With ignoreFade the form is closed within the call; otherwise once the fade has run.
    void Close(bool ignoreFade);
    Engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

protected:
    Engine::CanvasGroup* m_CanvasGroup = nullptr;

private:
    void FadeIn();
    Engine::Routine CloseCo(float duration);
};

}  // namespace Quillo
