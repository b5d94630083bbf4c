#include "App/Run.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "Framework/Http/HttpClient.h"
#include "Framework/LoadFailure.h"
#include "Framework/Log.h"
#include "Framework/Resource/ResourceManager.h"
#include "GameMain/Scripts/Procedure/GameClasses.h"
#include "Platform/BrowserOpener.h"
#include "Platform/HttpGet.h"
#ifdef QUILLO_DEVELOPER_TOOLS
#include "ParloomSDK/demo/ParloomSDKDemo.h"
#endif

namespace App {
namespace {
volatile std::sig_atomic_t g_stop = 0;
// After a stop signal the game gets this long to save and end; a process stuck in a call that
// never returns is ended then anyway.
constexpr unsigned kStopGraceSeconds = 20;
void OnStuck(int) {
    static const char message[] = "quillo: did not end in time after a stop signal\n";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(128 + (g_stop ? g_stop : SIGTERM));
}
void OnSignal(int sig) {
    // A second signal ends the process at once.
    if (g_stop) ::_exit(128 + sig);
    g_stop = sig;
    ::alarm(kStopGraceSeconds);
}
void InstallStopSignals() {
    struct sigaction stop {};
    stop.sa_handler = OnSignal;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGINT, &stop, nullptr);
    ::sigaction(SIGTERM, &stop, nullptr);
    struct sigaction stuck {};
    stuck.sa_handler = OnStuck;
    sigemptyset(&stuck.sa_mask);
    ::sigaction(SIGALRM, &stuck, nullptr);
}

// A network request still running at exit is abandoned: the library teardown of a normal exit
// would run under its thread, so the process ends without it (buffers flushed first).
void EndNetworkOrExit(int code) {
    if (Platform::CurlHttpGet::Instance().Shutdown(std::chrono::milliseconds(500))) return;
    GameFramework::Log::Warning("A network request still running at exit is abandoned.");
    std::fflush(nullptr);
    std::_Exit(code);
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

// A display to show a message box on: a player who started the game from a desktop launcher
// never sees stderr.
bool DisplayExists() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// The message box does not wrap its text: lines are broken at spaces near width characters.
std::string Wrapped(const std::string& text, size_t width) {
    std::string out;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\n') lineStart = out.size();
        if (text[i] == ' ' && out.size() - lineStart >= width) {
            out.back() = '\n';
            lineStart = out.size();
        }
    }
    return out;
}

// The game can not start (or go on): stderr always, and a message box in a windowed run.
int StartFailed(const Options& o, const std::string& problem) {
    GameFramework::Log::Error("The game can not go on: {0}.", problem);
    std::fprintf(stderr, "quillo: %s\n", problem.c_str());
    if (!o.headless && DisplayExists()) {
        std::string text = "Quillo can not go on:\n\n" + Wrapped(problem + ".", 60);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillo", text.c_str(), nullptr);
    }
    return 1;
}

// Empty when the data directory can be used; else what the player is told.
std::string PrepareDataDir(const std::string& dir) {
    std::string why;
    if (!GameFramework::AtomicFile::EnsureDirectory(dir, &why))
        return "can not create the data directory '" + dir + "' (" + why +
               "); set --data-dir or XDG_DATA_HOME to a usable place";
    if (::access(dir.c_str(), W_OK) != 0)
        return "the data directory '" + dir + "' is not writable (" + std::strerror(errno) + ")";
    return {};
}
}  // namespace

int Run(const Options& o) {
    // A signal ends the loop between frames, so the screenshot at the end still gets a whole frame.
    InstallStopSignals();
    // The data directory's name comes from the game, so this comes before any path is read.
    Quillo::ConfigureEngine();
    // Before any worker thread exists: the transfer library's set-up is not thread-safe.
    GameFramework::HttpGlobalInit();
    if (!o.dataDir.empty()) Engine::Device::SetPersistentDataPath(o.dataDir);
    if (std::string problem = PrepareDataDir(Engine::Device::PersistentDataPath()); !problem.empty())
        return StartFailed(o, problem);
    if (Engine::Device::ContentRoot().empty()) Engine::Device::SetContentRoot(ContentRootNearExecutable());
    // Without its content the game can not run: say so instead of starting into nothing.
    if (std::string problem =
            GameFramework::ResourceManager::VerifyPackage(Engine::Device::ContentRoot(), ContentStampPath());
        !problem.empty()) {
        return StartFailed(o,
                           "the game's content is damaged or missing: " + problem + "; rebuild or reinstall the game");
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
        if (renderer && !WindowIsVisible())
            return StartFailed(o, "no display is available, so the window would not be seen (try --headless)");
        if (!renderer) return StartFailed(o, "can not open a window (is a display available? try --headless)");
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
    // Frames are paced against a running deadline: sleeping "what is left of this frame" loses the
    // sleep's own overshoot every frame and settles below 60 frames per second.
    const auto budget = std::chrono::microseconds(16667);
    auto deadline = last + budget;
    int frame = 0;
    Engine::NullRenderer skipDraw;
    std::string fatal;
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
        // Content the game can not go on without did not load: waiting would show "Loading" for ever.
        if (fatal = GameFramework::LoadFailure::Fatal(); !fatal.empty()) break;
        if (!o.headless) {
            auto now = Clock::now();
            // A short stall (a picture loaded on first use) is caught up; a long one starts a new
            // schedule rather than racing through a burst of frames.
            if (now > deadline + 6 * budget) deadline = now;
            std::this_thread::sleep_until(deadline);
            deadline += budget;
        }
    }
    int code = 0;
    if (!o.screenshot.empty() && !renderer->SaveScreenshot(o.screenshot)) code = 1;
    if (!fatal.empty())
        code = StartFailed(o, "the game's content is damaged: " + fatal + "; rebuild or reinstall the game");
    world.Clear();
    Platform::BrowserOpener::SetOpener(nullptr);
    loop.SetRenderer(nullptr);
    Engine::UISprites::Clear();
    loop.Reset();
    EndNetworkOrExit(code);
    return code;
}

}  // namespace App
