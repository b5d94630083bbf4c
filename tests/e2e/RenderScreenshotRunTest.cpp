// `quillo --screenshot FILE` writes the whole 750 x 1560 frame, after its last frame or when the
// run is ended by a signal.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/QuilloProcess.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {
fs::path Scratch(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("quillo-shot-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

bool IsLayoutFrame(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return false;
    bool ok = s->w == 750 && s->h == 1560;
    SDL_FreeSurface(s);
    return ok;
}
}  // namespace

TEST(RenderScreenshotRun, HeadlessRunWritesTheLayoutFrame) {
    fs::path d = Scratch("frames");
    fs::path shot = d / "frame.png";
    auto r =
        E2E::RunQuillo("--headless --frames 20 --data-dir " + (d / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(IsLayoutFrame(shot));
    // An unwritable place is a failed run, not a silent one.
    auto bad = E2E::RunQuillo("--headless --frames 2 --data-dir " + (d / "data").string() + " --screenshot " +
                              (d / "no/such/dir/x.png").string());
    EXPECT_NE(bad.code, 0);
    fs::remove_all(d);
}

TEST(RenderScreenshotRun, TerminatedRunStillWritesItsScreenshot) {
    fs::path d = Scratch("signal");
    fs::path shot = d / "frame.png";
    std::string exe = std::string(QUILLO_BIN_DIR) + "/quillo";
    std::string data = (d / "data").string(), file = shot.string();
    std::vector<std::string> args = {exe, "--headless", "--data-dir", data, "--screenshot", file};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QUILLO_NET_TIME_URL=http://127.0.0.1:9/"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    // Wait until it has made its data directory (its signal handlers are in place by then, however
    // slowly a loaded machine starts it), let it run some frames, then end it as a desktop would.
    for (int i = 0; i < 600 && !fs::exists(data); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(data));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(IsLayoutFrame(shot));
    fs::remove_all(d);
}
