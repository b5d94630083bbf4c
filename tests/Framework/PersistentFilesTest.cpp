// Hostile files in the user data directory: the guarded JSON reader, the settings store, moving a
// file aside, stale temporaries and a file-size limit during a write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "Engine/Debug.h"
#include "Framework/AtomicFile.h"
#include "Framework/JsonReader.h"
#include "Framework/Setting/SettingManager.h"

namespace {
namespace fs = std::filesystem;
using namespace GameFramework;
using Status = JsonReader::Status;

// Gives valid JSON whose depth equals levels: Nested(2) is "[[]]". The text is twice as long as it
// is deep, which matters when a size cap is in play.
std::string Nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Gives each test a scratch directory of its own. The process id and the test name are both in the
// path, so test processes running side by side do not touch each other's files.
class PersistentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillo-files-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed skips TearDown, and its process id can come round again, so leftovers
        // are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Symbolic links are removed as links and not followed, so the links to a device or to each
    // other made by some tests do no harm here.
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // Writes directly and not through AtomicFile, so a test can put down any bytes, broken ones
    // included. The stream is a temporary that closes at the end of the statement, so the bytes
    // can be read back at once.
    static void WriteRaw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Matches any part of a file name and does not look into subdirectories. Searching for
    // "settings.json.corrupt" therefore also counts copies with a further suffix.
    size_t CountWith(const std::string& text) const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(text) != std::string::npos) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(PersistentFilesTest, ReaderRefusesWhatIsTooDeepTooLargeOrNotAFile) {
    struct Case {
        std::string text;
        size_t cap;
        Status expected;
    };
    // The limits are tested on both sides: depth 64 passes and 65 fails, and the 7 bytes of
    // "[1,2,3]" pass a cap of 7 but not of 6. In the fourth case the escaped quote leaves the
    // string open, so its brackets still do not count. Nested(100000) is 200000 bytes, well under
    // the cap of 1048576, so depth alone must refuse it.
    const Case cases[] = {
        {Nested(64), 1 << 20, Status::Ok},
        {Nested(65), 1 << 20, Status::TooDeep},
        {"[\"" + std::string(100, '[') + "\"]", 1 << 20, Status::Ok},  // brackets inside a string do not nest
        {"[\"\\\"" + std::string(100, '[') + "\"]", 1 << 20, Status::Ok},
        {Nested(100000), 1 << 20, Status::TooDeep},
        {"[1,2,3]", 6, Status::TooLarge},
        {"[1,2,3]", 7, Status::Ok},
        {"{\"a\":", 1 << 20, Status::NotJson},
    };
    for (const Case& c : cases) {
        WriteRaw(File("f.json"), c.text);
        // Each case goes through the file reader and through Parse, which must come to the same
        // status.
        EXPECT_EQ(JsonReader::ReadFileJson(File("f.json"), c.cap).status, c.expected) << c.text.substr(0, 80);
        Status why = Status::Ok;
        EXPECT_EQ(JsonReader::Parse(c.text, c.cap, JsonReader::kMaxDepth, &why).has_value(), c.expected == Status::Ok);
        EXPECT_EQ(why, c.expected);
    }
    // A file that is not there has its own status, apart from ReadError, so a caller can tell a
    // first start from a failing disk.
    EXPECT_EQ(JsonReader::ReadFile(File("none.json"), 100).status, Status::Missing);
}

