/*
 * Answers the game's Java calls from a scripted scenario in place of a real device. A JavaClass
 * passes its calls to the one NativeRuntime, where Invoke records the call, checks it against a
 * signature table, raises any failure the scenario asks for and lets the simulation work out the
 * answer. Later results of the bridge wait in an outbox until DeliverPending hands them to scene
 * components, while consent results reach a listener proxy on a separate thread. Scenario, call
 * log, outbox and login state are shared under mutex_; Invoke holds it while the simulation locks
 * it again, so it has to be recursive.
 */
#include "Platform/NativeRuntime.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/JsonReader.h"
#include "Framework/Text.h"

namespace Platform {
namespace {
using json = nlohmann::json;

// Argument forms: S string (or null), I int, F float, Z boolean, B byte[] (or null),
// A activity, P listener proxy. Results: V none, S string, Z boolean.
struct Signature {
    // One letter per argument, in order, so the length is also the argument count: "SB" wants two,
    // "" wants none.
    const char* args;
    // A call matches only when it asks for this kind of result: hasReward is a 'Z', so CallStatic,
    // which asks for 'V', does not find it.
    char result;
};

// A method without a row here can not be called, because Invoke raises NoSuchMethodError before it
// simulates anything. A new method needs a row, and a branch in SimulateBridge if it is to do more
// than be recorded; onResume and log have none and just return a default answer.
const std::map<std::string, Signature>& BridgeSignatures() {
    static const std::map<std::string, Signature> table = {
        {"setActivity", {"A", 'V'}},
        {"init", {"S", 'V'}},
        {"tryLaunchOrOpenAppStore", {"SSS", 'S'}},
        {"onResume", {"", 'V'}},
        {"onPause", {"", 'V'}},
        {"log", {"S", 'V'}},
        {"logThirdLevel", {"I", 'V'}},
        {"logThirdEvent", {"S", 'V'}},
        {"logThirdEventWithCustomEvent", {"S", 'V'}},
        {"getStaticInfo", {"", 'S'}},
        {"getUMPParameters", {"", 'S'}},
        {"isPrivacyOptionsRequired", {"", 'Z'}},
        {"showPrivacyOptionsForm", {"", 'V'}},
        {"setDebugGeography", {"I", 'V'}},
        {"setWebAdListener", {"", 'V'}},
        {"isWebAdReady", {"", 'Z'}},
        {"showUrl", {"", 'V'}},
        {"showAppOpenWithTimeout", {"F", 'V'}},
        {"hasInterstitial", {"S", 'Z'}},
        {"showInterstitial", {"S", 'V'}},
        {"hasReward", {"S", 'Z'}},
        {"showReward", {"S", 'V'}},
        {"showOrReShowBanner", {"I", 'V'}},
        {"hideBanner", {"", 'V'}},
        {"removeBanner", {"", 'V'}},
        {"setBannerBackgroundColor", {"FFFF", 'V'}},
        {"getLoadingStatusSummary", {"", 'S'}},
        {"isLogin", {"", 'Z'}},
        {"getGameAccountId", {"", 'S'}},
        {"getSessionToken", {"", 'S'}},
        {"logout", {"", 'V'}},
        {"signOut", {"", 'V'}},
        {"uploadRoleLogin", {"SSSS", 'V'}},
        {"autoLoginAsync", {"Z", 'V'}},
        {"checkLoginAsync", {"", 'V'}},
        {"loginWithTypeAsync", {"S", 'V'}},
        {"bindWithTypeAsync", {"S", 'V'}},
        {"unbindWithTypeAsync", {"S", 'V'}},
        {"getUserInfoAsync", {"", 'V'}},
        {"getBindTransferCode", {"", 'V'}},
        {"generateTransferCode", {"", 'V'}},
        {"bindTransferCode", {"S", 'V'}},
        {"bindTransferCodeAndReLogin", {"S", 'V'}},
        {"shareFacebookAsync", {"SB", 'V'}},
    };
    return table;
}

// Kept apart from the bridge's table because one name can have two forms: setDebugGeography takes
// an int there and a boolean here, and showPrivacyOptionsForm takes nothing there but an activity
// and a listener here.
const std::map<std::string, Signature>& ConsentSignatures() {
    static const std::map<std::string, Signature> table = {
        {"setEuropean", {"Z", 'V'}},       {"setForceTesting", {"Z", 'V'}},
        {"setDebugGeography", {"Z", 'V'}}, {"addTestDeviceHashedId", {"S", 'V'}},
        {"doInit", {"AP", 'V'}},           {"showPrivacyOptionsForm", {"AP", 'V'}},
        {"getUMPParameters", {"", 'S'}},   {"isPrivacyOptionsRequired", {"", 'Z'}},
    };
    return table;
}

// Types must agree exactly, with no conversion: an int32_t 1 does not pass for 'F', nor 1.0f for
// 'I'. Java null passes only for 'S' and 'B', and an unlisted letter matches nothing.
bool Matches(char form, const JavaValue& v) {
    switch (form) {
        case 'S':
            return std::holds_alternative<std::string>(v) || std::holds_alternative<JavaNull>(v);
        case 'I':
            return std::holds_alternative<int32_t>(v);
        case 'F':
            return std::holds_alternative<float>(v);
        case 'Z':
            return std::holds_alternative<bool>(v);
        case 'B':
            return std::holds_alternative<Bytes>(v) || std::holds_alternative<JavaNull>(v);
        case 'A':
            return std::holds_alternative<AndroidActivity>(v);
        case 'P': {
            // The pointer itself must be set too, because SimulateConsent calls through it without
            // checking again.
            auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&v);
            return p && *p;
        }
    }
    return false;
}

// A missing argument, a Java null and a value of another type all come back as "", so callers can
// not tell them from an empty string.
std::string Str(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return "";
}

// callbackInfo goes in as a nested object, not as text, and repeats the unit id: for "banner" both
// unitId and placementId read "banner".
std::string AdInfo(const std::string& unitId) {
    json info = {{"revenue", 0.01}, {"network", "sim"}, {"placementId", unitId}, {"adsourceId", "sim-source-1"}};
    return json{{"unitId", unitId}, {"callbackInfo", info}}.dump();
}
// errorCode is a number here, while the rewarded play failures in SimulateBridge send their code
// as a string under "code".
std::string AdFail(const std::string& unitId, int code, const std::string& msg) {
    return json{{"unitId", unitId}, {"errorCode", code}, {"errorMsg", msg}}.dump();
}

constexpr int64_t kAccountId = 100000000001;  // past 32 bits on purpose

// withNew decides whether isNew is present at all, not its value: the autoLoginAsync payload
// carries it as false, the checkLoginAsync payload leaves it out.
json Account(bool withNew) {
    json j = {{"gameId", "quillo"},
              {"gameAccountId", kAccountId},
              {"saveGameId", "quillo-save"},
              {"saveId", 1},
              {"loginType", "GOOGLE_PLAY"}};
    if (withNew) j["isNew"] = false;
    return j;
}
// An empty type, which is also what a null argument becomes in Str, is reported as GOOGLE_PLAY.
json Login(const std::string& type) {
    return {{"gameAccountId", kAccountId},
            {"saveGameId", "quillo-save"},
            {"saveId", 1},
            {"loginType", type.empty() ? "GOOGLE_PLAY" : type},
            {"sessionToken", "sim-session-token"},
            {"isNew", false}};
}
// An unlinked platform stays in loginInfo with hasLinked false, so the list has one entry after an
// unbind as well.
json UserInfo(bool linked) {
    json platform = {{"platform", "GOOGLE_PLAY"},
                     {"hasLinked", linked},
                     {"uniqeId", "sim-google-1"},
                     {"iconUrl", ""},
                     {"nickName", "Player"}};
    return {{"gameId", "quillo"},
            {"gameAccountId", kAccountId},
            {"saveGameId", "quillo-save"},
            {"saveId", 1},
            {"loginInfo", json::array({platform})}};
}
}  // namespace

