// What the improve page's list cells share: their children found by name on their own object,
// the profile and data managers, and one event subscriber of their own that drops its
// subscriptions when the cell is hidden or destroyed.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Extensions/DataManager/DataComponent.h"
#include "Framework/Event/EventHandler.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Sound/EnumSound.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"

namespace Engine {
class Button;
}

namespace Quillo {

class EventSubscriber;
class DataPlayer;

class ImproveCellBase {
public:
    virtual ~ImproveCellBase();

protected:
    // Finds the behaviour on the cell's object (made when absent) and the profile.
    void FindParts(Engine::GameObject* self);
    // Subscribes once per configuration: an earlier subscription of the cell is dropped first.
    void SubscribeOnce(void* owner, int eventId, GameFramework::EventHandler handler);
    void DropSubscriptions();

    UIBehavior* behavior = nullptr;
    DataPlayer* dataPlayer = nullptr;

private:
    EventSubscriber* subscriber = nullptr;
};

// A fixed caption of the improve layouts: shows the word named by `key` each time it is shown.
// A data manager of the game; null before the data component exists.
template <class T>
T* ImproveManager() {
    auto* data = GameEntry::Data();
    return data ? data->GetData<T>() : nullptr;
}
void PlayImproveSound(EnumSound sound);
// The reveal of a drawn card or skill, owned by `owner`: the content turns in from `startScale`; a
// special one (new, or the best quality) also takes a short burst behind it.
void PlayRevealMotion(const void* owner, Engine::Transform* content, Engine::Transform* burst, bool special,
                      Engine::Vector3 startScale);

// Interactable or not, with the grey look of a button that can not be used.
void SetButtonOn(Engine::Button* button, bool on);

// Text helpers of the improve screens.
namespace ImproveText {
// "Level {0}".
std::string Level(int level);
// "{0}/{1}".
std::string Ratio(long long a, long long b);
// The member name of an effect type, which is also its word name ("UnitHealth"); empty outside 1..11.
std::string EffectTypeName(int effectType);
// The member name of a quality ("Common" .. "Legendary"), also its word name.
std::string QualityName(int quality);
}  // namespace ImproveText

}  // namespace Quillo
