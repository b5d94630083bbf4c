// The preferences store and the device scenario file when what is on disk is hostile or can not
// be read for now.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Platform/NativeRuntime.h"
#include "Platform/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using Platform::PlayerPrefs;

// Builds well-formed JSON, so depth alone can be what gets it refused: Nested(2) gives {"k":[[]]},
// and Nested(100000) is 200,006 bytes long.
std::string Nested(size_t levels) {
    return "{\"k\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

class OutsideFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("quillo-outside-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Device::SetPersistentDataPath(dir.string());
        // Comes after the path is set, so the next access reads from this test's directory and not
        // from values an earlier test left in memory.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        PlayerPrefs::Reload();
        Platform::NativeRuntime::Instance().ResetScenario();
        Engine::Device::Reset();
        fs::remove_all(dir);
    }
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Matches any part of the name and counts directories as well as files.
    size_t CountWith(const std::string& text) const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(text) != std::string::npos) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(OutsideFilesTest, DeepOrHugePreferencesAreMovedAsideAndTheStoreStartsEmpty) {
    // The second document is flat but holds a string of 2 << 20 = 2,097,152 characters, so it
    // tests size apart from depth.
    for (const std::string& bad : {Nested(100000), "{\"k\":\"" + std::string(2 << 20, 'x') + "\"}"}) {
        WriteRaw(PlayerPrefs::FilePath(), bad);
        PlayerPrefs::Reload();
        // Capturing after Reload still catches the message, because the file is read on the first
        // access, here HasKey.
        Engine::LogCapture logs;
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        EXPECT_TRUE(logs.Contains("unreadable"));
        PlayerPrefs::SetInt("n", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Either bad document is far over 100 bytes, so a small file shows that only the new entry
        // was written.
        EXPECT_LT(fs::file_size(PlayerPrefs::FilePath()), 100u);
    }
    // Both rounds share one directory, so the second file moved aside must not replace the first.
    EXPECT_EQ(CountWith("prefs.json.corrupt"), 2u);
}

TEST_F(OutsideFilesTest, PreferencesUnreadableForNowAreNotWrittenOverAndStayUnsaved) {
    // A directory in the file's place makes reading fail even for root, which permission bits
    // would not.
    fs::create_directory(PlayerPrefs::FilePath());
    Engine::LogCapture logs;
    PlayerPrefs::SetString("a", "b");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(fs::is_directory(PlayerPrefs::FilePath()));
    EXPECT_EQ(CountWith("corrupt"), 0u);
    EXPECT_TRUE(logs.Contains("can not be read"));
}

TEST_F(OutsideFilesTest, PreferencesLoadRemovesDeadWritersTemporaries) {
    WriteRaw(PlayerPrefs::FilePath(), "{\"n\":4}");
    WriteRaw(PlayerPrefs::FilePath() + ".tmp.99999999", "{");
    // This first access triggers the load that clears the temporary, so it must precede the check
    // below.
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 4);
    EXPECT_FALSE(fs::exists(PlayerPrefs::FilePath() + ".tmp.99999999"));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(OutsideFilesTest, DeepOrHugeScenarioFileLeavesTheHealthyDevice) {
    auto& runtime = Platform::NativeRuntime::Instance();
    const std::string path = (dir / Platform::NativeRuntime::kScenarioFileName).string();
    for (const std::string& bad : {Nested(100000), "{\"video\":\"" + std::string(2 << 20, 'x') + "\"}"}) {
        WriteRaw(path, bad);
        // Unlike the store, the scenario is read within the load call, so capture starts before
        // it.
        Engine::LogCapture logs;
        runtime.LoadScenarioFromDataDir();
        EXPECT_EQ(runtime.Scenario(), Platform::NativeRuntime::HealthyScenario());
        EXPECT_TRUE(logs.Contains("healthy device is used"));
    }
}

}  // namespace
