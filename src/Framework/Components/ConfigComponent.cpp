// The config store as a framework module, its text parse and its asset read.
#include "Framework/Components/ConfigComponent.h"

#include <charconv>
#include <memory>
#include <vector>

#include "Framework/Components/ResourceComponent.h"
#include "Framework/Event/EventManager.h"
#include "Framework/Event/LoadEventArgs.h"
#include "Framework/GameFrameworkModule.h"

namespace GameFramework {

namespace {

// Holds the entries for ConfigComponent, whose methods all reach the same store through Module().
class ConfigModule final : public GameFrameworkModule {
public:
    void Update(float, float) override {}
    void Shutdown() override {
        // Expires the weak pointers held by load callbacks, so a load that reports after shutdown
        // neither parses nor fires an event.
        alive.reset();
        configs.clear();
    }
    std::map<std::string, std::string> configs;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

ConfigModule* Module() {
    return GameFrameworkEntry::GetModule<ConfigModule>();
}

// Uses FindModule and allows for null: with no event manager to take the event, it must be
// released here.
void FireEvent(GameEventArgs* e) {
    if (auto* events = GameFrameworkEntry::FindModule<EventManager>()) {
        events->Fire(nullptr, e);
    } else {
        ReferencePool::Release(e);
    }
}

// Keeps empty cells, so column positions hold: a tab at the end adds an empty last cell, and an
// empty line gives one empty cell.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find('\t', from);
        cells.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return cells;
}

}  // namespace

void ConfigComponent::ReadData(const std::string& configAssetName, void* userData) {
    ReadData(configAssetName, 0, userData);
}

void ConfigComponent::ReadData(const std::string& configAssetName, int priority, void* userData) {
    auto* resource = ComponentRegistry::Get<ResourceComponent>();
    if (!resource) {
        FireEvent(LoadConfigFailureEventArgs::Create(configAssetName, "Resource component is invalid.", userData));
        return;
    }
    // The callbacks capture a weak pointer on purpose; a shared one would keep the flag alive past
    // Shutdown and defeat the check.
    std::weak_ptr<bool> alive = Module()->alive;
    LoadAssetCallbacks callbacks;
    callbacks.success = [alive](const std::string& assetName, AssetPtr asset, float duration, void* ud) {
        if (alive.expired()) return;
        if (asset && ParseData(asset->bytes)) {
            FireEvent(LoadConfigSuccessEventArgs::Create(assetName, duration, ud));
        } else {
            FireEvent(LoadConfigFailureEventArgs::Create(assetName, "Can not parse config data.", ud));
        }
    };
    callbacks.failure = [alive](const std::string& assetName, LoadResourceStatus, const std::string& message,
                                void* ud) {
        if (alive.expired()) return;
        FireEvent(LoadConfigFailureEventArgs::Create(assetName, message, ud));
    };
    resource->LoadAsset(configAssetName, priority, std::move(callbacks), userData);
}

// All or nothing: lines are gathered in parsed and reach the store only after every check has
// passed. The second cell is the name and the fourth the value; the others are ignored. Blank
// lines and lines starting with # are skipped, so empty text succeeds and adds nothing.
bool ConfigComponent::ParseData(const std::string& text) {
    std::map<std::string, std::string> parsed;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Going one past the size ends the loop after the last line. For text of size 2 that ends
        // in a newline, from becomes 2, an empty line is read, and from becomes 3.
        from = end == std::string::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto cells = SplitTabs(line);
        if (cells.size() < 4 || cells[1].empty()) return false;
        // A name given twice in the same text rejects the whole text.
        if (!parsed.emplace(cells[1], cells[3]).second) return false;
    }
    auto& configs = Module()->configs;
    // Checked before merging because merge would silently leave clashing names behind. Parsing the
    // same non-empty config twice therefore fails until RemoveAllConfigs is called.
    for (auto& [k, v] : parsed)
        if (configs.contains(k)) return false;
    configs.merge(parsed);
    return true;
}

bool ConfigComponent::HasConfig(const std::string& n) {
    return Module()->configs.contains(n);
}
int ConfigComponent::Count() {
    return static_cast<int>(Module()->configs.size());
}
void ConfigComponent::RemoveAllConfigs() {
    Module()->configs.clear();
}

// The default is returned only when the name is absent; a stored empty value is returned as it is.
std::string ConfigComponent::GetString(const std::string& n, const std::string& d) {
    auto& c = Module()->configs;
    auto it = c.find(n);
    return it == c.end() ? d : it->second;
}

int ConfigComponent::GetInt(const std::string& n, int d) {
    const std::string s = GetString(n);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number in range: 12 gives 12, while 12px, a leading space or plus
    // sign, or an overflow gives d.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : d;
}

float ConfigComponent::GetFloat(const std::string& n, float d) {
    const std::string s = GetString(n);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The same whole-text rule as GetInt. from_chars ignores the locale, so the decimal sign is a
    // point: 1.5 is read, 1,5 gives d.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : d;
}

// Ignores the case of ASCII letters, so TRUE counts as true. Other words, and numbers such as 1,
// give d.
bool ConfigComponent::GetBool(const std::string& n, bool d) {
    std::string s = GetString(n);
    for (auto& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (s == "true") return true;
    if (s == "false") return false;
    return d;
}

}  // namespace GameFramework