// ---- wire text ----

std::string WireText(const JavaValue& value) {
    // std::visit needs a result for every alternative of JavaValue, so a type added there needs an
    // operator here.
    struct V {
        std::string operator()(const JavaNull&) const { return "null"; }
        // Dumping through json adds quotes and escapes, which keeps the text "null" apart from a
        // Java null, written bare.
        std::string operator()(const std::string& s) const { return json(s).dump(); }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The trailing f tells a float from an int of the same value in the log.
        std::string operator()(float f) const { return GameFramework::Text::ToText(f) + "f"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        // Only the length is written, so the log shows that bytes were passed but not which ones.
        std::string operator()(const Bytes& b) const { return "byte[" + std::to_string(b.size()) + "]"; }
        std::string operator()(const AndroidActivity&) const { return "<activity>"; }
        std::string operator()(const std::shared_ptr<JavaProxy>& p) const {
            return "<" + (p ? p->javaInterface() : std::string("null")) + ">";
        }
    };
    return std::visit(V{}, value);
}

// A shareFacebookAsync call with the text hi and three bytes reads shareFacebookAsync("hi",
// byte[3]); a call without arguments ends in ().
std::string NativeCall::WireText() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        // The qualifier is needed: inside the member function the plain name finds the member,
        // which takes no argument.
        out += Platform::WireText(args[i]);
    }
    return out + ")";
}