// Special files in a file's place: refused at once (a named pipe would block an open for ever),
// with the real reason, by every reader; the capped readers never grow past their cap.
TEST_F(PersistentFilesTest, OnlyRegularFilesAreReadAndEveryReadHasACap) {
    ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0644), 0);
    fs::create_directory(File("dir"));
    // The link is followed before the kind of file is judged, so the reason names the device
    // behind it. Reading /dev/zero would never come to an end.
    fs::create_symlink("/dev/zero", File("zero"));
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{File("pipe"), "it is a named pipe"}, Case{File("dir"), "it is a directory"},
                          Case{File("zero"), "it is a device"}, Case{"/dev/null", "it is a device"}}) {
        JsonReader::FileBytes file = JsonReader::ReadFile(c.path, 100);
        EXPECT_EQ(file.status, Status::ReadError) << c.path;
        EXPECT_EQ(file.error, c.reason) << c.path;
        std::string why;
        EXPECT_FALSE(AtomicFile::ReadAll(c.path, 100, &why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
    // One byte over the cap of 100 is refused outright rather than cut short, while a cap of
    // exactly 101 returns the whole file.
    WriteRaw(File("big"), std::string(101, 'x'));
    std::string why;
    EXPECT_FALSE(AtomicFile::ReadAll(File("big"), 100, &why));
    EXPECT_EQ(why, "it is too large");
    EXPECT_EQ(AtomicFile::ReadAll(File("big"), 101).value_or("").size(), 101u);
    // Appending (the analytics log) never blocks on a pipe nor writes into a device.
    EXPECT_FALSE(AtomicFile::Append(File("pipe"), "x\n"));
    EXPECT_FALSE(AtomicFile::Append(File("zero"), "x\n"));
    EXPECT_TRUE(AtomicFile::Append(File("log"), "a\n"));
    // The first call creates the file and the second must add to it, so both lines are expected in
    // order.
    EXPECT_TRUE(AtomicFile::Append(File("log"), "b\n"));
    EXPECT_EQ(AtomicFile::ReadAll(File("log")).value_or(""), "a\nb\n");
}

// A name too long or a loop of links: plain failures with the reason, never an exception.
TEST_F(PersistentFilesTest, UnusableDirectoriesFailWithoutThrowing) {
    // A link can be made before its target exists. Once both are there, a leads to b and b back to
    // a, so no path through them ever reaches a directory.
    fs::create_symlink(dir / "b", dir / "a");
    fs::create_symlink(dir / "a", dir / "b");
    Engine::LogCapture logs;
    struct Case {
        std::string path;
        const char* reason;
    };
    // The reasons are the system's own error texts. A name of 5000 characters is far beyond the
    // 255 bytes Linux file systems commonly allow.
    for (const Case& c : {Case{File(std::string(5000, 'n')), "File name too long"},
                          Case{File("a") + "/quillo", "Too many levels of symbolic links"}}) {
        std::string why;
        EXPECT_FALSE(AtomicFile::EnsureDirectory(c.path, &why));
        EXPECT_EQ(why, c.reason);
        EXPECT_FALSE(AtomicFile::IsDirectory(c.path));
        // Starts at zero so that a nonzero value proves Write reported a cause. The next call
        // leaves the pointer out, which must work as well.
        int error = 0;
        EXPECT_FALSE(AtomicFile::Write(c.path + "/f.json", "{}", &error));
        EXPECT_NE(error, 0);
        EXPECT_FALSE(AtomicFile::Write(c.path + "/f.json", "{}"));
        EXPECT_FALSE(AtomicFile::Append(c.path + "/f.jsonl", "{}"));
        // Building the store on an unusable path and setting a value both work in memory; only
        // Save reports the failure.
        SettingManager settings(c.path + "/settings.json");
        settings.SetInt("a", 1);
        EXPECT_FALSE(settings.Save());
        // Nothing is returned to check: the test would fail here if an exception came out.
        AtomicFile::RemoveStaleTemporaries(c.path + "/settings.json");
    }
    EXPECT_TRUE(logs.Contains("Can not create the directory of"));
}

TEST_F(PersistentFilesTest, DeepOrHugeSettingsAreMovedAsideAndDefaultsUsed) {
    const std::string path = File("settings.json");
    // The first text is small enough but nested too deep. The second is flat, valid JSON whose
    // string alone takes 2097152 bytes, so only its size can be the objection.
    for (const std::string& bad : {"{\"a\":" + Nested(100000) + "}", "{\"a\":\"" + std::string(2 << 20, 'x') + "\"}"}) {
        WriteRaw(path, bad);
        Engine::LogCapture logs;
        SettingManager s(path);
        EXPECT_EQ(s.Count(), 0);
        EXPECT_TRUE(logs.Contains("unreadable"));
        // Constructing the store is enough to move the bad file away; no save is needed for that.
        EXPECT_FALSE(fs::exists(path));
        s.SetInt("v", 1);
        ASSERT_TRUE(s.Save());
        // So small a file shows that nothing of the bad content was carried into the new one.
        EXPECT_LT(fs::file_size(path), 100u);
        fs::remove(path);
    }
    // One copy for each pass: the second bad file did not replace the first one set aside.
    EXPECT_EQ(CountWith("settings.json.corrupt"), 2u);
}

TEST_F(PersistentFilesTest, SettingsUnreadableForNowAreLeftAndNotWrittenOver) {
    const std::string path = File("settings.json");
    // A directory can not be read as a file, but that does not prove damaged settings. Unlike bad
    // content, it must stay in place, and Save must refuse as long as the load failed.
    fs::create_directory(path);
    Engine::LogCapture logs;
    SettingManager s(path);
    s.SetInt("v", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(CountWith("corrupt"), 0u);
    EXPECT_TRUE(logs.Contains("can not be read"));
}

TEST_F(PersistentFilesTest, SettingsLoadRemovesDeadWritersTemporaries) {
    const std::string path = File("settings.json");
    WriteRaw(path, "{\"v\":3}");
    // The number after ".tmp." is the writer's process id. Linux ids stay below 4194304, so
    // 99999999 belongs to nobody and its file may go, while process 1 is always running and its
    // file must stay.
    WriteRaw(path + ".tmp.99999999", "{");
    WriteRaw(path + ".tmp.1", "{");
    SettingManager s(path);
    EXPECT_EQ(s.GetInt("v"), 3);
    EXPECT_FALSE(fs::exists(path + ".tmp.99999999"));
    EXPECT_TRUE(fs::exists(path + ".tmp.1"));
}

TEST_F(PersistentFilesTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    const std::string path = File("f");
    WriteRaw(path + ".x", "first");
    // With ".x" and ".x.1" to ".x.1000" all taken, the first free name is ".x.1001". This also
    // shows that the search does not give up after a thousand tries.
    for (int i = 1; i <= 1000; ++i) WriteRaw(path + ".x." + std::to_string(i), std::to_string(i));
    WriteRaw(path, "newest");
    std::string aside = AtomicFile::MoveAside(path, "x");
    EXPECT_EQ(aside, path + ".x.1001");
    EXPECT_EQ(AtomicFile::ReadAll(aside).value_or(""), "newest");
    EXPECT_EQ(AtomicFile::ReadAll(path + ".x.1000").value_or(""), "1000");
    EXPECT_EQ(AtomicFile::ReadAll(path + ".x").value_or(""), "first");
    EXPECT_FALSE(fs::exists(path));
}

// Past RLIMIT_FSIZE the kernel sends SIGXFSZ, which would kill the game mid-write.
TEST_F(PersistentFilesTest, WriteBeyondTheFileSizeLimitFailsInsteadOfKilling) {
    const std::string path = File("big");
    WriteRaw(path, "old");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The limit is set in the child only, so the test process keeps its own. At 4096 bytes,
        // the write of 100000 must hit it partway.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Engine::Debug::SetEcho(false);
        // Success is the wrong outcome here, so it becomes exit code 1 and a reported failure
        // becomes 0. Leaving through _exit skips the rest of the test, whose TearDown would delete
        // the directory the parent still needs.
        bool ok = AtomicFile::Write(path, std::string(100000, 'x'));
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked first because an exit status only means something when the child ended normally.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The failed write must leave the earlier content whole and no temporary beside it.
    EXPECT_EQ(AtomicFile::ReadAll(path).value_or(""), "old");
    EXPECT_EQ(CountWith(".tmp."), 0u);
}

}  // namespace
