/*
 * Estimates how far the device clock is from a web server's clock, and runs general GET and POST
 * requests whose replies are only logged. Every request goes through one replaceable client shared
 * by all instances. A coroutine sends the request and then waits for its callback to fill a shared
 * result. With the default client those callbacks are delivered from Update, so a live component
 * has to keep updating or the waits never finish. The file also builds event records and encodes
 * them into a request address.
 */
#include "GameMain/Scripts/Utility/NetUtility.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/Components/SettingComponent.h"
#include "Framework/JsonReader.h"
#include "GameMain/Scripts/Utility/TimeUtility.h"
#include "Platform/SystemInfo.h"

namespace {

struct HttpClient {
    Platform::HttpGetFunction get = Platform::CurlHttpGet::Function();
    NetUtility::HttpPostFunction post = [](const std::string& url, const std::string& body,
                                           const std::string& contentType, Platform::HttpGetCallback done) {
        Platform::CurlHttpGet::Instance().Post(url, body, contentType, std::move(done));
    };
    // Serves GET and POST alike, since both default functions use the same client instance.
    std::function<void()> deliver = [] { Platform::CurlHttpGet::Instance().DeliverFinished(); };
};

// Shared by GET and POST: the reply's code and message, or the failure.
void LogReply(const Platform::HttpGetResult& r) {
    // A transport failure has no reply worth parsing, so the body is read only when error is
    // empty.
    if (!r.error.empty()) {
        Engine::Debug::LogError("发起网络请求失败： -" + r.error);
        return;
    }
    BaseResponse response = BaseResponse::FromJson(r.body);
    Engine::Debug::Log("Code:" + response.code + "  Msg:" + response.msg);
}

HttpClient& Client() {
    static HttpClient c;
    return c;
}

std::string Base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Three bytes form 24 bits, cut into four 6-bit indexes: "Man" becomes "TWFu". The casts to
    // uint8_t matter because a negative char would otherwise spread its sign over the higher bits.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += abc[v >> 6 & 63];
        out += abc[v & 63];
    }
    // One or two bytes left over are padded to a full group of four: "M" gives "TQ==" and "Ma"
    // gives "TWE=". Input that divides by three, or is empty, takes neither branch.
    if (i + 1 == bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += abc[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string MirabundRequestData::ToJson() const {
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys by name.
    // Fields left empty are still written, and dump throws if a text is not valid UTF-8.
    nlohmann::ordered_json j;
    j["type"] = type;
    j["subactid"] = subactid;
    j["actid"] = actid;
    j["userinfo"] = userinfo;
    j["timezone"] = timezone;
    j["googleid"] = googleid;
    j["province"] = province;
    j["region"] = region;
    j["os"] = os;
    j["appver"] = appver;
    j["appcqid"] = appcqid;
    j["apptypeid"] = apptypeid;
    j["accid"] = accid;
    j["deviceid"] = deviceid;
    j["imei"] = imei;
    return j.dump();
}

std::string MirabundRequestData::GetUri(const MirabundRequestData& data) {
    return RequestUrl + "?paramStr=" + Base64(data.ToJson());
}

BaseResponse BaseResponse::FromJson(const std::string& json) {
    BaseResponse r;
    // A reply is small; anything larger or deeper is not one of ours.
    auto parsed = GameFramework::JsonReader::Parse(json, 64 * 1024);
    if (!parsed || !parsed->is_object()) return r;
    const nlohmann::json& j = *parsed;
    // Accepts the code as text or as another JSON value: both "0" and 0 end up as the text 0. A
    // missing key leaves the field empty.
    if (auto it = j.find("code"); it != j.end()) r.code = it->is_string() ? it->get<std::string>() : it->dump();
    if (auto it = j.find("msg"); it != j.end()) r.msg = it->is_string() ? it->get<std::string>() : it->dump();
    return r;
}

std::string NetUtility::ProbeUrl() {
    // The settings store first, then an address set in code, then the environment (how tests
    // and offline machines keep the probe on this machine), then the built-in public server.
    // The store is found through the component registry, so the probe also works before the
    // game entry has started.
    if (auto* setting = GameFramework::ComponentRegistry::Get<GameFramework::SettingComponent>()) {
        std::string url = setting->GetString(ProbeUrlSetting, "");
        if (!url.empty()) return url;
    }
    // netUr2 is never empty by default, so the flag is what tells a chosen address from the
    // built-in one. Assigning netUr2 directly does not raise it, and the environment then still
    // wins.
    if (probeUrlSet) return netUr2;
    if (const char* env = std::getenv("QUILLO_NET_TIME_URL"); env && *env) return env;
    return netUr2;
}

void NetUtility::SetHttpGet(Platform::HttpGetFunction get, std::function<void()> deliverEachFrame) {
    Client().get = std::move(get);
    Client().deliver = std::move(deliverEachFrame);
}

void NetUtility::ResetHttpGet() {
    // Restores all three functions, so a replaced POST is undone here as well.
    Client() = HttpClient{};
}

void NetUtility::SetHttpPost(HttpPostFunction post) {
    // Leaves the per-frame delivery as it is; a replacement must call back by itself or through
    // the function already set there.
    Client().post = std::move(post);
}

void NetUtility::Awake() {
    if (!instance) instance = this;
}

void NetUtility::Start() {
    StartCoroutine(IServerTime(ProbeUrl()));
}

void NetUtility::Update() {
    if (Client().deliver) Client().deliver();
}

void NetUtility::OnApplicationFocus(bool) {
    // The argument is ignored: losing focus starts a probe just as gaining it does. Probes may
    // overlap, and the last to finish sets the offset.
    StartCoroutine(IServerTime(ProbeUrl()));
}

void NetUtility::OnDestroy() {
    // The first instance stays the instance for the whole run, but never as a dangling pointer.
    if (instance == this) instance = nullptr;
}

// The address is taken by value so that the coroutine frame owns it; a reference could dangle once
// the routine is suspended.
Engine::Routine NetUtility::IServerTime(std::string url) {
    struct State {
        bool done = false;
        Platform::HttpGetResult result;
    };
    // Shared with the callback, which may run after the routine has been destroyed; its own copy
    // keeps the state valid then.
    auto state = std::make_shared<State>();
    Client().get(url, [state](const Platform::HttpGetResult& r) {
        state->result = r;
        state->done = true;
    });
    // The wait holds a plain pointer: the frame's own `state` keeps the result alive.
    const State* waiting = state.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->done; }};

    const Platform::HttpGetResult& r = state->result;
    // Each early exit from here on leaves the previous offset untouched, so a failed probe does
    // not reset the time.
    if (!r.error.empty()) {
        Engine::Debug::LogWarning("Network time request to " + url + " failed: " + r.error);
        co_return;
    }
    auto it = r.headers.find("DATE");
    if (!r.hasHeaders || it == r.headers.end()) {
        Engine::Debug::Log("DATE is null");
        co_return;
    }
    Platform::DateTime server = GMT2Local(it->second);
    if (server == Platform::DateTime::MinValue()) {
        Engine::Debug::LogWarning("Network time: unreadable Date header \"" + it->second + "\"");
        co_return;
    }
    // Both sides are local times, so the zone cancels out. A server at 12:00:10 against a device
    // at 12:00:07 stores plus three seconds in ticks. The device clock is read after the reply has
    // arrived, so the travel time is part of the result.
    Quillo::TimeUtility::local2NetDeltaTicks = server.Ticks() - Platform::DateTime::Now().Ticks();
}

