#include "App/Run.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "App/InputScript.h"
#include "App/Startup.h"
#include "Engine/Audio.h"
#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Engine/Loop.h"
#include "Engine/Object.h"
#include "Engine/Random.h"
#include "Engine/Render/WorldRenderer.h"
#include "Engine/Renderer.h"
#include "Engine/Time.h"
#include "Engine/UI/UISprites.h"
#include "Engine/World.h"
#include "Framework/AtomicFile.h"
#include "Framework/Log.h"
#include "Framework/Resource/ResourceManager.h"
#include "Platform/BrowserOpener.h"
#ifdef QUILLO_DEVELOPER_TOOLS
#include "ParloomSDK/demo/ParloomSDKDemo.h"
#endif

namespace App {
namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

std::string ContentRootNearExecutable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto c = exe.parent_path().parent_path() / "content";
        if (std::filesystem::is_directory(c, ec)) return c.string();
    }
    return QUILLO_CONTENT_DIR;
}

// Where the last full check of the content tree is remembered, so later starts read only what changed.
std::string ContentStampPath() {
    return (std::filesystem::path(Engine::Device::PersistentDataPath()) / "content-verified.txt").string();
}

// SDL falls back to an off-screen video driver when there is no display; a window there is
// never seen. Only a driver the user chose by name is taken as meant.
bool WindowIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen && name == chosen;
}

bool PrepareDataDir(const std::string& dir) {
    if (!GameFramework::AtomicFile::EnsureDirectory(dir)) {
        std::fprintf(stderr, "quillo: can not create the data directory '%s'\n", dir.c_str());
        return false;
    }
    if (::access(dir.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "quillo: the data directory '%s' is not writable\n", dir.c_str());
        return false;
    }
    return true;
}
}  // namespace

int Run(const Options& o) {
    // A signal ends the loop between frames, so the screenshot at the end still gets a whole frame.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!o.dataDir.empty()) Engine::Device::SetPersistentDataPath(o.dataDir);
    if (!PrepareDataDir(Engine::Device::PersistentDataPath())) return 1;
    if (Engine::Device::ContentRoot().empty()) Engine::Device::SetContentRoot(ContentRootNearExecutable());
    // Without its content the game can not run: say so instead of starting into nothing.
    if (std::string problem =
            GameFramework::ResourceManager::VerifyPackage(Engine::Device::ContentRoot(), ContentStampPath());
        !problem.empty()) {
        GameFramework::Log::Error("The game's content is damaged or missing: {0}.", problem);
        std::fprintf(stderr, "quillo: the game's content is damaged or missing: %s; rebuild or reinstall the game\n",
                     problem.c_str());
        return 1;
    }
    uint64_t seed =
        o.seed ? *o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine::Random::InitState(seed);

    std::optional<InputScript> script;
    if (!o.input.empty()) {
        std::string error;
        script = InputScript::Load(o.input, &error);
        if (!script) {
            std::fprintf(stderr, "quillo: --input: %s\n", error.c_str());
            return 2;
        }
    }
    // A test run never starts the system browser; the address is logged instead.
    if (o.headless)
        Platform::BrowserOpener::SetOpener([](const std::string& url) {
            Engine::Debug::Log("Would open '" + url + "' in the browser.");
            return true;
        });

    // Sound plays on the device only in a window; headless runs use the null back-end.
    Engine::AudioSettings::SetUseDevice(!o.headless);
    std::unique_ptr<Engine::IRenderer> renderer;
    if (!o.headless) {
        renderer = Engine::CreateSdlRenderer(true, "Quillo");
        if (renderer && !WindowIsVisible()) {
            std::fprintf(stderr, "quillo: no display is available, so the window would not be seen (try --headless)\n");
            return 1;
        }
        if (!renderer) {
            std::fprintf(stderr, "quillo: can not open a window (is a display available? try --headless)\n");
            return 1;
        }
    } else if (!o.screenshot.empty() || (script && script->HasScreenshots())) {
        renderer = Engine::CreateSdlRenderer(false, "");
    }
    if (!renderer) renderer = std::make_unique<Engine::NullRenderer>();
    // A screenshot of a small window still gets the layout's full resolution.
    if (!o.screenshot.empty()) renderer->SetFullSizeFrames(true);

    Engine::Loop& loop = Engine::Loop::Instance();
    loop.SetRenderer(renderer.get());
    // The world draws first; the UI's canvases go over it.
    Engine::WorldRenderer::Install();
    Engine::World& world = Engine::World::Instance();
    Engine::Scene* scene = world.CreateScene("Launcher");
#ifdef QUILLO_DEVELOPER_TOOLS
    if (o.servicePanel)
        Parloom::BuildServicePanelScene();
    else
#endif
        BuildStartupScene(*scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    Engine::NullRenderer skipDraw;
    while (!g_stop && !loop.QuitRequested() && (o.frames == 0 || frame < o.frames)) {
        float dt = 1.0f / 60.0f;
        if (!o.headless) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 0.1f) dt = 0.1f;
        }
        if (script) script->BeforeFrame(frame);
        // A headless run whose only pictures are the script's draws just the frames it keeps.
        if (o.headless && script && o.screenshot.empty())
            loop.SetRenderer(script->HasScreenshotAt(frame) ? renderer.get() : &skipDraw);
        loop.Step(dt);
        if (script) script->AfterFrame(frame, *renderer);
        ++frame;
        if (!o.headless) {
            auto spent = Clock::now() - last;
            auto budget = std::chrono::microseconds(16667);
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    int code = 0;
    if (!o.screenshot.empty() && !renderer->SaveScreenshot(o.screenshot)) code = 1;
    world.Clear();
    Platform::BrowserOpener::SetOpener(nullptr);
    loop.SetRenderer(nullptr);
    Engine::UISprites::Clear();
    loop.Reset();
    return code;
}

}  // namespace App
