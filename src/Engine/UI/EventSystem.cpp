/*
 * Turns the mouse's state into pointer events for UI objects. Each Process call finds the top
 * object under the pointer, updates the hover chain, then handles press, drag and release in that
 * order, so a press and release seen in one call can still click. The press, the drag target and
 * the hovered chain persist between calls in one shared State, so Process and UpdateHover check
 * kept pointers with Alive before using them.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include "Engine/Input.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World.h"

namespace Engine {

float EventSystem::dragThreshold = 10;

namespace {
struct State {
    PointerEventData data;
    std::vector<GameObject*> hovered;  // the entered chain, innermost first
    bool overUI = false;
};
State& S() {
    static State s;
    return s;
}

// Objects are freed at the end of the frame they are destroyed in; pointers kept across frames
// are checked against the live objects before use.
bool Alive(const GameObject* target) {
    // IsLive comes first because the object may already be freed; only a live one may be asked
    // whether it is destroyed.
    return target && World::Instance().IsLive(target) && !target->IsDestroyed();
}

// Compares the old chain of ancestors with the new one, so shared ancestors hear nothing: moving
// from one child to its sibling exits the first and enters the second, not their parent. Exits run
// innermost first, enters outermost first. A null object empties the chain and exits everything.
void UpdateHover(State& s, GameObject* current) {
    std::vector<GameObject*> chain;
    for (GameObject* o = current; o; o = o->parent()) chain.push_back(o);
    for (GameObject* old : s.hovered) {
        if (std::find(chain.begin(), chain.end(), old) != chain.end()) continue;
        if (!Alive(old)) continue;
        for (auto& c : old->components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<IPointerExitHandler*>(c.get())) h->OnPointerExit(s.data);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        if (std::find(s.hovered.begin(), s.hovered.end(), o) != s.hovered.end()) continue;
        for (auto& c : o->components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<IPointerEnterHandler*>(c.get())) h->OnPointerEnter(s.data);
    }
    s.hovered = std::move(chain);
}
}  // namespace

bool EventSystem::IsAlive(const GameObject* go) {
    return Alive(go);
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    auto all = RaycastAll(p);
    return all.empty() ? nullptr : all.front().gameObject;
}

GameObject* EventSystem::ClickTargetAt(Vector2 p) {
    GameObject* top = RaycastTop(p);
    return top ? GetEventHandler<IPointerClickHandler>(top) : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    return S().overUI;
}

// Forgets the press, drag and hover without sending exit or end events.
void EventSystem::Reset() {
    S() = State{};
}

void EventSystem::Process() {
    State& s = S();
    PointerEventData& d = s.data;
    // Objects may have died since the last call, so the kept targets are dropped before anything
    // below follows them.
    if (d.pointerPress && !Alive(d.pointerPress)) d.pointerPress = nullptr;
    if (d.pointerDrag && !Alive(d.pointerDrag)) {
        d.pointerDrag = nullptr;
        d.dragging = false;
    }
    Vector2 pos = UIScreen::FromLayout(Input::mousePosition());
    d.delta = pos - d.position;
    d.position = pos;
    bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp();
    bool moved = d.delta.x != 0 || d.delta.y != 0;
    // A still pointer with no button change asks nothing of the UI.
    if (!moved && !down && !up && !Input::GetMouseButton()) return;

    GameObject* current = RaycastTop(pos);
    s.overUI = current != nullptr;
    d.pointerEnter = current;
    UpdateHover(s, current);

    if (down) {
        d.pressPosition = pos;
        d.eligibleForClick = true;
        d.dragging = false;
        GameObject* press = current ? ExecuteHierarchy<IPointerDownHandler>(
                                          current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); })
                                    : nullptr;
        // With no handler for the press itself, the nearest click handler is remembered, so a
        // control that only handles clicks can still be clicked.
        if (!press && current) press = GetEventHandler<IPointerClickHandler>(current);
        d.pointerPress = press;
        d.pointerDrag = current ? GetEventHandler<IDragHandler>(current) : nullptr;
    }

    if (Input::GetMouseButton() && !down && d.pointerDrag) {
        // Distance is measured from the press position, not from the last call, so slow movement
        // adds up: two moves of 6 in one direction make 12 and pass a threshold of 10.
        if (!d.dragging && Vector2::Distance(pos, d.pressPosition) >= dragThreshold) {
            ExecuteHierarchy<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
            // A drag takes the press away from the control it started on.
            if (d.pointerPress && d.pointerPress != d.pointerDrag) {
                ExecuteHierarchy<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress = nullptr;
            }
        }
        // The call that begins a drag also sends its first OnDrag if the pointer moved.
        if (d.dragging && moved) ExecuteHierarchy<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
    }

    if (up) {
        if (d.pointerPress) {
            GameObject* press = d.pointerPress;
            ExecuteHierarchy<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // The click goes ahead only if the object now under the pointer resolves to the same
            // handler that was pressed; releasing elsewhere sends just the pointer up. Alive is
            // asked again because the OnPointerUp handler may have destroyed the object.
            GameObject* clickTarget = current ? GetEventHandler<IPointerClickHandler>(current) : nullptr;
            if (d.eligibleForClick && clickTarget == press && Alive(press))
                ExecuteHierarchy<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        if (d.dragging && d.pointerDrag && Alive(d.pointerDrag))
            ExecuteHierarchy<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        // Cleared last, so the handlers above still see the press and drag state in the event
        // data.
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.dragging = false;
        d.eligibleForClick = false;
    }
}

}  // namespace Engine
