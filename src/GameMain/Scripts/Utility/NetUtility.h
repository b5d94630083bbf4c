// The network-time probe: when its object starts and on every focus change it fetches a public
// web server's home page and stores the difference between the server's Date header and the
// device clock in TimeUtility::local2NetDeltaTicks. Also holds the event-log request and reply
// records, which are built but never sent.
#pragma once
#include <functional>
#include <string>

#include "Engine/Object.h"
#include "Engine/Routine.h"
#include "Platform/DateTime.h"
#include "Platform/HttpGet.h"

// Request record of the publisher's event-log endpoint, fields in serialisation order.
struct MirabundRequestData {
    std::string type;
    std::string subactid;
    std::string actid;
    std::string userinfo;
    std::string timezone;
    std::string googleid;
    std::string province;
    std::string region;
    std::string os;
    std::string appver;
    std::string appcqid;
    std::string apptypeid;
    std::string accid;
    std::string deviceid;
    std::string imei;

    static inline const std::string RequestUrl = "https://log.parloom.example/AppLog_OT/event";
    // Fixed publisher ids of this application.
    static inline const std::string ChannelCode = "10001";
    static inline const std::string ApplicationType = "1";

    std::string ToJson() const;
    // "{RequestUrl}?paramStr={Base64 of the record's JSON}".
    static std::string GetUri(const MirabundRequestData& data);
};

// Reply record of the event-log endpoint.
struct BaseResponse {
    std::string code;
    std::string msg;
    // Empty fields for text that is not a JSON object.
    static BaseResponse FromJson(const std::string& json);
};

class NetUtility : public Engine::Component {
public:
    static inline NetUtility* instance = nullptr;
    // A second public server's home page (not read by the probe).
    static inline std::string netUrl = "https://example.org/";
    // The probe's address; the settings store's "NetTime.ProbeUrl" overrides it when set.
    static inline std::string netUr2 = "https://example.com/";
    static inline const std::string ProbeUrlSetting = "NetTime.ProbeUrl";

    // The address the next probe fetches.
    static std::string ProbeUrl();
    // An address set here wins over the environment's.
    static void SetProbeUrl(std::string url) {
        netUr2 = std::move(url);
        probeUrlSet = true;
    }
    static inline bool probeUrlSet = false;

    // The HTTP client: a GET that calls back on the main thread, and what must run each frame to
    // deliver finished requests (empty when the client delivers by itself). libcurl by default.
    static void SetHttpGet(Platform::HttpGetFunction get, std::function<void()> deliverEachFrame);
    static void ResetHttpGet();
    // A POST (url, body, content type) that calls back on the main thread; delivered like the GET.
    using HttpPostFunction = std::function<void(const std::string& url, const std::string& body,
                                                const std::string& contentType, Platform::HttpGetCallback done)>;
    static void SetHttpPost(HttpPostFunction post);

    // The probe: one GET of url, then the offset from its Date header.
    Engine::Routine IServerTime(std::string url);
    // An HTTP date text as local time; the minimum date-time when it cannot be read.
    static Platform::DateTime GMT2Local(const std::string& gmt);
    // Builds the event-log record from the arguments and the device facts; nothing sends it.
    static MirabundRequestData MirabundEvent(const std::string& accid, const std::string& type,
                                             const std::string& subactid, const std::string& actid);

    // General requests whose reply is a BaseResponse; they log the outcome and nothing else.
    void Get(const std::string& url);
    Engine::Routine HttpGet(std::string url);
    Engine::Routine Post(std::string url, std::string postData);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
};
