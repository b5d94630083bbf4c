// The consent helper over the native library's consent component: test and region options,
// consent gathering, the privacy-options form and the consent parameters. The native side calls
// its listeners on threads of its own; they only post to the main-thread dispatch queue.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/Object.h"
#include "Platform/NativeRuntime.h"

namespace Parloom {

class ParloomSDKGoogleUMP : public Engine::Component {
public:
    struct Void {};

    static inline ParloomSDKGoogleUMP* Singleton = nullptr;
    static inline const std::string className = "com.parloomsdk.parloomandroidsdk.GoogleUMPHelper";

    std::function<void()> googleUMPInitSDK;
    std::function<void()> googleUMPInitSuccess;
    std::function<void(int32_t, const std::string&)> googleUMPInitFailed;
    std::function<void()> googleUMPPrivacySuccess;
    std::function<void(int32_t, const std::string&)> googleUMPPrivacyFailed;

    // Finds the live helper, or creates the object "ParloomSDKGoogleUMP" for it.
    static ParloomSDKGoogleUMP* instance();

    void SetEuropean(bool isEuropean);
    void SetForceTesting(bool isForceTesting);
    void SetDebugGeography(bool debugGeography);
    void AddTestDeviceHashedId(const std::string& deviceHashedId);
    void DoInit(std::function<void()> initSDK, std::function<void()> success,
                std::function<void(int32_t, const std::string&)> fail);
    void ShowPrivacyOptionsForm(std::function<void()> success, std::function<void(int32_t, const std::string&)> fail);
    std::string GetUMPParameters();
    bool isPrivacyOptionsRequired();

    // One Java call; a failure is logged as an exception and gives T's default.
    template <class T>
    static T CallStatic(const std::string& cls, const std::string& methodName, std::vector<Platform::JavaValue> args) {
        Engine::Debug::Log("call android method " + methodName + ";");
        try {
            Platform::JavaClass handle(cls);
            if constexpr (std::is_same_v<T, Void>) {
                handle.CallStatic(methodName, std::move(args));
                return T{};
            } else if constexpr (std::is_same_v<T, bool>) {
                return handle.CallStaticBool(methodName, std::move(args));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return handle.CallStaticString(methodName, std::move(args)).value_or("");
            } else {
                static_assert(std::is_same_v<T, std::string>, "no such result form");
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
        return T{};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Proxies handed to the native side; each call posts its work to the main thread.
class GoogleUMPInitListener : public Platform::JavaProxy {
public:
    GoogleUMPInitListener() : JavaProxy("com.parloomsdk.parloomandroidsdk.GoogleUMPHelper$GoogleUMPInitListener") {}
    void Invoke(const std::string& method, const std::vector<Platform::JavaValue>& args) override;
};

class GoogleUMPPrivacyListener : public Platform::JavaProxy {
public:
    GoogleUMPPrivacyListener()
        : JavaProxy("com.parloomsdk.parloomandroidsdk.GoogleUMPHelper$GoogleUMPPrivacyListener") {}
    void Invoke(const std::string& method, const std::vector<Platform::JavaValue>& args) override;
};

}  // namespace Parloom
