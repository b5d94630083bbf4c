// The install attribution cache: the last record the native library reported (or the one kept
// in the preferences store from an earlier run) and a listener that hears it once per run.
#pragma once
#include <functional>
#include <optional>

#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

class AttributionHelper {
public:
    static constexpr const char* kPrefsKey = "ParloomSDK.AttributionInfo";

    static AttributionHelper& GetInstance();

    void SetAttributionInfo(const AttributionInfo& info);
    void SetAttributionInfoListener(std::function<void(const AttributionInfo&)> action);
    void CallOnce();
    std::optional<AttributionInfo> GetAttributionInfo();

    std::optional<AttributionInfo> info;
    std::function<void(const AttributionInfo&)> attributionInfoDelegate;
    bool hasCall = false;

    // Forgets everything (tests).
    void Reset();
};

}  // namespace Parloom
