/*
 * Turns each bridge operation into one static call on a named Java class and turns the answer back
 * into a C++ value. Arguments are wrapped as JavaValue, structured ones as JSON text, and go
 * through CallStatic, CallStaticWithString or CallStaticWithBool, which catch standard exceptions,
 * log them and report failure by their return value. Most operations then fall back to a default
 * such as false, -1 or an empty record. GetLoadingStatusSummary and getGameAccountId throw
 * NativeAnswerError instead, so their callers must be ready to catch it. The only state is the
 * constant class name.
 */
#include "ParloomSDK/bridge/ParloomSDKBridgeAndroid.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "Engine/Debug.h"

namespace Parloom {
namespace {
using Platform::JavaValue;

JavaValue Text(const std::string& s) {
    return JavaValue(s);
}

// Builds the one JSON shape shared by Log and logThirdEvent. A null paramMap is written as JSON
// null, so the receiver can tell it from an empty map.
std::string EventJson(const std::string& eventName, const StringMap* paramMap) {
    AnyMap o = AnyMap::object();
    o["eventName"] = eventName;
    o["params"] = paramMap ? Json::FromStringMap(*paramMap) : AnyMap(nullptr);
    return o.dump();
}

// The reason may hold text that came from outside, so it passes through SafeLogText before it is
// logged; the method name is a literal in this code's own calls.
void Failed(const std::string& method, const std::string& why) {
    Engine::Debug::LogError("ParloomSDKBridge: native call " + method + " failed: " + Json::SafeLogText(why));
}

// Logs like Failed, then lets the caller know: the operation has no value to give.
[[noreturn]] void Fail(const std::string& method, const std::string& why) {
    Failed(method, why);
    // The exception carries the reason as given; only the log line went through SafeLogText.
    throw NativeAnswerError("native call " + method + " failed: " + why);
}

// Returns a view into the caller's text, so that text must outlive the result. The cast to
// unsigned char is needed because isspace is undefined for negative char values. Blank input ends
// as an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

// Targets the platform's standard bridge class; the other constructor lets the caller name a
// different one.
ParloomSDKBridgeAndroid::ParloomSDKBridgeAndroid() : className(Platform::NativeRuntime::kBridgeClass) {}

// True means only that the Java call finished without a standard exception. The operations below
// ignore the result, so for them a failure shows up in the log alone.
bool ParloomSDKBridgeAndroid::CallStatic(const std::string& methodName, std::vector<JavaValue> args) {
    try {
        Platform::JavaClass(className).CallStatic(methodName, std::move(args));
        return true;
    } catch (const std::exception& e) {
        Failed(methodName, e.what());
        return false;
    }
}

// An empty optional stands for a failed call, which keeps it apart from a call that answered with
// an empty string.
std::optional<std::string> ParloomSDKBridgeAndroid::CallStaticWithString(const std::string& methodName,
                                                                         std::vector<JavaValue> args) {
    try {
        return Platform::JavaClass(className).CallStaticString(methodName, std::move(args));
    } catch (const std::exception& e) {
        Failed(methodName, e.what());
        return std::nullopt;
    }
}

// False can mean either that Java answered false or that the call failed; only the log tells them
// apart.
bool ParloomSDKBridgeAndroid::CallStaticWithBool(const std::string& methodName, std::vector<JavaValue> args) {
    try {
        return Platform::JavaClass(className).CallStaticBool(methodName, std::move(args));
    } catch (const std::exception& e) {
        Failed(methodName, e.what());
        return false;
    }
}

// Hand-written parser for launch answers. " 1,234.00 " is trimmed, the comma is skipped, the zero
// fraction is accepted and the result is 1234; "1.5" gives -1. A real answer of "-1" looks the
// same as a failure.
int32_t ParloomSDKBridgeAndroid::ParseLaunchAnswer(const std::optional<std::string>& text) {
    if (!text) return -1;
    std::string_view s = Trim(*text);
    bool negative = false;
    // The sign is taken off here and applied after the loop, so the digits are gathered as a
    // positive number.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t value = 0;
    bool anyDigit = false, inFraction = false;
    for (char c : s) {
        if (inFraction) {
            // After the point only zeros may follow, so a second point, a comma or a non-zero
            // digit all end here.
            if (c != '0') return -1;
            anyDigit = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            value = value * 10 + (c - '0');
            // Stops before the 64-bit value can overflow on long input. The limit is one above the
            // int32 maximum so that 2147483648 survives this far and "-2147483648" can still be
            // read.
            if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return -1;
        } else if (c == ',' && anyDigit) {
            // thousands separator
        } else if (c == '.') {
            inFraction = true;
        } else {
            return -1;
        }
    }
    // Rejects input with no digits at all, such as blank text, a lone sign or a lone point; ".0"
    // passes and gives 0.
    if (!anyDigit) return -1;
    if (negative) value = -value;
    // Catches a positive 2147483648, which the check in the loop lets through.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int32_t>(value);
}

void ParloomSDKBridgeAndroid::initWithConfig(const std::string& fileContent) {
    // The activity is handed over before init. The two calls fail independently: init is still
    // attempted when setActivity has failed.
    CallStatic("setActivity", {JavaValue(Platform::NativeRuntime::CurrentActivity())});
    CallStatic("init", {Text(fileContent)});
}

// cls is only an argument for Java; the class that receives the call is still the className field.
int32_t ParloomSDKBridgeAndroid::tryLaunchOrOpenAppStore(const std::string& packageName, const std::string& cls,
                                                         const AnyMap& dataDict) {
    return ParseLaunchAnswer(
        CallStaticWithString("tryLaunchOrOpenAppStore", {Text(packageName), Text(cls), Text(dataDict.dump())}));
}

void ParloomSDKBridgeAndroid::onResume() {
    CallStatic("onResume");
}
void ParloomSDKBridgeAndroid::onPause() {
    CallStatic("onPause");
}

void ParloomSDKBridgeAndroid::Log(const std::string& eventName, const StringMap* paramMap) {
    CallStatic("log", {Text(EventJson(eventName, paramMap))});
}

void ParloomSDKBridgeAndroid::logThirdLevel(int32_t level) {
    CallStatic("logThirdLevel", {JavaValue(level)});
}

void ParloomSDKBridgeAndroid::logThirdEvent(const std::string& eventName, const StringMap* paramMap) {
    CallStatic("logThirdEvent", {Text(EventJson(eventName, paramMap))});
}

void ParloomSDKBridgeAndroid::logThirdEventWithCustomEvent(const CustomEvent* customEvent) {
    // A null event sends nothing at all, unlike a null paramMap in logThirdEvent, which still
    // sends the event.
    if (!customEvent) return;
    CallStatic("logThirdEventWithCustomEvent", {Text(customEvent->ToJson())});
}

// Gives a default StaticInfo both when the call fails and when its text cannot be parsed; the
// second case gets its own log line.
StaticInfo ParloomSDKBridgeAndroid::GetStaticInfo() {
    auto text = CallStaticWithString("getStaticInfo");
    if (!text) return {};
    try {
        return StaticInfo::fromJson(*text);
    } catch (const std::exception& e) {
        Failed("getStaticInfo", std::string("unreadable answer: ") + e.what());
        return {};
    }
}

std::string ParloomSDKBridgeAndroid::GetUMPParameters() {
    // A failed call and an empty answer look alike to the caller.
    return CallStaticWithString("getUMPParameters").value_or("");
}
bool ParloomSDKBridgeAndroid::IsPrivacyOptionsRequired() {
    return CallStaticWithBool("isPrivacyOptionsRequired");
}
void ParloomSDKBridgeAndroid::ShowPrivacyOptionsForm() {
    CallStatic("showPrivacyOptionsForm");
}
void ParloomSDKBridgeAndroid::SetDebugGeography(int32_t index) {
    CallStatic("setDebugGeography", {JavaValue(index)});
}
void ParloomSDKBridgeAndroid::SetWebAdListener() {
    CallStatic("setWebAdListener");
}
bool ParloomSDKBridgeAndroid::IsWebAdReady() {
    return CallStaticWithBool("isWebAdReady");
}
void ParloomSDKBridgeAndroid::ShowUrl() {
    CallStatic("showUrl");
}
void ParloomSDKBridgeAndroid::ShowAppOpenWithTimeout(float timeout) {
    CallStatic("showAppOpenWithTimeout", {JavaValue(timeout)});
}
bool ParloomSDKBridgeAndroid::HasInterstitial(const std::string& adEntry) {
    return CallStaticWithBool("hasInterstitial", {Text(adEntry)});
}
void ParloomSDKBridgeAndroid::ShowInterstitial(const std::string& adEntry) {
    CallStatic("showInterstitial", {Text(adEntry)});
}
bool ParloomSDKBridgeAndroid::HasReward(const std::string& adEntry) {
    return CallStaticWithBool("hasReward", {Text(adEntry)});
}
void ParloomSDKBridgeAndroid::ShowReward(const std::string& adEntry) {
    CallStatic("showReward", {Text(adEntry)});
}
void ParloomSDKBridgeAndroid::ShowOrReShowBanner(BannerPos pos) {
    // The position crosses to Java as its integer value, so renumbering BannerPos changes what
    // Java receives.
    CallStatic("showOrReShowBanner", {JavaValue(static_cast<int32_t>(pos))});
}
void ParloomSDKBridgeAndroid::HideBanner() {
    CallStatic("hideBanner");
}
void ParloomSDKBridgeAndroid::RemoveBanner() {
    CallStatic("removeBanner");
}
void ParloomSDKBridgeAndroid::SetBannerBackgroundColor(float red, float green, float blue, float alpha) {
    CallStatic("setBannerBackgroundColor", {JavaValue(red), JavaValue(green), JavaValue(blue), JavaValue(alpha)});
}

// Throws rather than returning an empty map, so an empty result means that Java really sent an
// empty object.
StringMap ParloomSDKBridgeAndroid::GetLoadingStatusSummary() {
    auto text = CallStaticWithString("getLoadingStatusSummary");
    if (!text) {
        Fail("getLoadingStatusSummary", "no answer");
    }
    auto parsed = Json::ParseUntrusted(*text);
    if (!parsed || !parsed->is_object()) {
        Fail("getLoadingStatusSummary", "answer is not a JSON object");
    }
    StringMap out;
    for (auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            // One bad member rejects the whole answer: {"a":"1","b":2} throws naming b, and the
            // entry already copied for a is discarded.
            Fail("getLoadingStatusSummary", "member '" + key + "' is not a string");
        }
        out[key] = value.get<std::string>();
    }
    return out;
}

bool ParloomSDKBridgeAndroid::isLogin() {
    return CallStaticWithBool("isLogin");
}

// Throws on a failed or unreadable answer, so 0 is returned only when Java sent a zero.
int64_t ParloomSDKBridgeAndroid::getGameAccountId() {
    auto text = CallStaticWithString("getGameAccountId");
    if (!text) {
        Fail("getGameAccountId", "no answer");
    }
    std::string_view s = Trim(*text);
    // from_chars accepts a leading minus but neither a plus sign nor leading blanks, so both are
    // removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses trailing characters, so "12ab" fails instead of giving 12; ec covers
    // text without digits and values beyond 64 bits.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) {
        Fail("getGameAccountId", "answer is not a 64-bit integer");
    }
    return value;
}

