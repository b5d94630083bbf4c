// Starts the real executable the way a player or CI does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/QuilloProcess.h"

namespace {
using Result = E2E::RunResult;
using E2E::RunQuillo;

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
    // The network-time probe points at a closed port: the game still starts and says so once.
    size_t first = r.output.find("Network time request");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Network time request", first + 1), std::string::npos) << r.output;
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

