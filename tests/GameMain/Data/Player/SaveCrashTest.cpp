// Kills a process in the middle of saving, again and again: the save on disk must always load
// and be either the record before the interrupted save or the one after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "Engine/Device.h"
#include "Engine/Random.h"
#include "Framework/AtomicFile.h"
#include "GameMain/Scripts/Data/Player/UserDataFile.h"

namespace {
namespace fs = std::filesystem;
using Quillo::UserData;
using Quillo::UserDataFile;
using Outcome = Platform::SaveGame::LoadOutcome;

// The record the writer saves as its n-th save: several fields follow n so a torn mix shows.
UserData RecordFor(int64_t n) {
    UserData u;
    u.userID = "crash-test";
    u.coin = n;
    u.gem = static_cast<int32_t>(n % 100000);
    u.BattleCountNum = static_cast<int32_t>(n * 3 % 1000);
    for (int i = 0; i < static_cast<int>(n % 40); ++i) u.CollectedCards[i] = {i, static_cast<int32_t>(n)};
    u.UserActualVisitTimeStamp.assign(static_cast<size_t>(n % 50), n);
    return u;
}

[[noreturn]] void WriterLoop(int64_t from, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int64_t n = from;; ++n) {
        if (!UserDataFile::Save(RecordFor(n))) ::_exit(3);
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
    }
}

TEST(SaveCrashTest, KilledWriterLeavesTheOldOrTheNewRecord) {
    const fs::path dir = fs::temp_directory_path() / ("quillo_savecrash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Engine::Device::SetPersistentDataPath(dir.string());
    Engine::RandomGenerator rng(20240501);

    constexpr int Kills = 200;
    int64_t committed = 0;  // the last save the writer reported finished
    int landedNew = 0, landedOld = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriterLoop(committed + 1, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(rng.Range(500, 60000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        int64_t n = 0;
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) committed = n;
        ::close(fds[0]);

        UserData loaded;
        Outcome outcome = UserDataFile::Load(loaded);
        if (committed == 0 && outcome == Outcome::NoFile) continue;
        ASSERT_EQ(outcome, Outcome::Loaded) << "kill " << kill;
        // Reported saves are on disk; the one in flight may have landed before its report.
        ASSERT_TRUE(loaded.coin == committed || loaded.coin == committed + 1) << "kill " << kill;
        ASSERT_EQ(loaded, RecordFor(loaded.coin)) << "kill " << kill;
        (loaded.coin == committed ? landedOld : landedNew)++;
        committed = loaded.coin;

        auto backup = Platform::SaveGame::ParseFile(
            GameFramework::AtomicFile::ReadAll(Platform::SaveGame::BackupPath(UserDataFile::FileName)).value_or("{}"));
        ASSERT_TRUE(backup) << "kill " << kill;
    }
    std::cout << "[ crash    ] " << Kills << " kills, " << committed << " saves; after the kill the file held the last "
              << "reported save " << landedOld << " times, the save in flight " << landedNew << " times\n";
    RecordProperty("kills", Kills);
    RecordProperty("saves", static_cast<int>(committed));
    EXPECT_GT(landedOld, 0);
    Engine::Device::Reset();
    fs::remove_all(dir);
}

}  // namespace
