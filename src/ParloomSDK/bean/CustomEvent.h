// One event for the native library's partner event log, and the map it is sent as.
#pragma once
#include <optional>
#include <string>

#include "ParloomSDK/base/ParloomJson.h"

namespace Parloom {

struct CustomEvent {
    std::string eventName;
    std::string eventTag;
    std::optional<AnyMap> partnerParameter;
    std::optional<AnyMap> callbackParameter;
    std::optional<AnyMap> revenue;
    std::optional<std::string> callbackId;
    std::optional<AnyMap> logs;

    // Blank texts and unset maps are left out.
    AnyMap ToDictionary() const;
    std::string ToJson() const { return ToDictionary().dump(); }
};

}  // namespace Parloom
