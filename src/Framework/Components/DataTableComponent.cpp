// The data-table store as a framework module, wired to asset loading and the load events.
#include "Framework/Components/DataTableComponent.h"

#include <memory>

#include "Framework/Components/EventComponent.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Event/LoadEventArgs.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

namespace {

// Takes ownership of e: it is either queued with the event manager or put back in the reference
// pool, so a caller must not touch it afterwards.
void FireEvent(GameEventArgs* e) {
    // The module, not the component: a read may finish while the scene is being torn down.
    if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
        events->Fire(nullptr, e);
    } else {
        ReferencePool::Release(e);
    }
}

// Owns the table manager together with a liveness token, alive_. The load callbacks hold the token
// only weakly, so an asset that arrives after Shutdown is dropped before it can reach the manager.
class DataTableModule final : public GameFrameworkModule {
public:
    DataTableModule() {
        // Weak on purpose: a strong copy inside the stored loader would keep the token alive, and
        // expired() would never turn true.
        std::weak_ptr<bool> alive = alive_;
        manager.SetAssetLoader([alive](const std::string& assetName, int priority,
                                       DataTableManager::LoadedCallback onLoaded,
                                       DataTableManager::FailedCallback onFailed) {
            auto* resource = ComponentRegistry::Get<ResourceComponent>();
            if (!resource) {
                // Runs inside the loader call itself, before it returns, unlike a failure reported
                // by the load.
                onFailed("Resource component is invalid.");
                return;
            }
            LoadAssetCallbacks callbacks;
            callbacks.success = [alive, onLoaded](const std::string&, AssetPtr asset, float, void*) {
                if (alive.expired()) return;
                // The conditional yields a temporary string, which the reference keeps alive to
                // the end of the callback. A null asset therefore becomes zero bytes and still
                // goes to onLoaded, not to onFailed.
                const std::string& b = asset ? asset->bytes : std::string();
                onLoaded(std::vector<std::uint8_t>(b.begin(), b.end()));
            };
            callbacks.failure = [alive, onFailed](const std::string&, LoadResourceStatus, const std::string& message,
                                                  void*) {
                if (alive.expired()) return;
                onFailed(message);
            };
            resource->LoadAsset(assetName, priority, std::move(callbacks));
        });
        manager.SetReadDataSuccessHandler([](const ReadDataTableSuccessInfo& info) {
            FireEvent(LoadDataTableSuccessEventArgs::Create(info.DataTableAssetName, info.Duration, info.UserData));
        });
        manager.SetReadDataFailureHandler([](const ReadDataTableFailureInfo& info) {
            FireEvent(LoadDataTableFailureEventArgs::Create(info.DataTableAssetName, info.ErrorMessage, info.UserData));
        });
    }
    void Update(float, float) override {}
    // Drops the one strong reference. Loads still in flight then end silently, with neither a
    // success nor a failure event.
    void Shutdown() override { alive_.reset(); }

    DataTableManager manager;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

DataTableManager* DataTableComponent::Manager() {
    return &GameFrameworkEntry::GetModule<DataTableModule>()->manager;
}

}  // namespace GameFramework
