// The --input driver on the real executable: presses through the real hit test, refusals that are
// logged and not fatal, screenshots, and the first start's agreement both ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "App/InputScript.h"
#include "e2e/QuilloProcess.h"

namespace {

// The process id keeps test processes that run side by side apart. What an earlier process with
// the same id left behind is removed first, so a check that no save exists can't be upset by an
// old file.
std::filesystem::path Scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The stream is a temporary, so it is flushed and closed at the end of its own statement. The
// executable therefore finds the whole script on disk when it is started with the returned path.
std::string WriteSteps(const std::filesystem::path& dir, const std::string& json) {
    auto p = dir / "steps.json";
    std::ofstream(p) << json;
    return p.string();
}

TEST(InputDriverRunTest, AcceptingByPressReachesTheGameAndRefusalsAreLogged) {
    auto dir = Scratch("quillo-input-accept-");
    auto data = dir / "data";
    auto shot = (dir / "agreement.png").string();
    // Two of the steps name targets that do not exist, a missing widget on a real form and a
    // missing form, and each has its own refusal text below. The script's own path for the picture
    // is spliced in between the raw strings.
    std::string steps = WriteSteps(dir, R"([
        {"frame": 10, "press": "UIAgreementForm/Accept"},
        {"frame": 50, "screenshot": ")" + shot +
                                            R"("},
        {"frame": 50, "press": "UIAgreementForm/NoSuchButton"},
        {"frame": 50, "press": "UINoSuchForm/close_btn"},
        {"frame": 60, "press": "UIAgreementForm/Accept"},
        {"frame": 120, "press": "UIAgreementForm/Accept"}])");
    auto r = E2E::RunQuillo("--headless --frames 900 --data-dir " + data.string() + " --input " + steps);
    // Exit code 0 after two refused presses is what shows that a refusal is only logged and does
    // not end the run.
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("UIAgreementForm/NoSuchButton not pressed: it has no widget 'NoSuchButton'"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("UINoSuchForm/close_btn not pressed: it names a form that does not exist"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("input: pressing UIAgreementForm/Accept"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("input: screenshot " + shot), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // Reading through stream buffer iterators keeps white space, which matters because the text
    // looked for has a space after the colon.
    std::ifstream settings(data / "settings.json");
    std::string s((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(s.find("\"Agreement\": true"), std::string::npos) << s;
    EXPECT_TRUE(std::filesystem::exists(data / "player.es3")) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(InputDriverRunTest, DecliningByPressExitsCleanlyWithoutASave) {
    auto dir = Scratch("quillo-input-decline-");
    std::string steps = WriteSteps(dir, R"([{"frame": 60, "press": "UIAgreementForm/btnCancel"}])");
    auto r = E2E::RunQuillo("--headless --frames 900 --data-dir " + (dir / "data").string() + " --input " + steps);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("input: pressing UIAgreementForm/btnCancel"), std::string::npos) << r.output;
    // The data directory is not created by the test, so this also holds when the run never made
    // the directory at all.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "player.es3"));
    std::filesystem::remove_all(dir);
}

TEST(InputDriverRunTest, BadStepFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text breaks a different rule: the top level is no list, the step has no frame, the
    // press has no slash between form and widget, and the tap has one coordinate instead of two,
    // which counts as having no action.
    for (Case c : {Case{"{}", "a JSON list"}, Case{R"([{"press": "A/b"}])", "\"frame\""},
                   Case{R"([{"frame": 1, "press": "OnlyAForm"}])", "a form class and a widget"},
                   Case{R"([{"frame": 1, "tap": [1]}])", "needs \"press\", \"tap\" or \"screenshot\""}}) {
        std::string error;
        EXPECT_FALSE(App::InputScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    auto dir = Scratch("quillo-input-bad-");
    // Here the script is not even valid JSON. The executable must report the option by name and
    // leave with code 2, not run its ten frames without input.
    auto r = E2E::RunQuillo("--headless --frames 10 --data-dir " + dir.string() + " --input " + WriteSteps(dir, "[{]"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--input"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
