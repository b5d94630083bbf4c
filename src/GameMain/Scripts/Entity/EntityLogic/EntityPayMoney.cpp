/*
 * Runs a money label through two phases on one clock: it grows in place, then rises and fades.
 * OnShow sets text, colour, material and start values from the show data, and OnUpdate moves only
 * the values that the getters hand out. At the end it fires one event with the room id and stops;
 * it does not hide itself.
 */
#include "GameMain/Scripts/Entity/EntityLogic/EntityPayMoney.h"

#include <cmath>

#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/Utility/IntStringUtility.h"

namespace Quillo {
using namespace GameFramework;

// Overshoots at both ends: t 0.25 gives about -0.1 and t 0.75 about 1.1, so the label's scale
// briefly leaves the range 0 to 1.
float EntityPayMoney::EaseInOutBack(float t) {
    const float c2 = 1.70158f * 1.525f;
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
}

float EntityPayMoney::EaseInExpo(float t) {
    // The power alone would give about 0.001 at t 0, hence the exact 0. Most of the change comes
    // late: t 0.5 gives only 2^-5, about 0.03.
    return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
}

void EntityPayMoney::OnShow(IReference* userData) {
    EntityLogicEx::OnShow(userData);
    entityData = dynamic_cast<Quillo::EntityDataPayMoney*>(userData);
    if (!entityData) return;
    const auto* materials = gameObject()->GetComponent<EntityPayMoneyMaterial>();
    const bool green = entityData->Quality() == 1;
    text = "+" + IntStringUtility::IntToString(entityData->PayValue());
    color =
        green ? Engine::Color(130 / 255.0f, 254 / 255.0f, 73 / 255.0f) : Engine::Color(1.0f, 210 / 255.0f, 54 / 255.0f);
    // Without the material component on the object the name is left empty.
    material = materials ? (green ? materials->outLineBlack : materials->outLineWhite) : std::string();
    labelPosition = {0, 0.3f, 0};
    labelScale = 0;
    clock = 0;
    finished = false;
}

void EntityPayMoney::OnHide(bool isShutdown, IReference* userData) {
    entityData = nullptr;
    EntityLogicEx::OnHide(isShutdown, userData);
}

void EntityPayMoney::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogicEx::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!entityData || finished) return;
    // Pause sets timeScale to 0, which stops the clock and so freezes both phases.
    clock += elapseSeconds * timeScale;
    if (clock < kGrowTime) {
        labelScale = EaseInOutBack(clock / kGrowTime);
        return;
    }
    labelScale = 1;
    // Capped at 1, so a long frame still ends exactly at height 0.5 and alpha 0.
    float t = std::min(1.0f, (clock - kGrowTime) / kRiseTime);
    float e = EaseInExpo(t);
    labelPosition.y = 0.3f + (0.5f - 0.3f) * e;
    color.a = 1 - e;
    if (t >= 1) {
        // Set before firing, so later updates return early and the event goes out once per
        // showing.
        finished = true;
        if (auto* events = GameEntry::Event()) events->Fire(this, HidePayMoneyEventArgs::Create(entityData->RoomSid()));
    }
}

}  // namespace Quillo
