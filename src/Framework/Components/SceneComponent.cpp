/*
 * Turns scene assets into engine scenes and reports the outcome of a load as events. LoadScene
 * lists the name in m_Loading and passes two callbacks to the resource component. The success
 * callback takes the name off that list, has BuildScene make the scene and records both in
 * m_Loaded; the failure callback only takes the name off and fires an event. UnloadScene drops the
 * m_Loaded entry and has the world unload the scene.
 */
#include "Framework/Components/SceneComponent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Engine/World.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/GameFrameworkModule.h"
#include "Framework/Layout/Layout.h"
#include "Framework/Log.h"

namespace GameFramework {

namespace {
// Takes over e: without an event manager the arguments go straight back to the reference pool, so
// callers never release them.
void FireEvent(GameEventArgs* e) {
    if (auto* events = GameFrameworkEntry::FindModule<EventManager>())
        events->Fire(nullptr, e);
    else
        ReferencePool::Release(e);
}
}  // namespace

// The load callbacks hold their own share of this flag, so one that runs after the component is
// gone sees false and returns before it touches a member.
SceneComponent::~SceneComponent() {
    *m_Alive = false;
}

std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (auto& l : m_Loaded) names.push_back(l.assetName);
    return names;
}

bool SceneComponent::SceneIsLoaded(const std::string& name) const {
    return std::any_of(m_Loaded.begin(), m_Loaded.end(), [&](const Loaded& l) { return l.assetName == name; });
}

bool SceneComponent::SceneIsLoading(const std::string& name) const {
    return std::find(m_Loading.begin(), m_Loading.end(), name) != m_Loading.end();
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, void* userData) {
    if (SceneIsLoaded(sceneAssetName) || SceneIsLoading(sceneAssetName)) {
        FireEvent(
            LoadSceneFailureEventArgs::Create(sceneAssetName, "The scene is already loaded or loading.", userData));
        return;
    }
    auto* resource = ComponentRegistry::Get<ResourceComponent>();
    if (!resource) {
        FireEvent(LoadSceneFailureEventArgs::Create(sceneAssetName, "The resource component is missing.", userData));
        return;
    }
    // The name is listed before the request goes out, so a second LoadScene for it is refused
    // while this one is pending.
    m_Loading.push_back(sceneAssetName);
    LoadAssetCallbacks callbacks;
    auto alive = m_Alive;
    callbacks.success = [this, alive](const std::string& name, AssetPtr asset, float duration, void* ud) {
        if (!*alive) return;
        // The name leaves m_Loading before the build, so after a failed build it is in neither
        // list and can be requested again.
        std::erase(m_Loading, name);
        Engine::Scene* scene = BuildScene(name, asset->bytes);
        if (!scene) {
            FireEvent(LoadSceneFailureEventArgs::Create(name, "The scene asset is not a scene description.", ud));
            return;
        }
        m_Loaded.push_back(Loaded{name, scene});
        // Progress is reported just once, as 1.0, right before the success event.
        FireEvent(LoadSceneUpdateEventArgs::Create(name, 1.0f, ud));
        FireEvent(LoadSceneSuccessEventArgs::Create(name, duration, ud));
    };
    callbacks.failure = [this, alive](const std::string& name, LoadResourceStatus status, const std::string& message,
                                      void* ud) {
        if (!*alive) return;
        std::erase(m_Loading, name);
        FireEvent(
            LoadSceneFailureEventArgs::Create(name, std::string(LoadResourceStatusName(status)) + ": " + message, ud));
    };
    resource->LoadAsset(sceneAssetName, priority, std::move(callbacks), userData);
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName) {
    auto it =
        std::find_if(m_Loaded.begin(), m_Loaded.end(), [&](const Loaded& l) { return l.assetName == sceneAssetName; });
    if (it == m_Loaded.end()) {
        Log::Warning("Scene '{0}' is not loaded.", sceneAssetName);
        return;
    }
    // The pointer is copied out first because the erase invalidates the iterator.
    Engine::Scene* scene = it->scene;
    m_Loaded.erase(it);
    Engine::World::Instance().UnloadScene(scene);
}

Engine::Scene* SceneComponent::BuildScene(const std::string& sceneAssetName, const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into a null result before any scene is created.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        Log::Error("Scene '{0}' is not a scene description.", sceneAssetName);
        return nullptr;
    }
    Engine::World& world = Engine::World::Instance();
    Engine::Scene* scene = world.CreateScene(sceneAssetName);
    Engine::Scene* previous = world.ActiveScene();
    // Objects built without a parent land in the active scene.
    world.SetActiveScene(scene);
    for (const auto& object : root["objects"]) Layout::InstantiateTree(object, nullptr, sceneAssetName);
    // If no scene was active before, the new one stays active.
    world.SetActiveScene(previous ? previous : scene);
    return scene;
}

}  // namespace GameFramework
