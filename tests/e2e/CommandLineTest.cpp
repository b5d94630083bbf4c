// Starts the real executable the way a player or CI does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
struct Result {
    int code;
    std::string output;
};
Result RunQuillo(const std::string& args, const std::string& env = "") {
    // The network-time probe stays on this machine.
    std::string cmd = "QUILLO_NET_TIME_URL=http://127.0.0.1:9/ " + env + " " + std::string(QUILLO_BIN_DIR) + "/quillo " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
std::string TempDir(const std::string& tag) {
    auto d = std::filesystem::temp_directory_path() / ("quillo-e2e-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d.string();
}
}  // namespace

TEST(CommandLineTest, HeadlessRunStopsAfterFramesAndCreatesDataDir) {
    std::string dir = TempDir("frames") + "/nested";
    Result r = RunQuillo("--headless --frames 30 --data-dir " + dir);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

TEST(CommandLineTest, BadFlagsExitWithUsage) {
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames x", "--seed -1", "--data-dir"}) {
        Result r = RunQuillo(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("usage: quillo"), std::string::npos) << args;
    }
}

TEST(CommandLineTest, UnusableDataDirIsReported) {
    std::string file = TempDir("file");
    { FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    Result r = RunQuillo("--headless --frames 2 --data-dir " + file + "/sub");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("data directory"), std::string::npos) << r.output;
    std::filesystem::remove(file);
}

TEST(CommandLineTest, StartUpReachesPreloadWithTheServiceReadyAndNoConfigText) {
    struct Case {
        const char* culture;
        int language;
    } cases[] = {{"C.UTF-8", 10}, {"pt_BR.UTF-8", 28}};
    for (const Case& c : cases) {
        std::string dir = TempDir(std::string("startup-") + std::to_string(c.language));
        Result r = RunQuillo(std::string("--headless --frames 60 --data-dir ") + dir, std::string("LC_ALL=") + c.culture);
        ASSERT_EQ(r.code, 0) << r.output;
        size_t lang = r.output.find("Init language settings complete");
        size_t package = r.output.find("Package resource mode detected.");
        size_t init = r.output.find("Init resources complete.");
        size_t preload = r.output.find("Enter preload procedure.");
        ASSERT_NE(lang, std::string::npos) << r.output;
        EXPECT_LT(lang, package);
        EXPECT_LT(package, init);
        EXPECT_LT(init, preload);
        EXPECT_NE(r.output.find("SDK init success"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("appKey="), std::string::npos) << "the service configuration text reached the log";
        std::ifstream settings(dir + "/settings.json");
        std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\"Setting.Language\": " + std::to_string(c.language)), std::string::npos) << text;
        std::filesystem::remove_all(dir);
    }
}
