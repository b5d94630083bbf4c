// The save-game serializer: entries, backups, and what happens to a file that can not be read.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "Engine/Debug.h"
#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Platform/SaveGame.h"

namespace {
namespace fs = std::filesystem;
using Platform::SaveGame;
using Json = SaveGame::Json;
using Outcome = SaveGame::LoadOutcome;

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillo_savegame_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Engine::Device::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        Engine::Device::Reset();
        fs::remove_all(dir_);
    }
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Files in the data directory whose names contain text.
    std::vector<std::string> FilesWith(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(text) != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    // Loads entry "e" as an integer; decoding fails on anything else.
    Outcome LoadInt(int& value) {
        return SaveGame::Load("e", "f.es3", [&](const Json& j) {
            if (!j.is_number_integer()) return false;
            value = j.get<int>();
            return true;
        });
    }
    fs::path dir_;
};

TEST_F(SaveGameTest, EntriesRoundTripAndKeepEachOther) {
    int value = -1;
    EXPECT_EQ(LoadInt(value), Outcome::NoFile);
    EXPECT_FALSE(SaveGame::KeyExists("e", "f.es3"));

    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    ASSERT_TRUE(SaveGame::Save("other", "kept", "f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 2);

    auto doc = SaveGame::ParseFile(*GameFramework::AtomicFile::ReadAll(SaveGame::FilePath("f.es3")));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->size(), 2u);
    EXPECT_EQ((*doc)["other"], "kept");
    // The backup is the file as it was before the last save.
    auto backup = SaveGame::ParseFile(*GameFramework::AtomicFile::ReadAll(SaveGame::BackupPath("f.es3")));
    ASSERT_TRUE(backup);
    EXPECT_EQ((*backup)["e"], 1);

    ASSERT_TRUE(SaveGame::Save("x", 0, "g.es3"));
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(SaveGame::Load("e", "g.es3", [](const Json&) { return true; }), Outcome::NoEntry);
}

// An autosave with nothing new leaves both files alone: the backup stays the last different save.
TEST_F(SaveGameTest, SavingWhatTheFileHoldsWritesNothing) {
    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    // Files are replaced by renaming a new one over them: a write shows as a new inode.
    auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto mainNode = inode(SaveGame::FilePath("f.es3"));
    const auto backupNode = inode(SaveGame::BackupPath("f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    EXPECT_EQ(inode(SaveGame::FilePath("f.es3")), mainNode);
    EXPECT_EQ(inode(SaveGame::BackupPath("f.es3")), backupNode);
    auto backup = SaveGame::ParseFile(*GameFramework::AtomicFile::ReadAll(SaveGame::BackupPath("f.es3")));
    ASSERT_TRUE(backup);
    EXPECT_EQ((*backup)["e"], 1);

    // A file changed behind the game's back is written again.
    WriteRaw(SaveGame::FilePath("f.es3"), "{\"e\": 3}");
    ASSERT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    int value = -1;
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 2);
}

TEST_F(SaveGameTest, UnreadableFileIsMovedAsideAndTheBackupUsed) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"truncated", "{\"e\": 4"},   {"garbled", "\x01\xff\x13garbage"},  {"empty", ""},
        {"not an object", "[1,2,3]"}, {"wrong type", "{\"e\": \"four\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(SaveGame::Save("e", 7, "f.es3"));
        ASSERT_TRUE(SaveGame::Save("e", 8, "f.es3"));  // backup now holds 7
        WriteRaw(SaveGame::FilePath("f.es3"), c.bytes);

        Engine::LogCapture log;
        int value = -1;
        EXPECT_EQ(LoadInt(value), Outcome::LoadedFromBackup);
        EXPECT_EQ(value, 7);
        EXPECT_TRUE(log.Contains("is unreadable"));
        EXPECT_TRUE(log.Contains("restored from the backup"));
        auto aside = FilesWith(".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(*GameFramework::AtomicFile::ReadAll(aside[0]), c.bytes);
        EXPECT_FALSE(fs::exists(SaveGame::FilePath("f.es3")));

        // The next save writes a fresh file and leaves the moved-aside one alone.
        ASSERT_TRUE(SaveGame::Save("e", 9, "f.es3"));
        EXPECT_EQ(LoadInt(value), Outcome::Loaded);
        EXPECT_EQ(value, 9);
        EXPECT_EQ(FilesWith(".corrupt-").size(), 1u);
    }
}

TEST_F(SaveGameTest, WithoutABackupDefaultsAreUsedAndTheBadFileStays) {
    WriteRaw(SaveGame::FilePath("f.es3"), "{\"e\": ");
    Engine::LogCapture log;
    int value = -1;
    EXPECT_EQ(LoadInt(value), Outcome::Unreadable);
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(log.Contains("starting from a new profile"));
    ASSERT_EQ(FilesWith(".corrupt-").size(), 1u);

    // A bad backup is kept aside as well, and both bad files survive the next load and save.
    WriteRaw(SaveGame::FilePath("f.es3"), "nope");
    WriteRaw(SaveGame::BackupPath("f.es3"), "nope either");
    EXPECT_EQ(LoadInt(value), Outcome::Unreadable);
    EXPECT_EQ(FilesWith(".corrupt-").size(), 3u);
    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    EXPECT_EQ(FilesWith(".corrupt-").size(), 3u);
}

TEST_F(SaveGameTest, SavingOverAnUnreadableFileMovesItAsideFirst) {
    WriteRaw(SaveGame::FilePath("f.es3"), "}}}");
    ASSERT_TRUE(SaveGame::Save("e", 3, "f.es3"));
    EXPECT_EQ(FilesWith(".corrupt-").size(), 1u);
    EXPECT_FALSE(fs::exists(SaveGame::BackupPath("f.es3")));
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 3);
}

