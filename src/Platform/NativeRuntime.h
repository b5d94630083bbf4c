// The publisher's native library, simulated for the desktop behind the interface a device offers:
// static calls on named classes (string, int, float, bool, bytes, activity and listener arguments;
// string and bool answers) and named callback messages of one string each, delivered by object
// name on the main thread. Outcomes come from a scenario; every call is recorded with its wire text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "Engine/Object.h"

namespace Platform {

// The current activity, as the native library receives it before init.
struct AndroidActivity {};
// A Java null (a string or byte array argument that is absent).
struct JavaNull {};

class JavaProxy;
using Bytes = std::vector<uint8_t>;
using JavaValue =
    std::variant<JavaNull, std::string, int32_t, float, bool, Bytes, AndroidActivity, std::shared_ptr<JavaProxy>>;

// A listener object handed to the native side; the library calls Invoke on its own threads.
class JavaProxy {
public:
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;
    const std::string& javaInterface() const { return javaInterface_; }
    virtual void Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;

private:
    std::string javaInterface_;
};

// What a failing Java call raises.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One recorded call.
struct NativeCall {
    std::string className;
    std::string method;
    std::vector<JavaValue> args;
    // method(arg, arg): strings quoted and escaped, numbers as written, bytes as byte[n].
    std::string WireText() const;
};
std::string WireText(const JavaValue& value);

// A handle on a class of the native library; a new one per call, as on a device.
class JavaClass {
public:
    explicit JavaClass(std::string className);
    void CallStatic(const std::string& method, std::vector<JavaValue> args = {});
    // An empty optional is a Java null.
    std::optional<std::string> CallStaticString(const std::string& method, std::vector<JavaValue> args = {});
    bool CallStaticBool(const std::string& method, std::vector<JavaValue> args = {});
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

// A component that receives native messages addressed to its object's name.
class NativeMessageTarget {
public:
    virtual ~NativeMessageTarget() = default;
    virtual void ReceiveNativeMessage(const std::string& method, const std::string& payload) = 0;
};

class NativeRuntime {
public:
    // Class names the simulated library answers to.
    static constexpr const char* kBridgeClass = "com.parloomsdk.parloomandroidsdk.ParloomSDKBridge";
    static constexpr const char* kConsentClass = "com.parloomsdk.parloomandroidsdk.GoogleUMPHelper";
    // The object the library sends its messages to.
    static constexpr const char* kReceiverObject = "NativeInternalObject";
    // Scenario file in the data directory.
    static constexpr const char* kScenarioFileName = "native-scenario.json";

    static NativeRuntime& Instance();
    static AndroidActivity CurrentActivity() { return {}; }

    // Scenario: a healthy device unless told otherwise. SetScenario merges its members over the
    // healthy default (JSON merge patch), so a test names only what differs.
    static nlohmann::json HealthyScenario();
    void SetScenario(const nlohmann::json& patch);
    void ResetScenario();
    nlohmann::json Scenario() const;
    // Reads DATA_DIR/native-scenario.json when present; an unreadable file is logged and ignored.
    void LoadScenarioFromDataDir();

    // Calls made so far, in order.
    std::vector<NativeCall> Calls() const;
    std::vector<NativeCall> CallsTo(const std::string& method) const;
    std::vector<std::string> WireLog() const;
    void ClearCalls();
    size_t HandleCount() const;

    // Native -> game: queue a message (any thread); DeliverPending hands the messages queued before
    // the call to the receiver object, in order, on the main thread.
    void SendMessage(const std::string& objectName, const std::string& method, const std::string& payload);
    size_t DeliverPending();
    size_t PendingMessages() const;

    // Waits for the library's own threads (consent listeners) to finish.
    void JoinThreads();
    // Back to a fresh, healthy library: scenario, calls, messages, login state.
    void Reset();

    // Used by JavaClass.
    enum class ResultKind { Void, String, Bool };
    struct Answer {
        std::optional<std::string> text;
        bool flag = false;
    };
    Answer Invoke(const std::string& className, const std::string& method, const std::vector<JavaValue>& args,
                  ResultKind kind);
    void CountHandle();

private:
    NativeRuntime();
    ~NativeRuntime();
    struct Message {
        std::string object, method, payload;
    };
    Answer Simulate(const std::string& className, const std::string& method, const std::vector<JavaValue>& args);
    Answer SimulateBridge(const std::string& method, const std::vector<JavaValue>& args);
    Answer SimulateConsent(const std::string& method, const std::vector<JavaValue>& args);
    void Send(const std::string& method, const std::string& payload);
    void AccountAnswer(const std::string& op, const std::string& success, const std::string& successPayload,
                       const std::string& fail);
    void RunOnNativeThread(std::function<void()> work);

    mutable std::recursive_mutex mutex_;
    nlohmann::json scenario_;
    std::vector<NativeCall> calls_;
    std::vector<Message> outbox_;
    std::vector<std::thread> threads_;
    size_t handles_ = 0;
    bool loggedIn_ = false;
};

// Delivers the native library's messages once per frame.
class NativeMessagePump : public Engine::Component {
protected:
    void Update() override { NativeRuntime::Instance().DeliverPending(); }
};

}  // namespace Platform
