// The shipped executable starts in package mode and reaches preload.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Framework/AtomicFile.h"
#include "e2e/QuilloProcess.h"

using E2E::RunResult;

namespace {
// Takes the environment first, while RunQuillo takes the arguments first; both are strings, so a
// swapped call would still compile.
RunResult Quillo(const std::string& env, const std::string& args) {
    return E2E::RunQuillo(args, env);
}
}  // namespace

TEST(StartupRunTest, FreshStartReachesPreloadAndStoresTheLanguage) {
    struct Case {
        const char* culture;
        const char* languageLine;
        // Number expected after "Setting.Language" in settings.json once the run ends, 28 for
        // pt_BR.
        int stored;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "current language is 'English'", 10},
                          Case{"pt_BR.UTF-8", "current language is 'Portuguese'", 28}}) {
        // Process id and language number keep parallel runs and the two cases apart, as in
        // quillo-run-4321-10.
        auto dir = std::filesystem::temp_directory_path() /
                   ("quillo-run-" + std::to_string(::getpid()) + "-" + std::to_string(c.stored));
        // Process ids get reused, so a leftover directory could otherwise supply old settings to a
        // start meant to be fresh.
        std::filesystem::remove_all(dir);
        RunResult r = Quillo(std::string("LC_ALL=") + c.culture, "--headless --frames 60 --data-dir " + dir.string());
        EXPECT_EQ(r.code, 0) << r.output;
        auto language = r.output.find(c.languageLine);
        auto mode = r.output.find("Package resource mode detected.");
        auto init = r.output.find("Init resources complete.");
        auto preload = r.output.find("Enter preload procedure.");
        // These must be fatal: npos is the largest size_t, so a missing later message would still
        // pass the order checks below.
        ASSERT_NE(language, std::string::npos) << r.output;
        ASSERT_NE(mode, std::string::npos) << r.output;
        ASSERT_NE(init, std::string::npos) << r.output;
        ASSERT_NE(preload, std::string::npos) << r.output;
        // Offsets of first occurrences stand for time: a smaller one was printed earlier.
        EXPECT_LT(language, mode);
        EXPECT_LT(mode, init);
        EXPECT_LT(init, preload);
        // Without its first letter the pattern matches both "Error" and "error".
        EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("SDK init success"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("appKey="), std::string::npos) << "the service configuration text reached the log";
        // An unreadable file becomes empty text, which fails the next check instead of throwing.
        auto settings = GameFramework::AtomicFile::ReadAll((dir / "settings.json").string()).value_or("");
        EXPECT_NE(settings.find("\"Setting.Language\": " + std::to_string(c.stored)), std::string::npos) << settings;
        std::filesystem::remove_all(dir);
    }
}
