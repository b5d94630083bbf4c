// The shared shape of the four preload caches: each path is requested once, its flag turns true
// when the asset has loaded, and lookups afterwards are plain map reads.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Base/GameEntry.h"

namespace Quillo {

template <class TAsset, class TCallbackArg = void>
class AssetLoadCache {
public:
    using Callback = std::conditional_t<std::is_void_v<TCallbackArg>, std::function<void()>,
                                        std::function<void(std::shared_ptr<const TAsset>)>>;
    using Decode = std::function<std::shared_ptr<const TAsset>(const GameFramework::Asset&)>;

    explicit AssetLoadCache(Decode decode) : decode_(std::move(decode)) {}

    // replaceCallback: the skeleton cache replaces a pending callback; the others refuse a second one.
    bool Request(const std::string& path, Callback callback, bool replaceCallback = false) {
        if (callback) {
            if (callbacks_.count(path) && !replaceCallback) {
                GameFramework::Log::Error("A callback for '{0}' is already waiting.", path);
                return false;
            }
            callbacks_[path] = std::move(callback);
        }
        if (loadFlag_.count(path)) {
            GameFramework::Log::Error("'{0}' has been requested already.", path);
            return false;
        }
        loadFlag_[path] = false;
        auto* resource = GameEntry::Resource();
        if (!resource) {
            GameFramework::Log::Error("Can not load '{0}': the resource component is missing.", path);
            return false;
        }
        GameFramework::LoadAssetCallbacks cbs;
        cbs.success = [this](const std::string& name, GameFramework::AssetPtr asset, float, void*) {
            OnSuccess(name, *asset);
        };
        resource->LoadAsset(path, std::move(cbs));
        return true;
    }

    bool IsPreloadReady() const {
        for (auto& [p, loaded] : loadFlag_)
            if (!loaded) return false;
        return true;
    }

    std::shared_ptr<const TAsset> Get(const std::string& path) const {
        auto it = assets_.find(path);
        return it == assets_.end() ? nullptr : it->second;
    }

    // The flag stays, so the path can not be requested again.
    void Release(const std::string& path) { assets_.erase(path); }
    size_t RequestedCount() const { return loadFlag_.size(); }

private:
    void OnSuccess(const std::string& path, const GameFramework::Asset& raw) {
        auto asset = decode_(raw);
        if (!asset) {
            // The game goes on without a broken picture, skeleton or template: it is logged once
            // and counts as done, so preload does not wait for it for ever; lookups find nothing.
            GameFramework::Log::Error("Asset '{0}' can not be read; the game goes on without it.", path);
            if (auto it = loadFlag_.find(path); it != loadFlag_.end()) it->second = true;
            callbacks_.erase(path);
            return;
        }
        assets_[path] = asset;
        if (auto it = loadFlag_.find(path); it != loadFlag_.end()) it->second = true;
        if (auto it = callbacks_.find(path); it != callbacks_.end()) {
            Callback cb = std::move(it->second);
            callbacks_.erase(it);
            if constexpr (std::is_void_v<TCallbackArg>)
                cb();
            else
                cb(asset);
        }
    }

    Decode decode_;
    std::map<std::string, std::shared_ptr<const TAsset>> assets_;
    std::map<std::string, bool> loadFlag_;
    std::map<std::string, Callback> callbacks_;
};

}  // namespace Quillo