TEST_F(SaveGameTest, LostFileFallsBackToTheBackupAndStaleTemporariesGo) {
    ASSERT_TRUE(SaveGame::Save("e", 5, "f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 6, "f.es3"));
    fs::remove(SaveGame::FilePath("f.es3"));
    WriteRaw(SaveGame::FilePath("f.es3") + ".tmp.999999", "half a save");
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::LoadedFromBackup);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(FilesWith(".tmp.").empty());
}

// Nested deeply enough to exhaust the stack of any recursive reader or writer.
std::string DeeplyNested(size_t levels) {
    return "{\"e\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST_F(SaveGameTest, DeeplyNestedFileIsUnreadableAndTheBackupIsUsed) {
    ASSERT_TRUE(SaveGame::Save("e", 7, "f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 8, "f.es3"));
    WriteRaw(SaveGame::FilePath("f.es3"), DeeplyNested(100000));
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::LoadedFromBackup);
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(fs::exists(SaveGame::FilePath("f.es3")));
    ASSERT_EQ(FilesWith("corrupt").size(), 1u);
    EXPECT_EQ(fs::file_size(FilesWith("corrupt")[0]), DeeplyNested(100000).size());
    // Saving over the moved file is a fresh start from the restored value.
    ASSERT_TRUE(SaveGame::Save("e", 9, "f.es3"));
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 9);
}

// A save that can not be read for now (here a directory where the file should be, which even
// root can not read as a file) is neither moved aside nor replaced by an older state.
TEST_F(SaveGameTest, FileUnreadableForNowStaysAndIsNotWrittenOver) {
    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    ASSERT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    const std::string path = SaveGame::FilePath("f.es3");
    fs::remove(path);
    fs::create_directory(path);
    WriteRaw(path + "/inside", "newest progress");
    Engine::LogCapture logs;
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::Unavailable);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(logs.Contains("can not be read now"));
    EXPECT_TRUE(SaveGame::IsWriteBlocked("f.es3"));
    EXPECT_FALSE(SaveGame::Save("e", 3, "f.es3"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(FilesWith("corrupt").empty());
    // The backup is left as it was too.
    std::ifstream backup(SaveGame::BackupPath("f.es3"));
    Json kept = Json::parse(backup);
    EXPECT_EQ(kept["e"], 1);
}

TEST_F(SaveGameTest, DeadWritersTemporariesOfFileAndBackupGoAndALiveWritersStay) {
    ASSERT_TRUE(SaveGame::Save("e", 5, "f.es3"));
    const std::string path = SaveGame::FilePath("f.es3");
    // Pid 1 is always alive; a pid above the kernel's limit never is.
    WriteRaw(path + ".tmp.1", "a live writer's");
    WriteRaw(path + ".tmp.99999999", "x");
    WriteRaw(path + ".bak.tmp.99999999", "x");
    WriteRaw(path + ".tmp.notapid", "someone else's");
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_TRUE(fs::exists(path + ".tmp.1"));
    EXPECT_TRUE(fs::exists(path + ".tmp.notapid"));
    EXPECT_FALSE(fs::exists(path + ".tmp.99999999"));
    EXPECT_FALSE(fs::exists(path + ".bak.tmp.99999999"));
}

// Save obstructions: a backup that can not be written never stops the save, and it is tried
// again (and logged once) until it works; a failed save names its cause in a word.
TEST_F(SaveGameTest, AnObstructedBackupNeverStopsTheSave) {
    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    fs::remove(SaveGame::BackupPath("f.es3"));
    fs::create_directories(SaveGame::BackupPath("f.es3") + "/inside");
    Engine::LogCapture logs;
    for (int v = 2; v <= 4; ++v) EXPECT_TRUE(SaveGame::Save("e", v, "f.es3"));
    EXPECT_EQ(SaveGame::LastProblem(), SaveGame::Problem::None);
    EXPECT_EQ(logs.Count("Can not write the backup save"), 1u);
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 4);
    // Once the obstruction is gone the next save writes the backup again.
    fs::remove_all(SaveGame::BackupPath("f.es3"));
    EXPECT_TRUE(SaveGame::Save("e", 5, "f.es3"));
    EXPECT_TRUE(logs.Contains("is written again"));
    auto backup = SaveGame::ParseFile(GameFramework::AtomicFile::ReadAll(SaveGame::BackupPath("f.es3")).value_or(""));
    ASSERT_TRUE(backup);
    EXPECT_EQ((*backup)["e"], 4);
}

TEST_F(SaveGameTest, AFailedSaveNamesItsCause) {
    using Problem = SaveGame::Problem;
    EXPECT_EQ(SaveGame::ProblemOf(ENOSPC), Problem::DiskFull);
    EXPECT_EQ(SaveGame::ProblemOf(EDQUOT), Problem::DiskFull);
    EXPECT_EQ(SaveGame::ProblemOf(EROFS), Problem::ReadOnly);
    EXPECT_EQ(SaveGame::ProblemOf(EACCES), Problem::ReadOnly);
    EXPECT_EQ(SaveGame::ProblemOf(EISDIR), Problem::Blocked);
    EXPECT_EQ(SaveGame::ProblemOf(EIO), Problem::Other);
    // The save itself in the way: a directory of its name.
    fs::create_directories(SaveGame::FilePath("d.es3") + "/inside");
    Engine::LogCapture logs;
    EXPECT_FALSE(SaveGame::Save("e", 1, "d.es3"));
    EXPECT_EQ(SaveGame::LastProblem(), Problem::Blocked);
    // A full disk, as a file-size limit makes it: the old file stays whole.
    ASSERT_TRUE(SaveGame::Save("e", 1, "f.es3"));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Engine::Debug::SetEcho(false);
        bool saved = SaveGame::Save("e", std::string(1000, 'x'), "f.es3");
        ::_exit(!saved && SaveGame::LastProblem() == Problem::DiskFull ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    int value = 0;
    EXPECT_EQ(LoadInt(value), Outcome::Loaded);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(SaveGame::Save("e", 2, "f.es3"));
    EXPECT_EQ(SaveGame::LastProblem(), Problem::None);
}

}  // namespace