void NetUtility::Get(const std::string& url) {
    StartCoroutine(HttpGet(url));
}

Engine::Routine NetUtility::HttpGet(std::string url) {
    // The empty optional doubles as the "not finished" mark, so no separate flag is needed.
    auto state = std::make_shared<std::optional<Platform::HttpGetResult>>();
    Client().get(url, [state](const Platform::HttpGetResult& r) { *state = r; });
    const auto* waiting = state.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->has_value(); }};
    LogReply(**state);
}

// Unlike Get, this does not start itself: the caller has to run the returned routine.
Engine::Routine NetUtility::Post(std::string url, std::string postData) {
    auto state = std::make_shared<std::optional<Platform::HttpGetResult>>();
    Client().post(url, postData, "application/json", [state](const Platform::HttpGetResult& r) { *state = r; });
    const auto* waiting = state.get();
    co_await Engine::WaitUntil{[waiting] { return waiting->has_value(); }};
    LogReply(**state);
}

Platform::DateTime NetUtility::GMT2Local(const std::string& gmt) {
    enum class Form { None, Offset, Gmt } form = Form::None;
    std::string text = gmt;
    // A text with a numeric offset such as "08:49:37 GMT+0800" loses its "GMT" and is read as
    // "08:49:37 +0800". The removal comes before the next test, which would otherwise choose the
    // plain GMT form.
    if (text.find("+0") != std::string::npos) {
        for (size_t p; (p = text.find("GMT")) != std::string::npos;) text.erase(p, 3);
        form = Form::Offset;
    }
    if (Upper(text).find("GMT") != std::string::npos) form = Form::Gmt;
    if (form == Form::None) {
        // This result is returned as parsed, without the conversion to local time that the two RFC
        // 1123 forms get.
        auto general = Platform::DateParse::General(text);
        return general ? *general : Platform::DateTime::MinValue();
    }
    auto utc = form == Form::Gmt ? Platform::DateParse::Rfc1123Gmt(text) : Platform::DateParse::Rfc1123Offset(text);
    if (!utc) return Platform::DateTime::MinValue();
    return utc->ToLocalTime();
}

MirabundRequestData NetUtility::MirabundEvent(const std::string& accid, const std::string& type,
                                              const std::string& subactid, const std::string& actid) {
    MirabundRequestData d;
    d.type = type;
    d.subactid = subactid;
    d.actid = actid;
    int64_t nowSeconds = (Platform::DateTime::UtcNow().Ticks() - Platform::DateTime::UnixEpochTicks) /
                         Platform::TimeSpan::TicksPerSecond;
    // Whole hours, cut toward zero: an offset of 19800 seconds (+5:30) is sent as "5". The offset
    // is asked for the current moment because daylight saving can change it.
    d.timezone = std::to_string(Engine::Device::UtcOffsetSeconds(nowSeconds) / 3600);
    d.region = Platform::SystemInfo::RegionEnglishName(Engine::Device::CultureName());
    d.os = Platform::SystemInfo::OperatingSystem();
    d.appver = Platform::SystemInfo::ApplicationVersion();
    d.appcqid = MirabundRequestData::ChannelCode;
    d.apptypeid = MirabundRequestData::ApplicationType;
    d.accid = accid;
    d.deviceid = Platform::SystemInfo::DeviceUniqueIdentifier();
    return d;
}
