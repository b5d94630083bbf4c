/*
 * Tries a list of shipped file names in order and hands the first usable text to a stored
 * callback. GetConfig fills the callback slot and starts ReadStreamAssetsFile on the owner, which
 * ends in RunAfterReadFile. The slot is static, so a second GetConfig replaces the callback even
 * for a read still under way. When no file qualifies, an error is logged and the callback is not
 * run.
 */
#include "ParloomSDK/bridge/ParloomSDKConfig.h"

#include <algorithm>
#include <cctype>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"

namespace Parloom {
namespace {
constexpr size_t kMaxConfigBytes = 1 << 20;

bool ReadFile(const std::string& path, std::string& out) {
    auto text = GameFramework::AtomicFile::ReadAll(path, kMaxConfigBytes);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// The casts matter because isspace is undefined for negative char values. Text made of spaces
// alone ends with b equal to e and gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::string ParloomSDKConfig::StreamingAssetsPath() {
    return Engine::Device::ContentRoot() + "/StreamingAssets";
}

void ParloomSDKConfig::GetConfig(Engine::Component* owner, std::function<void(const std::string&)> callback) {
    configCallback = std::move(callback);
    owner->StartCoroutine(ReadStreamAssetsFile(fileNames, RunAfterReadFile));
}

void ParloomSDKConfig::RunAfterReadFile(const std::string& text) {
    if (!configCallback) return;
    Engine::Debug::Log("config load finish and callback");
    configCallback(text);
}

// Both parameters are taken by value because the routine goes on after GetConfig has returned;
// references would dangle after the first co_await.
Engine::Routine ParloomSDKConfig::ReadStreamAssetsFile(std::vector<std::string> names,
                                                       std::function<void(const std::string&)> onRead) {
    co_await Engine::WaitForNextFrame{};
    std::string taken, source;
    for (const std::string& name : names) {
        std::string path = StreamingAssetsPath() + "/" + name;
        Engine::Debug::Log("filePath: " + path);
        std::string loaded;
        if (!ReadFile(path, loaded)) continue;
        std::string text = Trim(loaded);
        // Line feeds inside the text go as well, so a value wrapped as "ab", line feed, "cd"
        // becomes "abcd".
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        // A blank file, or one that looks like a JSON object, is not the configuration.
        if (text.empty() || text.front() == '{' || text.back() == '}') continue;
        taken = std::move(text);
        source = name;
        break;
    }
    if (taken.empty()) {
        Engine::Debug::LogError("missing config file - ParloomSDKConfig");
        co_return;
    }
    Engine::Debug::Log("ConfigString: " + source + ", " + std::to_string(taken.size()) + " characters");
    if (onRead) onRead(taken);
}

}  // namespace Parloom
