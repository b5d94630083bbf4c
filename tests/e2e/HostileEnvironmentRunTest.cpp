// The real executable in a hostile environment: exits with a network request still running,
// stop signals, unusable data directories, special files in place of the game's files, damaged
// content that matches its manifest, and --input files beyond their limits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "App/InputScript.h"
#include "e2e/QuilloProcess.h"

namespace {
namespace fs = std::filesystem;
using E2E::RunQuillo;
using E2E::RunResult;

fs::path Scratch(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("quillo-hostile-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A server on this machine that takes connections and never answers: a request to it is still
// running when the game ends.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 512) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Starts the executable in the background with its output in a file, for tests that signal it.
struct Background {
    pid_t pid = -1;
    fs::path log;
    Background(const std::string& args, const fs::path& logFile) : log(logFile) {
        std::string cmd = "exec env QUILLO_NET_TIME_URL=http://127.0.0.1:9/ " + std::string(QUILLO_BIN_DIR) +
                          "/quillo " + args + " >" + log.string() + " 2>&1";
        pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // The exit code (128 + signal when killed), or -1 when it has not ended within the limit; a
    // process still running then is killed.
    int Wait(std::chrono::seconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string Output() const {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits until the game has made its data directory (it is then about to enter its loop).
    static bool WaitForDirectory(const fs::path& dir, std::chrono::seconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!fs::exists(dir)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return true;
    }
};

}  // namespace

// ---- exit ----

// The network-time request is still running (plain and over TLS) when the game ends after one
// frame: no start and end in a row crashes or hangs.
TEST(ExitRunTest, TwoHundredStartsAndEndsWithARequestRunningNeverCrashOrHang) {
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    constexpr int kRuns = 200, kParallel = 8;
    fs::path dir = Scratch("exit");
    std::atomic<int> next{0};
    std::vector<std::string> failures[kParallel];
    std::vector<std::thread> workers;
    for (int w = 0; w < kParallel; ++w)
        workers.emplace_back([&, w] {
            const std::string data = (dir / std::to_string(w)).string();
            for (int i; (i = next++) < kRuns;) {
                std::string url =
                    std::string(i % 2 ? "https" : "http") + "://127.0.0.1:" + std::to_string(server.port()) + "/";
                RunResult r =
                    E2E::RunQuilloAt("timeout -k 5 60 " + std::string(QUILLO_BIN_DIR) + "/quillo",
                                     "--headless --frames 1 --data-dir " + data, "QUILLO_NET_TIME_URL=" + url);
                if (r.code != 0)
                    failures[w].push_back("run " + std::to_string(i) + " (" + url + ") ended with " +
                                          std::to_string(r.code) + ": " + r.output.substr(0, 2000));
            }
        });
    for (auto& t : workers) t.join();
    size_t failed = 0;
    for (auto& f : failures) {
        failed += f.size();
        for (auto& line : f) ADD_FAILURE() << line;
    }
    EXPECT_EQ(failed, 0u);
    fs::remove_all(dir);
}

TEST(ExitRunTest, StopSignalsEndTheGameAndAStuckOneIsEndedAfterTheGrace) {
    fs::path dir = Scratch("signal");
    // Between frames: the loop ends and the game exits normally.
    Background running("--headless --data-dir " + (dir / "data").string(), dir / "running.log");
    ASSERT_TRUE(Background::WaitForDirectory(dir / "data", std::chrono::seconds(60)));
    ::kill(running.pid, SIGTERM);
    EXPECT_EQ(running.Wait(std::chrono::seconds(60)), 0) << running.Output();

    // Stuck after the loop: the end-of-run screenshot goes to a named pipe nobody reads.
    ASSERT_EQ(::mkfifo((dir / "shot.png").c_str(), 0644), 0);
    Background stuck(
        "--headless --data-dir " + (dir / "data2").string() + " --screenshot " + (dir / "shot.png").string(),
        dir / "stuck.log");
    ASSERT_TRUE(Background::WaitForDirectory(dir / "data2", std::chrono::seconds(60)));
    ::kill(stuck.pid, SIGTERM);
    EXPECT_EQ(stuck.Wait(std::chrono::seconds(60)), 128 + SIGTERM) << stuck.Output();
    EXPECT_NE(stuck.Output().find("did not end in time"), std::string::npos) << stuck.Output();
    fs::remove_all(dir);
}

// ---- data directory ----

TEST(DataDirectoryRunTest, AnUnusableDataDirectoryIsAClearMessageAndExitOne) {
    fs::path dir = Scratch("datadir");
    fs::create_symlink(dir / "b", dir / "a");
    fs::create_symlink(dir / "a", dir / "b");
    struct Case {
        std::string args, env, reason;
    };
    for (const Case& c :
         {Case{"--data-dir " + (dir / std::string(5000, 'n')).string(), "", "File name too long"},
          Case{"--data-dir " + (dir / "a" / "quillo").string(), "", "Too many levels of symbolic links"},
          Case{"", "XDG_DATA_HOME=" + (dir / "a").string(), "Too many levels of symbolic links"}}) {
        RunResult r = RunQuillo("--headless --frames 2 " + c.args, c.env);
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("quillo: can not create the data directory"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
    fs::remove_all(dir);
}

// ---- special files ----

// A named pipe in place of a file of the data directory never blocks the start: it is refused
// with the real reason and the game runs and ends.
TEST(SpecialFilesRunTest, NamedPipesInTheDataDirectoryAreRefusedWithoutBlocking) {
    for (const char* name : {"player.es3", "settings.json", "prefs.json", "native-scenario.json"}) {
        fs::path dir = Scratch("fifo");
        // Agreed, so the game goes on to read the save.
        if (std::string(name) != "settings.json") std::ofstream(dir / "settings.json") << R"({"Agreement": true})";
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
        RunResult r = E2E::RunQuilloAt("timeout -k 5 60 " + std::string(QUILLO_BIN_DIR) + "/quillo",
                                       "--headless --frames 300 --data-dir " + dir.string());
        EXPECT_EQ(r.code, 0) << name << ": " << r.output;
        EXPECT_NE(r.output.find("it is a named pipe"), std::string::npos) << name << ": " << r.output;
        EXPECT_EQ(r.output.find("(Success)"), std::string::npos) << name << ": " << r.output;
        fs::remove_all(dir);
    }
}

TEST(SpecialFilesRunTest, AnInputFileThatIsAPipeOrADeviceIsRefused) {
    fs::path dir = Scratch("input");
    ASSERT_EQ(::mkfifo((dir / "steps.json").c_str(), 0644), 0);
    for (auto [path, reason] : {std::pair{(dir / "steps.json").string(), "it is a named pipe"},
                                std::pair{std::string("/dev/zero"), "it is a device"}}) {
        RunResult r =
            E2E::RunQuilloAt("timeout -k 5 60 " + std::string(QUILLO_BIN_DIR) + "/quillo",
                             "--headless --frames 2 --data-dir " + (dir / "data").string() + " --input " + path);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(reason), std::string::npos) << r.output;
    }
    fs::remove_all(dir);
}

// A content tree of the test's making beside a hard link of the executable.
class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(QUILLO_BIN_DIR).parent_path() / ("content-hostile-" + std::to_string(::getpid()));
        if (std::string why = E2E::LinkExecutableInto(root); !why.empty())
            GTEST_SKIP() << "can not link the executable: " << why;
        fs::copy(fs::path(QUILLO_BIN_DIR).parent_path() / "content", root / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    RunResult Run(int frames) {
        return E2E::RunQuilloAt(
            "timeout -k 5 120 " + (root / "bin" / "quillo").string(),
            "--headless --frames " + std::to_string(frames) + " --data-dir " + (root / "data").string());
    }
    fs::path Content(const std::string& name) const { return root / "content" / name; }
    // The manifest made anew, so damaged bytes match it (a broken build).
    void RemakeManifest() {
        std::string cmd = std::string(QUILLO_BIN_DIR) + "/quillo_contentmanifest " + (root / "content").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    fs::path root;
};

TEST_F(HostileContentTest, AManifestThatIsAPipeOrADeviceIsRefusedAtStart) {
    const fs::path manifest = Content("PackageManifest.json");
    fs::remove(manifest);
    ASSERT_EQ(::mkfifo(manifest.c_str(), 0644), 0);
    RunResult r = Run(5);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("it is a named pipe"), std::string::npos) << r.output;
    fs::remove(manifest);
    fs::create_symlink("/dev/zero", manifest);
    r = Run(5);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("it is a device"), std::string::npos) << r.output;
}

// ---- damaged content ----

// Bytes that match the manifest but do not decode: what the game can not go on without ends it
// with a clear message and exit 1; what it can go on without is logged once and skipped.
TEST_F(HostileContentTest, DamagedContentThatMatchesItsManifest) {
    const fs::path table = Content("Assets/GameMain/DataTables/Card.bytes");
    ASSERT_TRUE(fs::exists(table)) << table;
    const fs::path skeleton = Content("Assets/GameMain/Res/Spine/Unit/1_01_01/1_01_01_SkeletonData.skel");
    ASSERT_TRUE(fs::exists(skeleton)) << skeleton;
    std::ofstream(skeleton, std::ios::trunc) << "not a skeleton";
    RemakeManifest();
    RunResult r = Run(600);
    EXPECT_EQ(r.code, 0) << r.output;
    size_t first = r.output.find("the game goes on without it");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("the game goes on without it", first + 1), std::string::npos) << r.output;

    std::ofstream(table, std::ios::trunc) << "garbage";
    RemakeManifest();
    r = Run(600);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("quillo: the game's content is damaged: the data table"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("rebuild or reinstall"), std::string::npos) << r.output;
}

// ---- input limits ----

TEST(InputLimitsTest, StepsBeyondTheLimitsAreRefusedNamingTheStepAndField) {
    struct Case {
        std::string text;
        const char* reason;  // empty: accepted
    };
    std::string many = "[";
    for (int i = 0; i <= 100000; ++i) many += std::string(i ? "," : "") + R"({"frame":1,"tap":[1,1]})";
    many += "]";
    const Case cases[] = {
        {R"([{"frame": 2147483647, "tap": [1, 1]}])", ""},
        {R"([{"frame": 0, "tap": [-5, 1e5]}])", ""},
        {R"([{"frame": 4294967297, "tap": [1, 1]}])",
         "step 0: \"frame\" must be a whole number from 0 to 2147483647 (it is 4294967297)"},
        {R"([{"frame": 2147483648, "tap": [1, 1]}])", "step 0: \"frame\" must be a whole number"},
        {R"([{"frame": -1, "tap": [1, 1]}])", "step 0: \"frame\" must be a whole number"},
        {R"([{"frame": 1.5, "tap": [1, 1]}])", "step 0: \"frame\" must be a whole number"},
        {R"([{"frame": 1, "tap": [1, 1]}, {"frame": 1e400, "tap": [1, 1]}])", "step 1, \"frame\": number overflow"},
        {R"([{"frame": 1, "tap": [1e400, 1]}])", "step 0, \"tap\": number overflow"},
        {R"([{"frame": 1, "tap": [1e39, 1]}])", "step 0: \"tap\" needs two finite numbers"},
        {R"([{"frame": 1, "tap": [NaN, 1]}])", "step 0, \"tap\": parse error"},
        {many, "the input file has 100001 steps; at most 100000 are allowed"},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok = App::InputScript::Parse(c.text, &error).has_value();
        EXPECT_EQ(ok, !*c.reason) << c.text.substr(0, 80) << ": " << error;
        if (*c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    fs::path dir = Scratch("limits");
    std::ofstream(dir / "steps.json") << R"([{"frame": 0, "tap": [1, 1]}, {"frame": 1e400, "press": "A/b"}])";
    RunResult r = RunQuillo("--headless --frames 2 --data-dir " + (dir / "data").string() + " --input " +
                            (dir / "steps.json").string());
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("quillo: --input: the input file is not JSON: step 1, \"frame\""), std::string::npos)
        << r.output;
    fs::remove_all(dir);
}
