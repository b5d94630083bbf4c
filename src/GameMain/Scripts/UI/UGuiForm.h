// The logic base of every form opened by id: the form's own canvas and its drawing depth, the
// canvas-group fades on open, resume and close, and closing through the form operations.
#pragma once
#include <cstdint>
#include <vector>

#include "Engine/UI/Canvas.h"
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
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    void Close() { Close(false); }
    // With ignoreFade the form is closed within the call; otherwise once the fade has run.
    void Close(bool ignoreFade);
    void PlayUISound(int uiSoundId);

    // The "adapt" rule: on a screen shorter than the 750 x 1560 layout's aspect, the node's local
    // scale becomes (s, s, s) with s = h * 750 / 1560 / w. Returns the scale written, or 0.
    static float ApplyAdapt(Engine::Transform* adapt);
    // Logs when an "adapt" node was authored with a scale other than 1.
    static void CheckAdaptScale(Engine::Transform* adapt);

    // The sorting order authored on the form's own canvas, taken before any depth is applied.
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0; }
    Engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

protected:
    Engine::Canvas* m_CachedCanvas = nullptr;
    Engine::CanvasGroup* m_CanvasGroup = nullptr;

private:
    void FadeIn();
    Engine::Routine CloseCo(float duration);

    // Reused by every depth change, so that a change allocates no list.
    std::vector<Engine::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
};

}  // namespace Quillo
