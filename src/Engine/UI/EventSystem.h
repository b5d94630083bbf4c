// Pointer input for the UI: one top-most hit test across every canvas (sorting order, then
// hierarchy, then draw order inside a canvas), press routing, click on release over the pressed
// object, enter and exit, and drags (a drag that starts cancels the click, as on a phone).
// Mouse, touch and injected taps all arrive through Engine::Input and take this one path; the
// loop runs it right after reading input, before the objects' updates.
#pragma once
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace Engine {

class Graphic;

struct PointerEventData {
    Vector2 position;                    // UI world space (layout units, y up)
    Vector2 pressPosition;               // where the press started
    Vector2 delta;                       // movement since the last event
    GameObject* pointerEnter = nullptr;  // object under the pointer (the hit graphic's)
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
};

class EventSystem {
public:
    // Every graphic under the UI world point that takes presses, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 uiWorldPoint);
    static GameObject* RaycastTop(Vector2 uiWorldPoint);
    // The object a press at this point would reach (the first one up from the hit object that
    // handles clicks), or null.
    static GameObject* ClickTargetAt(Vector2 uiWorldPoint);

    // Loop use: reads this frame's pointer state and sends the events.
    static void Process();
    // The pointer is over a UI graphic (for code that must not act on presses the UI took).
    static bool IsPointerOverGameObject();
    static float dragThreshold;  // layout units
    // Objects are freed at the end of the frame they are destroyed in; a pointer kept across
    // frames is checked here (against the loaded scenes) before use.
    static bool IsAlive(const GameObject* go);
    static void Reset();

    // Sends an event to the first object up from go that handles it (all its handlers of that
    // kind); returns that object or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call);
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    std::vector<H*> handlers;
    for (auto& c : target->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) call(*h);
    return target;
}

}  // namespace Engine
