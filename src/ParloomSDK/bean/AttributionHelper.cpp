/*
 * Brings one attribution record and one listener together, whichever arrives first. Both setters
 * lead to CallOnce, which does nothing until the two are present and then fires a single time
 * until Reset. GetAttributionInfo falls back to the stored text when memory is empty, without
 * notifying the listener.
 */
#include "ParloomSDK/bean/AttributionHelper.h"

#include <algorithm>
#include <cctype>

#include "Engine/Debug.h"
#include "Platform/PlayerPrefs.h"

namespace Parloom {

AttributionHelper& AttributionHelper::GetInstance() {
    static AttributionHelper helper;
    return helper;
}

void AttributionHelper::SetAttributionInfo(const AttributionInfo& record) {
    info = record;
    CallOnce();
}

void AttributionHelper::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> action) {
    attributionInfoDelegate = std::move(action);
    if (attributionInfoDelegate && info) CallOnce();
}

void AttributionHelper::CallOnce() {
    if (!attributionInfoDelegate || hasCall || !info) return;
    // Set before the call, so a listener that calls SetAttributionInfo itself is not entered
    // again.
    hasCall = true;
    attributionInfoDelegate(*info);
}

std::optional<AttributionInfo> AttributionHelper::GetAttributionInfo() {
    if (info) return info;
    std::string stored = Platform::PlayerPrefs::GetString(kPrefsKey, "");
    // all_of is true for an empty string, so a missing key ends here too.
    if (std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c); })) return std::nullopt;
    try {
        info = AttributionInfo::FromJson(stored);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Stored attribution is unreadable and is ignored: ") + e.what());
        return std::nullopt;
    }
    return info;
}

void AttributionHelper::Reset() {
    info.reset();
    attributionInfoDelegate = nullptr;
    hasCall = false;
}

}  // namespace Parloom
