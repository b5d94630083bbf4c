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

// Only names the directory and clears what an earlier process with the same id left; the game has
// to create it. The tag keeps the tests of one process apart.
std::string TempDir(const std::string& tag) {
    auto d = std::filesystem::temp_directory_path() / ("quillo-e2e-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d.string();
}
}  // namespace

TEST(CommandLineTest, HeadlessRunStopsAfterFramesAndCreatesDataDir) {
    // Neither this directory nor its parent exists yet, so the game has to create both levels.
    std::string dir = TempDir("frames") + "/nested";
    Result r = RunQuillo("--headless --frames 30 --data-dir " + dir);
    EXPECT_EQ(r.code, 0) << r.output;
    // The network-time probe points at a closed port: the game still starts and says so once.
    size_t first = r.output.find("Network time request");
    // This must stop the test: npos + 1 wraps to 0, and the search below would start over from the
    // beginning.
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Network time request", first + 1), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

TEST(CommandLineTest, BadFlagsExitWithUsage) {
    // Code 2 stands for a bad command line; the tests below expect 1 when the arguments are fine
    // but the run can not go on.
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames x", "--seed -1", "--data-dir"}) {
        Result r = RunQuillo(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("usage: quillo"), std::string::npos) << args;
    }
}

TEST(CommandLineTest, UnusableDataDirIsReported) {
    // A regular file stands where the parent directory should be, so creating "sub" below it fails
    // whatever the user's permissions.
    std::string file = TempDir("file");
    {
        FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    Result r = RunQuillo("--headless --frames 2 --data-dir " + file + "/sub");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("data directory"), std::string::npos) << r.output;
    std::filesystem::remove(file);
}

TEST(CommandLineTest, AnUnknownOptionIsEchoedOnOneLine) {
    // The shell of popen builds the argument: a line break and an escape sequence inside it.
    Result r = RunQuillo("\"$(printf -- '--x\\nforged line\\033[2J')\"");
    EXPECT_EQ(r.code, 2);
    // The line break and the escape byte come back as visible text, so the argument can neither
    // start a new line nor clear the terminal.
    EXPECT_NE(r.output.find("unknown option '--x\\x0aforged line\\x1b[2J'"), std::string::npos) << r.output;
    // The first line break is also the last character, so the output is exactly one line.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
}

TEST(CommandLineTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* args : {"--help", "-h", "--headless --help"}) {
        Result r = RunQuillo(args);
        EXPECT_EQ(r.code, 0) << args;
        // rfind with position 0 matches only at the very start, so nothing may come before the
        // usage text.
        EXPECT_EQ(r.output.rfind("usage: quillo", 0), 0u) << r.output;
    }
}

TEST(CommandLineTest, WindowedRunWithoutADisplaySaysSoAndFails) {
    Result r = RunQuillo("--frames 2 --data-dir " + TempDir("nodisplay"),
                         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

// The executable finds its content beside its own directory; a hard link of it in a scratch tree
// (on the build's file system) gets a content tree of the test's making.
class ContentTreeTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still follows; remove_all accepts
    // a root that does not exist.
    void SetUp() override {
        namespace fs = std::filesystem;
        root = fs::path(QUILLO_BIN_DIR).parent_path() / ("content-e2e-" + std::to_string(::getpid()));
        if (std::string why = E2E::LinkExecutableInto(root); !why.empty())
            GTEST_SKIP() << "can not link the executable: " << why;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    Result Run() {
        return E2E::RunQuilloAt((root / "bin" / "quillo").string(),
                                "--headless --frames 5 --data-dir " + (root / "data").string());
    }
    std::filesystem::path root;
};

TEST_F(ContentTreeTest, MissingContentIsAnErrorWithANonZeroExit) {
    // The directory exists but is empty, so a check for the directory alone would not be enough to
    // pass.
    std::filesystem::create_directories(root / "content" / "Assets");
    Result r = Run();
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("content is damaged or missing"), std::string::npos) << r.output;
    // A normal headless run prints this line, so its absence shows that the start ended before the
    // network request.
    EXPECT_EQ(r.output.find("Network time request"), std::string::npos) << "the game went on: " << r.output;
}

TEST_F(ContentTreeTest, TruncatedTableIsFoundAtStart) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QUILLO_BIN_DIR).parent_path() / "content", root / "content", fs::copy_options::recursive);
    fs::path table;
    // The iteration order is unspecified, so the damaged table can differ between machines; the
    // check below therefore uses the name of the one picked.
    for (auto& e : fs::recursive_directory_iterator(root / "content" / "Assets" / "GameMain" / "DataTables"))
        if (e.path().extension() == ".bytes") {
            table = e.path();
            break;
        }
    ASSERT_FALSE(table.empty());
    fs::resize_file(table, fs::file_size(table) / 2);
    Result r = Run();
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(table.filename().string() + "' is damaged"), std::string::npos) << r.output;
}