// ---- class handles ----

JavaClass::JavaClass(std::string className) : className_(std::move(className)) {
    // The class name is not checked here; an unknown one raises ClassNotFoundException at the
    // first call, from Invoke.
    NativeRuntime::Instance().CountHandle();
}

void JavaClass::CallStatic(const std::string& method, std::vector<JavaValue> args) {
    NativeRuntime::Instance().Invoke(className_, method, args, NativeRuntime::ResultKind::Void);
}

// An empty optional is a Java null, as a fixed answer of {"null": true} gives. It differs from the
// empty string that getSessionToken returns while logged out.
std::optional<std::string> JavaClass::CallStaticString(const std::string& method, std::vector<JavaValue> args) {
    return NativeRuntime::Instance().Invoke(className_, method, args, NativeRuntime::ResultKind::String).text;
}

// Reads only the flag, so a fixed answer that is a string has no effect on a boolean method.
bool JavaClass::CallStaticBool(const std::string& method, std::vector<JavaValue> args) {
    return NativeRuntime::Instance().Invoke(className_, method, args, NativeRuntime::ResultKind::Bool).flag;
}

// ---- runtime ----

NativeRuntime& NativeRuntime::Instance() {
    // Built at first use, and C++ makes that safe when several threads get here at once.
    static NativeRuntime runtime;
    return runtime;
}

NativeRuntime::NativeRuntime() : scenario_(HealthyScenario()) {}
// Destroying a std::thread that is still joinable ends the program, so the threads are joined
// before the members go.
NativeRuntime::~NativeRuntime() {
    JoinThreads();
}

// The base every scenario is patched onto. Keys left out of a patch keep these values, so a test
// names only what differs.
json NativeRuntime::HealthyScenario() {
    return {
        {"init", "success"},     // success | silent
        {"attribution", true},   // report an install attribution after init
        {"remoteConfig", true},  // report a remote configuration after init
        {"rewarded",
         {{"ready", true}, {"outcome", "earned"}}},  // earned | closed | close_then_reward | play_fail | silent
        {"interstitial", {{"ready", true}, {"outcome", "shown"}}},  // shown | play_fail | silent
        {"banner", "loaded"},                                       // loaded | load_fail | silent
        {"appOpen", "shown"},                                       // shown | timeout | load_fail | silent
        {"webAd", {{"ready", true}, {"outcome", "reward"}}},        // reward | closed | play_fail | silent
        {"account",
         {{"outcome", "success"}, {"code", 1001}, {"msg", "simulated failure"}, {"overrides", json::object()}}},
        {"privacyForm", {{"outcome", "success"}, {"code", 2}, {"msg", "form unavailable"}}},
        {"share", {{"outcome", "success"}, {"code", 3}, {"msg", "share cancelled"}}},
        {"consent", {{"outcome", "success"}, {"code", 4}, {"msg", "consent unavailable"}}},
        {"answers", json::object()},  // method -> fixed answer: a string, {"null": true} or a bool
        {"throws", json::array()},    // methods whose call raises
    };
}

// Starts from the healthy scenario each time, so patches do not add up: a second call undoes what
// the first one changed.
void NativeRuntime::SetScenario(const json& patch) {
    std::lock_guard l(mutex_);
    scenario_ = HealthyScenario();
    // Objects merge key by key and arrays are replaced whole: {"rewarded": {"outcome": "closed"}}
    // keeps ready true. A null removes its key. Sections such as rewarded and webAd must stay
    // objects, since the simulation reads keys inside them and json raises on any other type.
    scenario_.merge_patch(patch);
}

void NativeRuntime::ResetScenario() {
    std::lock_guard l(mutex_);
    scenario_ = HealthyScenario();
}

json NativeRuntime::Scenario() const {
    std::lock_guard l(mutex_);
    return scenario_;
}