std::string ParloomSDKBridgeAndroid::getSessionToken() {
    return CallStaticWithString("getSessionToken").value_or("");
}
void ParloomSDKBridgeAndroid::Logout() {
    CallStatic("logout");
}
void ParloomSDKBridgeAndroid::SignOut() {
    CallStatic("signOut");
}
void ParloomSDKBridgeAndroid::UploadRoleLogin(const std::string& serverId, const std::string& serverName,
                                              const std::string& roleId, const std::string& roleName) {
    CallStatic("uploadRoleLogin", {Text(serverId), Text(serverName), Text(roleId), Text(roleName)});
}
// No login result comes back from this call; ParloomSDKCallback has the handlers autoLoginSuccess
// and autoLoginFail for it.
void ParloomSDKBridgeAndroid::autoLoginAsync(bool platformLogin) {
    CallStatic("autoLoginAsync", {JavaValue(platformLogin)});
}
void ParloomSDKBridgeAndroid::checkLoginAsync() {
    CallStatic("checkLoginAsync");
}
// The login type travels as the text from ToText, not as a number, and the same holds for bind and
// unbind.
void ParloomSDKBridgeAndroid::loginWithTypeAsync(LOGIN_TYPE t) {
    CallStatic("loginWithTypeAsync", {Text(ToText(t))});
}
void ParloomSDKBridgeAndroid::bindWithTypeAsync(LOGIN_TYPE t) {
    CallStatic("bindWithTypeAsync", {Text(ToText(t))});
}
void ParloomSDKBridgeAndroid::unbindWithTypeAsync(LOGIN_TYPE t) {
    CallStatic("unbindWithTypeAsync", {Text(ToText(t))});
}
void ParloomSDKBridgeAndroid::getUserInfoAsync() {
    CallStatic("getUserInfoAsync");
}
void ParloomSDKBridgeAndroid::getBindTransferCode() {
    CallStatic("getBindTransferCode");
}
void ParloomSDKBridgeAndroid::generateTransferCode() {
    CallStatic("generateTransferCode");
}
void ParloomSDKBridgeAndroid::bindTransferCode(const std::string& code) {
    CallStatic("bindTransferCode", {Text(code)});
}
void ParloomSDKBridgeAndroid::bindTransferCodeAndReLogin(const std::string& code) {
    CallStatic("bindTransferCodeAndReLogin", {Text(code)});
}
void ParloomSDKBridgeAndroid::shareFacebookAsync(const std::optional<std::string>& url,
                                                 const std::vector<uint8_t>* image) {
    // Missing values are sent as Java null so that the call keeps its two arguments; an empty url
    // or an empty image is still sent as a value.
    CallStatic("shareFacebookAsync", {url ? Text(*url) : JavaValue(Platform::JavaNull{}),
                                      image ? JavaValue(*image) : JavaValue(Platform::JavaNull{})});
}

}  // namespace Parloom
