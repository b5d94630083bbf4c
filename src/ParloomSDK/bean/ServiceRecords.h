// The records the native library and the game exchange as JSON objects keyed by field names.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ParloomSDK/base/ParloomJson.h"

namespace Parloom {

// FromJson / ToJson in record form, for every record below.
#define PARLOOM_RECORD_JSON(Type)                 \
    static Type FromJson(std::string_view text) { \
        return Json::FromText<Type>(text);        \
    }                                             \
    std::string ToJson() const {                  \
        return Json::ToText(*this);               \
    }

// Visit is the pattern shared by the records below: it hands a visitor each field's JSON name and
// a reference to it. S can be const or not, so one list serves both Json::ReadValue and
// Json::WriteValue. A member left out of Visit would be neither read nor written.
struct InitSuccessResult {
    bool isSuccess = false;
    std::string msg;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        // The order of these calls is the key order of the written text, because AnyMap keeps
        // insertion order.
        f("isSuccess", s.isSuccess);
        f("msg", s.msg);
    }
    // FromJson throws RecordError when the text is not a JSON object or a field has the wrong
    // kind. Keys that Visit does not name are ignored.
    PARLOOM_RECORD_JSON(InitSuccessResult)
};

struct State {
    int32_t code = 0;
    std::string msg;
    // Declaring the constructor below removes the implicit default one, which Json::FromText needs
    // to create the record before filling it.
    State() = default;
    State(int32_t code_, std::string msg_) : code(code_), msg(std::move(msg_)) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("code", s.code);
        f("msg", s.msg);
    }
    PARLOOM_RECORD_JSON(State)
};

// Has the same JSON shape as State; the separate type keeps one from being passed for the other.
struct SignOutResult {
    int32_t code = 0;
    std::string msg;
    SignOutResult() = default;
    SignOutResult(int32_t code_, std::string msg_) : code(code_), msg(std::move(msg_)) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("code", s.code);
        f("msg", s.msg);
    }
    PARLOOM_RECORD_JSON(SignOutResult)
};

struct AutoLoginResult {
    std::string gameId;
    // A missing key leaves 0, so a reader cannot tell it from a 0 that was sent.
    int64_t gameAccountId = 0;
    std::string saveGameId;
    int64_t saveId = 0;
    std::string loginType;
    // Takes JSON true or false; a 1 or a quoted "true" makes the whole read throw.
    bool isNew = false;
    AutoLoginResult() = default;
    // Swapping the two game ids or the two 64-bit ids still compiles, so check the argument order
    // at each call.
    AutoLoginResult(std::string gameId_, int64_t gameAccountId_, std::string saveGameId_, int64_t saveId_,
                    std::string loginType_, bool isNew_)
        : gameId(std::move(gameId_)),
          gameAccountId(gameAccountId_),
          saveGameId(std::move(saveGameId_)),
          saveId(saveId_),
          loginType(std::move(loginType_)),
          isNew(isNew_) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameId", s.gameId);
        f("gameAccountId", s.gameAccountId);
        f("saveGameId", s.saveGameId);
        f("saveId", s.saveId);
        f("loginType", s.loginType);
        f("isNew", s.isNew);
    }
    PARLOOM_RECORD_JSON(AutoLoginResult)
};

// AutoLoginResult without isNew; text that carries that key still reads, and the key is dropped.
struct CheckLoginResult {
    std::string gameId;
    int64_t gameAccountId = 0;
    std::string saveGameId;
    int64_t saveId = 0;
    std::string loginType;
    CheckLoginResult() = default;
    CheckLoginResult(std::string gameId_, int64_t gameAccountId_, std::string saveGameId_, int64_t saveId_,
                     std::string loginType_)
        : gameId(std::move(gameId_)),
          gameAccountId(gameAccountId_),
          saveGameId(std::move(saveGameId_)),
          saveId(saveId_),
          loginType(std::move(loginType_)) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameId", s.gameId);
        f("gameAccountId", s.gameAccountId);
        f("saveGameId", s.saveGameId);
        f("saveId", s.saveId);
        f("loginType", s.loginType);
    }
    PARLOOM_RECORD_JSON(CheckLoginResult)
};

