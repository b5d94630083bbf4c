/*
 * Works on UI object trees immediately: it rebuilds layouts depth first, empties a container and
 * turns an object into a line. The methods share no state and return quietly when given null.
 */
#include "GameMain/Scripts/Utility/UIUtility.h"

#include <algorithm>
#include <cmath>

#include "Engine/Object.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Quillo {

void UIUtility::RefreshContentFitters(Engine::Transform* transform) {
    if (!transform || !transform->gameObject()->activeSelf()) return;
    // Children go first because a container's fitted size depends on theirs.
    for (int i = 0; i < transform->childCount(); ++i) RefreshContentFitters(transform->GetChild(i));
    if (transform->gameObject()->GetComponent<Engine::ContentSizeFitter>())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            transform->gameObject()->GetComponent<Engine::RectTransform>());
}

void UIUtility::DestroyImmediateContent(Engine::Transform* content) {
    if (!content) return;
    // Each destroyed child leaves the list at once; counting down keeps the remaining indices
    // valid.
    for (int i = content->childCount() - 1; i >= 0; --i)
        Engine::GameObject::DestroyImmediate(content->GetChild(i)->gameObject());
}

void UIUtility::DrawLine(Engine::GameObject* line, Engine::Vector2 startPos, Engine::Vector2 endPos) {
    if (!line) return;
    auto* image = line->AddComponent<Engine::Image>();
    image->sprite = nullptr;  // a plain fill
    image->color = Engine::Color::black();
    Engine::Vector2 v = endPos - startPos;
    float length = v.magnitude();
    const Engine::Vector2 down{0, -1};
    float s = 0;
    if (length >= 1e-15f) {
        // Rounding can push the cosine slightly past 1, where acos gives NaN.
        float c = std::clamp((v.x * down.x + v.y * down.y) / length, -1.0f, 1.0f);
        s = std::acos(c) * Engine::Mathf::Rad2Deg;
        // acos covers 0 to 180 degrees, so the cross product supplies the side. For v = (1, 0) it
        // is -1, s becomes -90 and the bar turns by +90 to lie flat.
        if (v.x * down.y - v.y * down.x < 0) s = -s;
    }
    line->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, -s));
    auto* rect = line->GetComponent<Engine::RectTransform>();
    if (!rect) rect = line->AddComponent<Engine::RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({4, std::max(1.0f, length)});
}

}  // namespace Quillo