// Replaces the scenario only when the file holds a usable object; otherwise the one in force
// stays. mutex_ is not held while the file is read, since SetScenario takes it for the change
// itself.
void NativeRuntime::LoadScenarioFromDataDir() {
    std::string path = Engine::Device::PersistentDataPath() + "/" + kScenarioFileName;
    namespace JsonReader = GameFramework::JsonReader;
    auto file = JsonReader::ReadFileJson(path, JsonReader::kMaxSmallFileBytes);
    // Having no file is the normal case, so it is passed over without a log line.
    if (file.status == JsonReader::Status::Missing) return;
    // Text such as [1, 2] parses well but must be refused: merging a patch that is not an object
    // would replace the whole scenario with it.
    if (file.status != JsonReader::Status::Ok || !file.value.is_object()) {
        std::string why = file.status == JsonReader::Status::Ok          ? "it is not a JSON object"
                          : file.status == JsonReader::Status::ReadError ? "it can not be read: " + file.error
                                                                         : JsonReader::Describe(file.status);
        Engine::Debug::LogError(std::string("Native scenario '") + kScenarioFileName + "' is unusable (" + why +
                                "); the healthy device is used");
        return;
    }
    SetScenario(file.value);
    Engine::Debug::Log(std::string("Native scenario loaded from ") + kScenarioFileName);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording calls.
std::vector<NativeCall> NativeRuntime::Calls() const {
    std::lock_guard l(mutex_);
    return calls_;
}

std::vector<NativeCall> NativeRuntime::CallsTo(const std::string& method) const {
    std::lock_guard l(mutex_);
    std::vector<NativeCall> out;
    for (auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

std::vector<std::string> NativeRuntime::WireLog() const {
    std::lock_guard l(mutex_);
    std::vector<std::string> out;
    for (auto& c : calls_) out.push_back(c.WireText());
    return out;
}

// Clears the handle count along with the calls, so both count from the same moment; scenario,
// outbox and login state stay.
void NativeRuntime::ClearCalls() {
    std::lock_guard l(mutex_);
    calls_.clear();
    handles_ = 0;
}

size_t NativeRuntime::HandleCount() const {
    std::lock_guard l(mutex_);
    return handles_;
}

void NativeRuntime::CountHandle() {
    std::lock_guard l(mutex_);
    ++handles_;
}

// Only queues the message; the receiver hears of it at the next DeliverPending. The target is kept
// by name, so the object need not exist yet.
void NativeRuntime::SendMessage(const std::string& objectName, const std::string& method, const std::string& payload) {
    std::lock_guard l(mutex_);
    outbox_.push_back({objectName, method, payload});
}

// Everything the bridge simulation reports goes to this one receiver object.
void NativeRuntime::Send(const std::string& method, const std::string& payload) {
    SendMessage(kReceiverObject, method, payload);
}

size_t NativeRuntime::PendingMessages() const {
    std::lock_guard l(mutex_);
    return outbox_.size();
}

// Hands out what was queued before the call, in sending order. The count returned includes
// messages that were dropped or whose receiver raised.
size_t NativeRuntime::DeliverPending() {
    std::vector<Message> batch;
    {
        std::lock_guard l(mutex_);
        // The swap empties the outbox and frees the lock before any receiver runs. A receiver that
        // calls the bridge again adds to the new outbox, so its messages wait for the next pass
        // and this loop ends.
        batch.swap(outbox_);
    }
    for (auto& m : batch) {
        // Looked up anew for each message, because an earlier receiver may have created or
        // destroyed objects.
        Engine::GameObject* target = Engine::GameObject::Find(m.object);
        NativeMessageTarget* receiver = nullptr;
        if (target)
            for (auto& c : target->components())
                if (!c->IsDestroyed())
                    if ((receiver = dynamic_cast<NativeMessageTarget*>(c.get()))) break;
        // Covers both a missing object and one that has no live component taking native messages;
        // the message is lost, not queued again.
        if (!receiver) {
            Engine::Debug::LogWarning("SendMessage: object " + m.object + " not found; message " + m.method +
                                      " dropped");
            continue;
        }
        // A receiver that raises loses only its own message; the rest of the batch still goes out.
        try {
            receiver->ReceiveNativeMessage(m.method, m.payload);
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
    }
    return batch.size();
}

// The thread may start before this returns. The work must keep its exceptions to itself, since one
// that leaves a std::thread function ends the program.
void NativeRuntime::RunOnNativeThread(std::function<void()> work) {
    std::lock_guard l(mutex_);
    threads_.emplace_back(std::move(work));
}

void NativeRuntime::JoinThreads() {
    std::vector<std::thread> threads;
    {
        // The list is taken out under the lock but joined outside it: a thread whose work calls
        // back into the runtime needs mutex_ to finish, and joining with it held would wait for
        // ever.
        std::lock_guard l(mutex_);
        threads.swap(threads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

// Brings back the starting state, including being logged out.
void NativeRuntime::Reset() {
    // Comes before the lock for the reason given in JoinThreads, and before the clearing so that
    // calls or messages from a thread still at work are wiped too.
    JoinThreads();
    std::lock_guard l(mutex_);
    scenario_ = HealthyScenario();
    calls_.clear();
    outbox_.clear();
    handles_ = 0;
    loggedIn_ = false;
}

// The steps run in a fixed order: record, find the class, check the signature, raise if told to,
// simulate, then apply a fixed answer. A step that throws leaves out the ones after it.
NativeRuntime::Answer NativeRuntime::Invoke(const std::string& className, const std::string& method,
                                            const std::vector<JavaValue>& args, ResultKind kind) {
    std::lock_guard l(mutex_);
    // Recorded before any check, so a call that ends in an exception still shows in Calls and
    // WireLog.
    calls_.push_back({className, method, args});

    const std::map<std::string, Signature>* table = nullptr;
    if (className == kBridgeClass)
        table = &BridgeSignatures();
    else if (className == kConsentClass)
        table = &ConsentSignatures();
    if (!table) throw JavaException("java.lang.ClassNotFoundException: " + className);
    auto it = table->find(method);
    // The kind of result is part of the match, as in a JNI method lookup, where the signature
    // includes the return type.
    char want = kind == ResultKind::Void ? 'V' : kind == ResultKind::String ? 'S' : 'Z';
    // The order matters: the row is read only once it is known to exist, and the lengths must
    // agree before the loop below indexes both lists.
    bool ok = it != table->end() && it->second.result == want && std::string(it->second.args).size() == args.size();
    if (ok)
        for (size_t i = 0; i < args.size(); ++i) ok = ok && Matches(it->second.args[i], args[i]);
    if (!ok)
        throw JavaException("java.lang.NoSuchMethodError: no static method " + method + " with these arguments in " +
                            className);

    // Raised before the simulation, so a method listed here queues no message and leaves the login
    // state alone. Entries that are not strings are skipped.
    for (auto& m : scenario_["throws"])
        if (m.is_string() && m.get<std::string>() == method)
            throw JavaException("java.lang.RuntimeException: simulated failure in " + method);

    // Runs even when a fixed answer follows, so messages and login changes still happen; the
    // answer only replaces what the caller gets back.
    Answer answer = Simulate(className, method, args);
    auto& fixed = scenario_["answers"];
    if (fixed.is_object() && fixed.contains(method)) {
        // A string or null sets the text and a boolean sets the flag. Any other value is handed
        // over as its JSON text, so a number 5 becomes "5".
        const json& a = fixed[method];
        // {"null": true} stands for a Java null (a JSON null would be dropped by the merge patch).
        if (a.is_null() || (a.is_object() && a.value("null", false)))
            answer.text.reset();
        else if (a.is_string())
            answer.text = a.get<std::string>();
        else if (a.is_boolean())
            answer.flag = a.get<bool>();
        else
            answer.text = a.dump();
    }
    return answer;
}

// Treats any class but the bridge as the consent one, which holds because Invoke has already
// refused other names.
NativeRuntime::Answer NativeRuntime::Simulate(const std::string& className, const std::string& method,
                                              const std::vector<JavaValue>& args) {
    return className == kBridgeClass ? SimulateBridge(method, args) : SimulateConsent(method, args);
}

// Sends the outcome of one account operation. An outcome that is neither success nor fail, such as
// silent, sends nothing, so the caller is left waiting as with a lost callback.
void NativeRuntime::AccountAnswer(const std::string& op, const std::string& success, const std::string& successPayload,
                                  const std::string& fail) {
    json cfg = scenario_["account"];
    // An override changes one operation only. With {"autoLoginAsync": {"outcome": "fail", "code":
    // 7}} that call fails with code 7 and the shared msg, while checkLoginAsync still succeeds.
    // cfg is a copy, so the scenario keeps its general values.
    if (cfg.contains("overrides") && cfg["overrides"].contains(op)) {
        json o = cfg["overrides"][op];
        cfg.merge_patch(o);
    }
    std::string outcome = cfg.value("outcome", "success");
    if (outcome == "success")
        Send(success, successPayload);
    else if (outcome == "fail")
        Send(fail, json{{"code", cfg.value("code", 1001)}, {"msg", cfg.value("msg", "")}}.dump());
}

// Messages are queued in the order a receiver is to see them, and login state changes at once.
// After a successful login isLogin is already true, though the success message waits for
// DeliverPending.
NativeRuntime::Answer NativeRuntime::SimulateBridge(const std::string& method, const std::vector<JavaValue>& args) {
    Answer a;
    json& s = scenario_;
    const std::string arg0 = Str(args, 0);
    // Finds the outcome by the same override rule as AccountAnswer. The two must agree, or the
    // login state would contradict the message that was sent.
    auto accountOutcome = [&](const std::string& op) {
        json cfg = scenario_["account"];
        if (cfg.contains("overrides") && cfg["overrides"].contains(op)) cfg.merge_patch(cfg["overrides"][op]);
        return cfg.value("outcome", std::string("success"));
    };

    if (method == "init") {
        // An init with an empty or null argument stays silent, just like any init outcome other
        // than success.
        if (arg0.empty() || s.value("init", "success") != "success") return a;
        Send("sdkInitSuccess", json{{"isSuccess", true}, {"msg", "success"}}.dump());
        if (s.value("attribution", true))
            Send("setAttributionInfo", json{{"attrid", "sim-attribution-1"},
                                            {"network", "Organic"},
                                            {"campaign", ""},
                                            {"adgroup", ""},
                                            {"creative", ""}}
                                           .dump());
        if (s.value("remoteConfig", true))
            Send("onlineConfigComplete",
                 json{{"isSuccess", true}, {"data", json::array({{{"key", "ad_interval"}, {"value", "30"}}})}}.dump());
    } else if (method == "hasReward") {
        a.flag = s["rewarded"].value("ready", true);
    } else if (method == "showReward") {
        std::string outcome = s["rewarded"].value("outcome", "earned");
        // Readiness wins over the outcome: with ready false even earned or silent ends in a play
        // failure with code "-1".
        if (!s["rewarded"].value("ready", true)) {
            Send("onRewardedVideoAdPlayFail",
                 json{{"unitId", arg0}, {"code", "-1"}, {"message", "no ad ready"}}.dump());
        } else if (outcome == "earned") {
            Send("onRewardedVideoAdPlayStart", AdInfo(arg0));
            Send("onReward", AdInfo(arg0));
            Send("onRewardedVideoAdPlayClosed", AdInfo(arg0));
        } else if (outcome == "close_then_reward") {
            // Here the reward comes after the close, so a receiver that settles the matter at the
            // close would miss it.
            Send("onRewardedVideoAdPlayStart", AdInfo(arg0));
            Send("onRewardedVideoAdPlayClosed", AdInfo(arg0));
            Send("onReward", AdInfo(arg0));
        } else if (outcome == "closed") {
            Send("onRewardedVideoAdPlayStart", AdInfo(arg0));
            Send("onRewardedVideoAdPlayClosed", AdInfo(arg0));
        } else if (outcome == "play_fail") {
            Send("onRewardedVideoAdPlayFail",
                 json{{"unitId", arg0}, {"code", "3"}, {"message", "renderer failed"}}.dump());
        }
    } else if (method == "hasInterstitial") {
        a.flag = s["interstitial"].value("ready", true);
    } else if (method == "showInterstitial") {
        std::string outcome = s["interstitial"].value("outcome", "shown");
        // Unlike rewarded ads, an interstitial that is not ready and one that fails to play give
        // the same message, code 3.
        if (!s["interstitial"].value("ready", true) || outcome == "play_fail") {
            Send("onInterstitialAdPlayFail", AdFail(arg0, 3, "renderer failed"));
        } else if (outcome == "shown") {
            Send("onInterstitialAdShow", AdInfo(arg0));
            Send("onInterstitialAdClose", AdInfo(arg0));
        }
    } else if (method == "showOrReShowBanner") {
        // The int argument plays no part in the result; the messages name the unit "banner"
        // whatever was passed.
        std::string outcome = s.value("banner", "loaded");
        if (outcome == "loaded") {
            Send("onAdLoaded", AdInfo("banner"));
            Send("onAdImpress", AdInfo("banner"));
        } else if (outcome == "load_fail") {
            Send("onAdLoadFailed", AdFail("banner", 2, "no fill"));
        }
    } else if (method == "showAppOpenWithTimeout") {
        // The timeout argument is not measured: the timeout outcome queues its message at once.
        std::string outcome = s.value("appOpen", "shown");
        if (outcome == "shown") {
            Send("onAppOpenAdLoaded", AdInfo("app_open"));
            Send("onAppOpenAdShow", AdInfo("app_open"));
            Send("onAppOpenAdClose", AdInfo("app_open"));
        } else if (outcome == "timeout") {
            Send("onAppOpenAdTimeout", AdInfo("app_open"));
        } else if (outcome == "load_fail") {
            Send("onAppOpenAdLoadFailed", AdFail("app_open", 2, "no fill"));
        }
    } else if (method == "setWebAdListener") {
        // Setting the listener is what triggers the load report, so a web ad is announced without
        // a separate load call.
        if (s["webAd"].value("ready", true))
            Send("onWebAdLoaded", "");
        else
            Send("onWebAdLoadFailed", "no fill");
    } else if (method == "isWebAdReady") {
        a.flag = s["webAd"].value("ready", true);
    } else if (method == "showUrl") {
        // Goes by the outcome alone; ready affects only the load report and isWebAdReady.
        std::string outcome = s["webAd"].value("outcome", "reward");
        if (outcome == "reward" || outcome == "closed") {
            Send("onWebAdPlayStart", "");
            if (outcome == "reward") Send("onWebAdReward", "reward");
            Send("onWebAdClose", "");
        } else if (outcome == "play_fail") {
            Send("onWebAdPlayFailed", "page failed");
        }
    } else if (method == "getLoadingStatusSummary") {
        a.text = json{{"rewarded", s["rewarded"].value("ready", true) ? "ready" : "loading"},
                      {"interstitial", s["interstitial"].value("ready", true) ? "ready" : "loading"}}
                     .dump();
    } else if (method == "getStaticInfo") {
        a.text = json{
            {"gameName", "Quillo"},
            {"pn", "com.quillo.game"},
            {"appVersion", "1.0.0"},
            {"deviceid", "sim-device"},
            {"platform", "android"},
            {"model", "Simulator"},
            {"systemVersion", "14"},
            {"network", "wifi"},
            {"isVpn", 0},
            {"isProxy",
             0}}.dump();
    } else if (method == "getUMPParameters") {
        a.text = json{{"gdprApplies", false}, {"canRequestAds", true}}.dump();
    } else if (method == "isPrivacyOptionsRequired") {
        a.flag = false;
    } else if (method == "showPrivacyOptionsForm") {
        // Success and failure share one message name, so the receiver has to tell them apart by
        // code: 0 for success, 2 by default for a failure.
        json cfg = s["privacyForm"];
        std::string outcome = cfg.value("outcome", "success");
        if (outcome == "success")
            Send("onShowPrivacyOptionsForm", json{{"code", 0}, {"msg", "success"}}.dump());
        else if (outcome == "fail")
            Send("onShowPrivacyOptionsForm",
                 json{{"code", cfg.value("code", 2)}, {"msg", cfg.value("msg", "")}}.dump());
    } else if (method == "tryLaunchOrOpenAppStore") {
        a.text = "0";
    } else if (method == "isLogin") {
        a.flag = loggedIn_;
    } else if (method == "getGameAccountId") {
        a.text = loggedIn_ ? std::to_string(kAccountId) : "0";
    } else if (method == "getSessionToken") {
        a.text = loggedIn_ ? "sim-session-token" : "";
    } else if (method == "logout") {
        // Takes effect without any message, whereas signOut reports back and can be made to fail.
        loggedIn_ = false;
    } else if (method == "signOut") {
        AccountAnswer(method, "onSignOutSuccess", json{{"code", 0}, {"msg", "success"}}.dump(), "onSignOutFailed");
        // A failed or silent sign-out leaves the device logged in.
        if (accountOutcome(method) == "success") loggedIn_ = false;
    } else if (method == "autoLoginAsync") {
        AccountAnswer(method, "autoLoginSuccess", Account(true).dump(), "autoLoginFail");
    } else if (method == "checkLoginAsync") {
        AccountAnswer(method, "checkLoginSuccess", Account(false).dump(), "checkLoginFail");
    } else if (method == "loginWithTypeAsync") {
        AccountAnswer(method, "loginWithTypeAsyncSuccess", Login(arg0).dump(), "loginWithTypeAsyncFail");
    } else if (method == "bindWithTypeAsync") {
        AccountAnswer(method, "bindWithTypeAsyncSuccess", UserInfo(true).dump(), "bindWithTypeAsyncFail");
    } else if (method == "unbindWithTypeAsync") {
        AccountAnswer(method, "unbindWithTypeAsyncSuccess", UserInfo(false).dump(), "unbindWithTypeAsyncFail");
    } else if (method == "getUserInfoAsync") {
        AccountAnswer(method, "getUserInfoAsyncSuccess", UserInfo(true).dump(), "getUserInfoAsyncFail");
    } else if (method == "getBindTransferCode") {
        AccountAnswer(method, "getBindTransferCodeSuccess",
                      json{{"gameId", "quillo"}, {"gameAccountId", kAccountId}}.dump(), "getBindTransferCodeFail");
    } else if (method == "generateTransferCode") {
        AccountAnswer(method, "generateTransferCodeSuccess", json{{"transferCode", "SIM-TRANSFER-CODE"}}.dump(),
                      "generateTransferCodeFail");
    } else if (method == "bindTransferCode") {
        AccountAnswer(method, "bindTransferCodeSuccess",
                      json{{"gameId", "quillo"}, {"gameAccountId", kAccountId}}.dump(), "bindTransferCodeFail");
    } else if (method == "bindTransferCodeAndReLogin") {
        AccountAnswer(method, "bindTransferCodeAndReLoginSuccess", Login("DEVICE").dump(),
                      "bindTransferCodeAndReLoginFail");
    } else if (method == "shareFacebookAsync") {
        json cfg = s["share"];
        std::string outcome = cfg.value("outcome", "success");
        if (outcome == "success")
            Send("shareFacebookAsyncSuccess", "");
        else if (outcome == "fail")
            Send("shareFacebookAsyncFail", json{{"code", cfg.value("code", 3)}, {"msg", cfg.value("msg", "")}}.dump());
    }
    // A login that succeeded leaves the device logged in.
    static const char* logins[] = {"autoLoginAsync", "checkLoginAsync", "loginWithTypeAsync",
                                   "bindTransferCodeAndReLogin"};
    // Binding, unbinding and fetching user info are not in the list, so they never log the device
    // in. A failed or silent login leaves the state as it was and does not log out.
    if (std::find(std::begin(logins), std::end(logins), method) != std::end(logins) &&
        accountOutcome(method) == "success")
        loggedIn_ = true;
    return a;
}

// The setters, such as setEuropean, are accepted and recorded but change nothing here.
NativeRuntime::Answer NativeRuntime::SimulateConsent(const std::string& method, const std::vector<JavaValue>& args) {
    Answer a;
    if (method == "getUMPParameters") {
        a.text = json{{"gdprApplies", false}, {"canRequestAds", true}}.dump();
    } else if (method == "isPrivacyOptionsRequired") {
        a.flag = false;
    } else if (method == "doInit" || method == "showPrivacyOptionsForm") {
        // One section serves both methods, so initialization and the privacy form can not be given
        // different outcomes.
        json cfg = scenario_["consent"];
        std::string outcome = cfg.value("outcome", "success");
        if (outcome == "silent") return a;
        // Index 1 exists and holds a set proxy because Invoke checked the call against "AP". The
        // copied pointer goes into the thread's work and keeps the listener alive until the
        // callbacks are done.
        auto proxy = std::get<std::shared_ptr<JavaProxy>>(args[1]);
        int code = cfg.value("code", 4);
        std::string msg = cfg.value("msg", "");
        bool init = method == "doInit";
        // The consent component answers on a thread of its own.
        RunOnNativeThread([proxy, outcome, code, msg, init] {
            // Initialization is reported first whatever the outcome, so a failed doInit gives
            // onInitSDK and then onUMPGatherFailed.
            if (init) proxy->Invoke("onInitSDK", {});
            // With silent already gone, any outcome but success counts as a failure and passes the
            // code and the message, in that order.
            if (outcome == "success")
                proxy->Invoke(init ? "onUMPGatherSuccess" : "onSuccess", {});
            else
                proxy->Invoke(init ? "onUMPGatherFailed" : "onFailed", {JavaValue(int32_t(code)), JavaValue(msg)});
        });
    }
    return a;
}

}  // namespace Platform
