/*
 * Builds the map from the filled fields, so an unset field is an absent key and not an empty
 * value.
 */
#include "ParloomSDK/bean/CustomEvent.h"

#include <algorithm>
#include <cctype>

namespace Parloom {
namespace {
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

AnyMap CustomEvent::ToDictionary() const {
    AnyMap map = AnyMap::object();
    if (!Blank(eventName)) map["eventName"] = eventName;
    if (!Blank(eventTag)) map["eventTag"] = eventTag;
    if (callbackId && !Blank(*callbackId)) map["callbackId"] = *callbackId;
    // A map that is set but empty is still sent; being unset is what drops it.
    if (partnerParameter) map["partnerParameter"] = *partnerParameter;
    if (callbackParameter) map["callbackParameter"] = *callbackParameter;
    if (revenue) map["revenue"] = *revenue;
    if (logs) map["logs"] = *logs;
    return map;
}

}  // namespace Parloom