// Carries the session token: never logged.
struct LoginResult {
    // Unlike the two results above, this record has no gameId, so one present in the text is lost
    // when it is read and written again.
    int64_t gameAccountId = 0;
    std::string saveGameId;
    int64_t saveId = 0;
    std::string loginType;
    // ToJson writes this field in full, so the rule against logging covers its output as well.
    std::string sessionToken;
    bool isNew = false;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameAccountId", s.gameAccountId);
        f("saveGameId", s.saveGameId);
        f("saveId", s.saveId);
        f("loginType", s.loginType);
        f("sessionToken", s.sessionToken);
        f("isNew", s.isNew);
    }
    PARLOOM_RECORD_JSON(LoginResult)
};

struct PlatformAccountInfo {
    std::string platform;
    bool hasLinked = false;
    std::string uniqeId;
    std::string iconUrl;
    std::string nickName;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("platform", s.platform);
        f("hasLinked", s.hasLinked);
        // Keys are matched letter for letter. A name that differs from the sender's counts as
        // missing and leaves the field empty without an error.
        f("uniqeId", s.uniqeId);
        f("iconUrl", s.iconUrl);
        f("nickName", s.nickName);
    }
    PARLOOM_RECORD_JSON(PlatformAccountInfo)
};

struct UserInfoResult {
    std::string gameId;
    int64_t gameAccountId = 0;
    std::string saveGameId;
    int64_t saveId = 0;
    // A missing or null list gives an empty vector. Entries are read through
    // PlatformAccountInfo::Visit; one malformed entry fails the whole record, while a null entry
    // becomes one with default values.
    std::vector<PlatformAccountInfo> loginInfo;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameId", s.gameId);
        f("gameAccountId", s.gameAccountId);
        f("saveGameId", s.saveGameId);
        f("saveId", s.saveId);
        f("loginInfo", s.loginInfo);
    }
    PARLOOM_RECORD_JSON(UserInfoResult)
};

struct GetBindTransferCodeResult {
    std::string gameId;
    int64_t gameAccountId = 0;
    GetBindTransferCodeResult() = default;
    // Taking the text by value and moving it lets a temporary be stored without a copy.
    GetBindTransferCodeResult(std::string gameId_, int64_t id) : gameId(std::move(gameId_)), gameAccountId(id) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameId", s.gameId);
        f("gameAccountId", s.gameAccountId);
    }
    PARLOOM_RECORD_JSON(GetBindTransferCodeResult)
};

// Repeats the fields of GetBindTransferCodeResult as its own type, so neither converts to the
// other by accident.
struct BindTransferCodeResult {
    std::string gameId;
    int64_t gameAccountId = 0;
    BindTransferCodeResult() = default;
    BindTransferCodeResult(std::string gameId_, int64_t id) : gameId(std::move(gameId_)), gameAccountId(id) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameId", s.gameId);
        f("gameAccountId", s.gameAccountId);
    }
    PARLOOM_RECORD_JSON(BindTransferCodeResult)
};

// Carries a transfer code: never logged.
struct GenerateTransferCodeResult {
    // The code appears in clear in the text from ToJson, which therefore must not be logged
    // either.
    std::string transferCode;
    GenerateTransferCodeResult() = default;
    // explicit keeps a plain string from silently becoming a result where one is expected.
    explicit GenerateTransferCodeResult(std::string code) : transferCode(std::move(code)) {}
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("transferCode", s.transferCode);
    }
    PARLOOM_RECORD_JSON(GenerateTransferCodeResult)
};

// AttributionHelper::GetAttributionInfo also reads this record from the preferences store.
// Renaming a key in Visit would make that field come back empty from text stored under the old
// name.
struct AttributionInfo {
    std::string attrid;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("attrid", s.attrid);
        f("network", s.network);
        f("campaign", s.campaign);
        f("adgroup", s.adgroup);
        f("creative", s.creative);
    }
    PARLOOM_RECORD_JSON(AttributionInfo)
};

struct OnlineParamPair {
    std::string key;
    // The value must arrive as text: a JSON 5 is refused, a quoted "5" is kept as it is. Turning
    // it into a number is left to the reader.
    std::string value;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("key", s.key);
        f("value", s.value);
    }
    PARLOOM_RECORD_JSON(OnlineParamPair)
};

