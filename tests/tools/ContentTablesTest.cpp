// Runs the content scripts over the committed game-content tables: the content check, the
// generator's up-to-date check and the lane simulation's balance scenarios.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Finds the content scripts from the test data directory and runs them with python3 through the
// shell, judging them by exit status. Two tests run scripts over the repository's own tables; the
// third builds a small content tree and breaks it in one way at a time. Without python3 the tests
// are skipped, not failed.
std::filesystem::path SourceRoot() {
    // Goes up two levels, so a data directory of /r/tests/data gives /r.
    return std::filesystem::path(QUILLO_TEST_DATA_DIR).parent_path().parent_path();
}

int RunScript(const std::string& script, const std::string& args = "") {
    const auto path = SourceRoot() / "tools" / "content" / script;
    // The script path is quoted against spaces, but args go in raw so that callers can add their
    // own quotes and redirections. Standard error stays visible to explain a failure.
    const std::string command = "python3 '" + path.string() + "' " + args + " > /dev/null";
    return std::system(command.c_str());
}

bool HavePython() {
    return std::system("python3 -c pass > /dev/null 2>&1") == 0;
}

}  // namespace

TEST(ContentTables, PassTheContentCheck) {
    if (!HavePython()) GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(RunScript("check_content.py"), 0) << "run tools/content/check_content.py to see the problems";
}

TEST(ContentTables, AreWhatTheGeneratorWrites) {
    if (!HavePython()) GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(RunScript("gen_tables.py", "--check"), 0) << "rerun tools/content/gen_tables.py and commit";
}

TEST(ContentTables, ANamedAssetTheContentLacksFailsTheCheck) {
    if (!HavePython()) GTEST_SKIP() << "python3 not available";
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quillo-named-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The assertion inside returns from this lambda only; the test itself carries on.
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::FILE* f = std::fopen((dir / rel).string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    write("Assets/GameMain/Res/Atlas/UIKit.spriteatlas", R"({"texture": "UIKit.png", "sprites": {"panel": {}}})");
    write("Assets/GameMain/Res/Spine/Effect/corpse/corpse_SkeletonData.asset", "{}");
    write("Assets/GameMain/UI/UIForms/Good.json", R"({"components": [{"type": "Image", "sprite": "UIKit/panel"}]})");
    write("Assets/GameMain/Entities/Good.json", R"({"children": [{"skeleton": "Effect/corpse/corpse_SkeletonData"}]})");
    const std::string args = "--content '" + dir.string() + "' --named-assets 2>/dev/null";
    // The intact tree must pass first, or the failures below would prove nothing about the bad
    // file.
    EXPECT_EQ(RunScript("check_content.py", args), 0);
    // In turn: a skeleton with no file, a sprite missing from an atlas that exists, an atlas that
    // doesn't exist, and a texture with no file.
    for (const char* bad : {R"({"skeleton": "Effect/base_break/base_break_SkeletonData"})",
                            R"({"components": [{"sprite": "UIKit/frame_none"}]})",
                            R"({"atlas": "Battle", "sprite": "freeze"})", R"({"texture": "Assets/none.png"})"}) {
        // Overwrites the same file, so one bad reference is present at a time.
        write("Assets/GameMain/Entities/Bad.json", bad);
        EXPECT_NE(RunScript("check_content.py", args), 0) << bad;
    }
    fs::remove_all(dir);
}
