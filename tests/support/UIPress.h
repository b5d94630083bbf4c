// Presses a widget the way a player does: a tap at the centre of its rectangle through the real
// hit test, so a hidden, covered or non-interactable widget is not pressed.
#pragma once
#include "Engine/Input.h"
#include "Engine/Loop.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace TestSupport {

// The tap lands and the frames that route it run; false when the widget would not take it.
inline bool PressWidget(Engine::Component* widget) {
    if (!widget || !widget->gameObject()->activeInHierarchy()) return false;
    auto* rect = widget->gameObject()->GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    Engine::Rect r = rect->WorldRect();
    Engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (Engine::EventSystem::ClickTargetAt(centre) != widget->gameObject()) return false;
    if (auto* s = dynamic_cast<Engine::Selectable*>(widget); s && !s->IsInteractable()) return false;
    Engine::Input::InjectTap(Engine::UIScreen::ToLayout(centre));
    // Down in one frame, up (the click) in the next.
    Engine::Loop::Instance().Step(1.0f / 60.0f);
    Engine::Loop::Instance().Step(1.0f / 60.0f);
    return true;
}

}  // namespace TestSupport
