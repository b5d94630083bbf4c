#include "Framework/Resource/ResourceManager.h"

#include <algorithm>
#include <filesystem>

#include "Engine/Device.h"
#include "Engine/Time.h"
#include "Framework/AtomicFile.h"
#include "Framework/Components/ResourceComponent.h"
#include "Framework/Log.h"

namespace GameFramework {

bool IsSafeAssetName(const std::string& n) {
    if (n.empty() || n[0] == '/' || n[0] == '\\') return false;
    if (n.size() >= 2 && n[1] == ':') return false;  // drive prefix
    if (n.find('\\') != std::string::npos || n.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= n.size()) {
        size_t slash = n.find('/', start);
        std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ResourceManager::ContentRoot() const {
    return m_ContentRoot.empty() ? Engine::Device::ContentRoot() : m_ContentRoot;
}

bool ResourceManager::HasAsset(const std::string& assetName) const {
    if (!IsSafeAssetName(assetName)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(ContentRoot()) / assetName, ec);
}

void ResourceManager::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, void* userData) {
    m_Queue.push_back(Task{assetName, priority, m_NextSerial++, std::move(callbacks), userData, Engine::Time::frameCount()});
}

void ResourceManager::Update(float, float) {
    if (m_Queue.empty()) return;
    // Loads requested in an earlier frame complete now, higher priority first, then in request order.
    int frame = Engine::Time::frameCount();
    std::vector<Task> due;
    std::vector<Task> later;
    for (auto& t : m_Queue) (t.queuedFrame < frame ? due : later).push_back(std::move(t));
    m_Queue = std::move(later);
    std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.serial < b.serial;
    });
    for (auto& t : due) Complete(t);
}

void ResourceManager::Complete(Task& t) {
    auto fail = [&](LoadResourceStatus status, const std::string& message) {
        if (t.callbacks.failure) t.callbacks.failure(t.assetName, status, message, t.userData);
        else Log::Error("Load asset '{0}' failure: {1}", t.assetName, message);
    };
    if (!IsSafeAssetName(t.assetName)) {
        fail(LoadResourceStatus::NotExist, Text::Format("Asset name '{0}' is invalid: it must stay inside the content root.", t.assetName));
        return;
    }
    std::string path = (std::filesystem::path(ContentRoot()) / t.assetName).string();
    auto bytes = AtomicFile::ReadAll(path);
    if (!bytes) {
        fail(LoadResourceStatus::NotExist, Text::Format("Can not load asset '{0}'.", t.assetName));
        return;
    }
    auto asset = std::make_shared<Asset>();
    asset->name = t.assetName;
    asset->bytes = std::move(*bytes);
    asset->filePath = path;
    if (t.callbacks.success) t.callbacks.success(t.assetName, asset, 0.0f, t.userData);
}

void ResourceManager::Shutdown() { m_Queue.clear(); }

// ---- component front ----

ResourceManager* ResourceComponent::Manager() { return GameFrameworkEntry::GetModule<ResourceManager>(); }
GameFramework::ResourceMode ResourceComponent::ResourceMode() const { return Manager()->Mode(); }
void ResourceComponent::SetResourceMode(GameFramework::ResourceMode m) { Manager()->SetMode(m); }
const std::string& ResourceComponent::CurrentVariant() const { return Manager()->CurrentVariant(); }
void ResourceComponent::SetCurrentVariant(const std::string& v) { Manager()->SetCurrentVariant(v); }
void ResourceComponent::LoadAsset(const std::string& n, int p, LoadAssetCallbacks cb, void* ud) {
    Manager()->LoadAsset(n, p, std::move(cb), ud);
}
bool ResourceComponent::HasAsset(const std::string& n) const { return Manager()->HasAsset(n); }
int ResourceComponent::LoadingAssetCount() const { return Manager()->LoadingAssetCount(); }

}  // namespace GameFramework
