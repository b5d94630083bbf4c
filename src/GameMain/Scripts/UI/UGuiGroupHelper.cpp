/*
 * Keeps a UI group's canvas at a sorting order of its depth times DepthFactor, so depth 3 gives
 * 300. SetDepth and Start both go through ApplyDepth.
 */
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"

#include "Engine/UI/RectTransform.h"

namespace Quillo {

void UGuiGroupHelper::Awake() {
    // Looking before adding lets this run twice, early from ApplyDepth and again on waking,
    // without a second canvas.
    m_CachedCanvas = gameObject()->GetComponent<Engine::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = gameObject()->AddComponent<Engine::Canvas>();
}

void UGuiGroupHelper::Start() {
    ApplyDepth();
    auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<Engine::RectTransform>();
    rect->Stretch();
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    ApplyDepth();
}

void UGuiGroupHelper::ApplyDepth() {
    // The framework may set the depth before the component has woken.
    if (!m_CachedCanvas) Awake();
    m_CachedCanvas->overrideSorting = true;
    m_CachedCanvas->sortingOrder = m_Depth * DepthFactor;
}

}  // namespace Quillo
