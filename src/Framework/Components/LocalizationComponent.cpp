// The dictionary read of the localization component.
#include "Framework/Components/LocalizationComponent.h"

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Event/LoadEventArgs.h"

namespace GameFramework {

namespace {
// Gives e away: it is queued, or released when the event manager no longer exists.
void FireEvent(GameEventArgs* e) {
    if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
        events->Fire(nullptr, e);
    } else {
        ReferencePool::Release(e);
    }
}
}  // namespace

void LocalizationComponent::ReadData(const std::string& dictionaryAssetName, void* userData) {
    auto* resource = ComponentRegistry::Get<ResourceComponent>();
    if (!resource) {
        // Even this immediate failure is reported through the event queue, so a requester handles
        // it like any other failed read.
        FireEvent(
            LoadDictionaryFailureEventArgs::Create(dictionaryAssetName, "Resource component is invalid.", userData));
        return;
    }
    LoadAssetCallbacks callbacks;
    callbacks.success = [](const std::string& assetName, AssetPtr asset, float duration, void* ud) {
        // The module, found again: the component may be gone by the time the asset arrives.
        auto* manager = GameFrameworkEntry::FindModule<LocalizationManager>();
        // Without the manager there is nowhere to store the dictionary, and the read ends without
        // an event.
        if (!manager) return;
        // A null asset skips parsing and shares the failure event with text that the parser
        // rejects.
        if (asset && manager->ParseData(asset->bytes, ud)) {
            FireEvent(LoadDictionarySuccessEventArgs::Create(assetName, duration, ud));
        } else {
            FireEvent(LoadDictionaryFailureEventArgs::Create(assetName, "Can not parse dictionary data.", ud));
        }
    };
    // Captures nothing, so it cannot refer to a destroyed component; the asset name and user data
    // come back as arguments.
    callbacks.failure = [](const std::string& assetName, LoadResourceStatus, const std::string& message, void* ud) {
        if (!GameFrameworkEntry::FindModule<LocalizationManager>()) return;
        FireEvent(LoadDictionaryFailureEventArgs::Create(assetName, message, ud));
    };
    resource->LoadAsset(dictionaryAssetName, 0, std::move(callbacks), userData);
}

}  // namespace GameFramework
