/*
 * Forwards consent calls to static Java methods and brings the answers back to the main thread.
 * DoInit and ShowPrivacyOptionsForm fill the callback slots first, then pass a new listener proxy
 * to Java. The listener picks work by method name and enqueues it; the work looks the helper up
 * again and calls the slot if it is set. Slots stay filled after use, so an answer goes to the
 * callbacks stored last.
 */
#include "ParloomSDK/bridge/ParloomSDKGoogleUMP.h"

#include <memory>

#include "Platform/MainThreadDispatcher.h"

namespace Parloom {
namespace {
using Platform::JavaValue;

// A missing argument or one of another type gives 0 rather than an error, so onFailed with no
// arguments is still reported, as code 0 with an empty message.
int32_t IntArg(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
    return 0;
}
std::string StrArg(const std::vector<JavaValue>& args, size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<std::string>(&args[i])) return *v;
    return "";
}

// The no-argument answers share one piece of work each, made once.
using Slot = std::function<void()> ParloomSDKGoogleUMP::*;
// Captures which slot to use, not the function in it, so the callback is read when the work runs.
// The helper is also looked up at that point, because instance() may have to create a game object
// and the listener's thread is no place for that.
std::function<void()> MakeWork(Slot slot) {
    return [slot] {
        auto* ump = ParloomSDKGoogleUMP::instance();
        if (ump && ump->*slot) (ump->*slot)();
    };
}
// C++ runs the initialiser of a local static once even when threads race for it, which matters as
// listeners call in from native threads.
const std::function<void()>& InitSDKWork() {
    static const std::function<void()> work = MakeWork(&ParloomSDKGoogleUMP::googleUMPInitSDK);
    return work;
}
const std::function<void()>& GatherSuccessWork() {
    static const std::function<void()> work = MakeWork(&ParloomSDKGoogleUMP::googleUMPInitSuccess);
    return work;
}
const std::function<void()>& PrivacySuccessWork() {
    static const std::function<void()> work = MakeWork(&ParloomSDKGoogleUMP::googleUMPPrivacySuccess);
    return work;
}

using FailSlot = std::function<void(int32_t, const std::string&)> ParloomSDKGoogleUMP::*;
// A failure needs a closure of its own because it carries data. The message is copied into it,
// since the listener's argument list may be gone when the queue gets there.
void PostFailure(FailSlot slot, int32_t code, std::string msg) {
    Platform::MainThreadDispatcher::Enqueue([slot, code, msg] {
        auto* ump = ParloomSDKGoogleUMP::instance();
        if (ump && ump->*slot) (ump->*slot)(code, msg);
    });
}
}  // namespace

// Method names outside these three fall through and are ignored.
void GoogleUMPInitListener::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "onInitSDK")
        Platform::MainThreadDispatcher::Enqueue(InitSDKWork());
    else if (method == "onUMPGatherSuccess")
        Platform::MainThreadDispatcher::Enqueue(GatherSuccessWork());
    else if (method == "onUMPGatherFailed")
        PostFailure(&ParloomSDKGoogleUMP::googleUMPInitFailed, IntArg(args, 0), StrArg(args, 1));
}

void GoogleUMPPrivacyListener::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "onSuccess")
        Platform::MainThreadDispatcher::Enqueue(PrivacySuccessWork());
    else if (method == "onFailed")
        PostFailure(&ParloomSDKGoogleUMP::googleUMPPrivacyFailed, IntArg(args, 0), StrArg(args, 1));
}

// Searching before creating lets a helper already present in the scene be adopted instead of
// gaining a rival.
ParloomSDKGoogleUMP* ParloomSDKGoogleUMP::instance() {
    if (Singleton) return Singleton;
    if (auto* found = Engine::GameObject::FindObjectOfType<ParloomSDKGoogleUMP>(true)) {
        Singleton = found;
        return Singleton;
    }
    auto* obj = Engine::GameObject::Create("ParloomSDKGoogleUMP");
    Singleton = obj->AddComponent<ParloomSDKGoogleUMP>();
    return Singleton;
}

// The first helper to register wins; a later one destroys its whole game object and leaves
// Singleton as it was.
void ParloomSDKGoogleUMP::Awake() {
    if (Singleton && Singleton != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    Singleton = this;
}

// The test keeps a duplicate that Awake threw out from clearing the surviving helper's
// registration.
void ParloomSDKGoogleUMP::OnDestroy() {
    if (Singleton == this) Singleton = nullptr;
}

void ParloomSDKGoogleUMP::SetEuropean(bool v) {
    CallStatic<Void>(className, "setEuropean", {JavaValue(v)});
}
void ParloomSDKGoogleUMP::SetForceTesting(bool v) {
    CallStatic<Void>(className, "setForceTesting", {JavaValue(v)});
}
void ParloomSDKGoogleUMP::SetDebugGeography(bool v) {
    CallStatic<Void>(className, "setDebugGeography", {JavaValue(v)});
}
void ParloomSDKGoogleUMP::AddTestDeviceHashedId(const std::string& id) {
    CallStatic<Void>(className, "addTestDeviceHashedId", {JavaValue(id)});
}

void ParloomSDKGoogleUMP::DoInit(std::function<void()> initSDK, std::function<void()> success,
                                 std::function<void(int32_t, const std::string&)> fail) {
    // The slots are filled before the Java call because the listener may answer from another
    // thread before that call returns.
    googleUMPInitSDK = std::move(initSDK);
    googleUMPInitSuccess = std::move(success);
    googleUMPInitFailed = std::move(fail);
    CallStatic<Void>(className, "doInit",
                     {JavaValue(Platform::NativeRuntime::CurrentActivity()),
                      JavaValue(std::shared_ptr<Platform::JavaProxy>(std::make_shared<GoogleUMPInitListener>()))});
}

void ParloomSDKGoogleUMP::ShowPrivacyOptionsForm(std::function<void()> success,
                                                 std::function<void(int32_t, const std::string&)> fail) {
    googleUMPPrivacySuccess = std::move(success);
    googleUMPPrivacyFailed = std::move(fail);
    CallStatic<Void>(className, "showPrivacyOptionsForm",
                     {JavaValue(Platform::NativeRuntime::CurrentActivity()),
                      JavaValue(std::shared_ptr<Platform::JavaProxy>(std::make_shared<GoogleUMPPrivacyListener>()))});
}

// An empty string can mean a null answer or a failed call; the caller cannot tell them apart.
std::string ParloomSDKGoogleUMP::GetUMPParameters() {
    return CallStatic<std::string>(className, "getUMPParameters", {});
}
// False also stands for a call that failed.
bool ParloomSDKGoogleUMP::isPrivacyOptionsRequired() {
    return CallStatic<bool>(className, "isPrivacyOptionsRequired", {});
}

}  // namespace Parloom