struct OnlineConfigResult {
    bool isSuccess = false;
    // A list rather than a map, so the order of the pairs and any repeated keys survive reading.
    std::vector<OnlineParamPair> data;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("isSuccess", s.isSuccess);
        f("data", s.data);
    }
    PARLOOM_RECORD_JSON(OnlineConfigResult)
};

struct CallbackInfo {
    // Whole numbers such as 1 are accepted as well as fractions, but a quoted amount throws.
    double revenue = 0;
    std::string network;
    std::string placementId;
    std::string adsourceId;
    double GetRevenue() const { return revenue; }
    // The getter names differ from the JSON keys: this one returns network, GetNetworkPlacement
    // returns placementId.
    std::string GetNetworkFirmId() const { return network; }
    std::string GetNetworkPlacement() const { return placementId; }
    std::string GetAdSourceId() const { return adsourceId; }
    StringMap GetAdditionInfo() const { return {}; }
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("revenue", s.revenue);
        f("network", s.network);
        f("placementId", s.placementId);
        f("adsourceId", s.adsourceId);
    }
    PARLOOM_RECORD_JSON(CallbackInfo)
};

struct SimpleAdCallbackInfo {
    std::string unitId;
    // Read as a nested object. When it is missing or null the defaults stay, so a revenue of 0
    // does not prove that one was reported.
    CallbackInfo callbackInfo;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("unitId", s.unitId);
        f("callbackInfo", s.callbackInfo);
    }
    PARLOOM_RECORD_JSON(SimpleAdCallbackInfo)
};

struct SimpleAdCallbackFailInfo {
    std::string unitId;
    // Text here, while ParloomAdFailedInfo holds its errorCode as a 32-bit number. A bare JSON
    // number for this key throws.
    std::string code;
    std::string message;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("unitId", s.unitId);
        f("code", s.code);
        f("message", s.message);
    }
    PARLOOM_RECORD_JSON(SimpleAdCallbackFailInfo)
};

struct ParloomAdFailedInfo {
    std::string unitId;
    // A value outside the 32-bit range is refused and not cut down.
    int32_t errorCode = 0;
    std::string errorMsg;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("unitId", s.unitId);
        f("errorCode", s.errorCode);
        f("errorMsg", s.errorMsg);
    }
    PARLOOM_RECORD_JSON(ParloomAdFailedInfo)
};

struct StaticInfo {
    std::string gameName, pn, appVersion, deviceid, platform, idfa, uid, sessionId, idfv, android_id, band, model,
        deviceName, systemVersion, network;
    // The -1 remains when the key is missing, which sets that case apart from a 0 that was sent.
    // An explicit null is no number and throws.
    int32_t isVpn = -1;
    int32_t isProxy = -1;
    template <class S, class F>
    static void Visit(S& s, F&& f) {
        f("gameName", s.gameName);
        f("pn", s.pn);
        f("appVersion", s.appVersion);
        f("deviceid", s.deviceid);
        f("platform", s.platform);
        f("idfa", s.idfa);
        f("uid", s.uid);
        f("sessionId", s.sessionId);
        f("idfv", s.idfv);
        f("android_id", s.android_id);
        f("band", s.band);
        f("model", s.model);
        f("deviceName", s.deviceName);
        f("systemVersion", s.systemVersion);
        f("network", s.network);
        f("isVpn", s.isVpn);
        f("isProxy", s.isProxy);
    }
    // Does the same as the macro's pair, under names that start in lower case.
    static StaticInfo fromJson(std::string_view text) { return Json::FromText<StaticInfo>(text); }
    std::string toJson() const { return Json::ToText(*this); }
};

#undef PARLOOM_RECORD_JSON

// A new member also needs a case in ToText, or it would be sent as DEVICE.
enum class LOGIN_TYPE { DEVICE = 0, FACEBOOK = 1, GOOGLE_PLAY = 2, GAME_CENTER = 3 };
// The member's name, as the native library expects it.
const char* ToText(LOGIN_TYPE type);

struct LOGIN_TYPE_HELPER {
    static LOGIN_TYPE GetLoginTypeWithSyste() { return LOGIN_TYPE::GOOGLE_PLAY; }
};

}  // namespace Parloom
