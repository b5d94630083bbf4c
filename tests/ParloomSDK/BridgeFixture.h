// Shared set-up for the service bridge tests: a fresh world, a healthy simulated device, a
// private data and content directory, empty slots, and a frame driver.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Object.h"
#include "Engine/Time.h"
#include "Engine/World.h"
#include "ParloomSDK/bean/AttributionHelper.h"
#include "ParloomSDK/bridge/ParloomSDKAd.h"
#include "ParloomSDK/bridge/ParloomSDKUser.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/NativeRuntime.h"
#include "Platform/PlayerPrefs.h"
#include "Platform/StoreReviewService.h"

// The services used here are process-wide singletons, so what one test leaves in them would reach
// the next. SetUp therefore clears them itself and does not rely on an earlier TearDown.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Clear();
        Engine::Time::Reset();
        Platform::NativeRuntime::Instance().Reset();
        Platform::MainThreadDispatcher::ClearPending();
        Platform::StoreReviewService::Reset();
        Parloom::ParloomSDKUser::instance().ClearSlots();
        Parloom::AttributionHelper::GetInstance().Reset();
        auto& ad = Parloom::ParloomSDKAd::instance();
        // Listeners set by an earlier test may belong to objects that no longer exist, so each
        // slot is emptied before anything can call it.
        ad.SetParloomSDKRewardedVideoListener(nullptr);
        ad.SetParloomSDKInterstitialAdListener(nullptr);
        ad.SetParloomSDKBannerAdListener(nullptr);
        ad.SetParloomSDKAppOpenAdListener(nullptr);
        ad.SetAdvertisingActiveListenter(nullptr);
        // The process id and the test name keep test processes running at the same time out of
        // each other's directories.
        root =
            std::filesystem::temp_directory_path() / ("quillo-bridge-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left behind. A path that does not exist is no error.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "content" / "StreamingAssets");
        savedContent = Engine::Device::ContentRoot();
        Engine::Device::SetPersistentDataPath((root / "data").string());
        Engine::Device::SetContentRoot((root / "content").string());
        // Reloaded only after the data path has changed, so the preferences come from this test's
        // new, empty directory.
        Platform::PlayerPrefs::Reload();
        Engine::World::Instance().CreateScene("Test");
        // Opened last, so that lines logged during set-up are not counted by the tests.
        log = std::make_unique<Engine::LogCapture>();
    }

    void TearDown() override {
        log.reset();
        Engine::World::Instance().Clear();
        Platform::NativeRuntime::Instance().Reset();
        Platform::MainThreadDispatcher::ClearPending();
        Engine::Device::SetContentRoot(savedContent);
        Engine::Device::SetPersistentDataPath("");
        Platform::PlayerPrefs::Reload();
        std::filesystem::remove_all(root);
    }

    // One frame of the loop: updates, routines, end of frame.
    void Frame(float dt = 1.0f / 60.0f) {
        // Time moves first, so updates and routines see this frame's step. A frame calls neither
        // Deliver nor RunQueue; a test that expects native messages or queued main-thread work has
        // to call them itself.
        Engine::Time::BeginFrame(dt);
        Engine::World::Instance().UpdatePass();
        Engine::World::Instance().RunRoutines();
        Engine::World::Instance().LateUpdatePass();
        Engine::World::Instance().EndOfFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    void WriteShipped(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the function returns. Binary mode keeps line endings as given.
        std::ofstream(root / "content" / "StreamingAssets" / name, std::ios::binary) << text;
    }

    // The receiver object, as the facade would create it.
    Engine::GameObject* MakeReceiver();

    static Platform::NativeRuntime& Native() { return Platform::NativeRuntime::Instance(); }
    static void Deliver() { Platform::NativeRuntime::Instance().DeliverPending(); }
    static void RunQueue() { Platform::MainThreadDispatcher::RunPending(); }
    // Addresses the receiver by object name, so the name here must match the one MakeReceiver
    // gives its object.
    static void Send(const std::string& method, const std::string& payload) {
        Platform::NativeRuntime::Instance().SendMessage("NativeInternalObject", method, payload);
    }

    bool Logged(const std::string& text) const { return log->Contains(text); }
    size_t LoggedCount(const std::string& text) const { return log->Count(text); }
    // Searches for the text anywhere in each message, whereas Logged and LoggedCount leave the
    // matching to LogCapture.
    bool AnyLineContains(const std::string& text) const {
        for (auto& e : log->Entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    std::string savedContent;
    std::unique_ptr<Engine::LogCapture> log;
};

#include "ParloomSDK/bridge/ParloomSDKCallback.h"

// Defined inline, because several test sources may include this header and a plain definition
// would then clash at link time. The object belongs to the world, so callers must not delete it or
// use it after TearDown clears the world.
inline Engine::GameObject* BridgeFixture::MakeReceiver() {
    auto* obj = Engine::GameObject::Create("NativeInternalObject");
    obj->AddComponent<Parloom::ParloomSDKCallback>();
    return obj;
}
