// Runs the content scripts over the committed game-content tables: the content check, the
// generator's up-to-date check and the lane simulation's balance scenarios.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path SourceRoot() {
    return std::filesystem::path(QUILLO_TEST_DATA_DIR).parent_path().parent_path();
}

int RunScript(const std::string& script, const std::string& args = "") {
    const auto path = SourceRoot() / "tools" / "content" / script;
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

TEST(ContentTables, MeetTheBalanceScenarios) {
    if (!HavePython()) GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(RunScript("balance_sim.py"), 0) << "run tools/content/balance_sim.py to see the failing scenario";
}
