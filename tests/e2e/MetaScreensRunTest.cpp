// The meta screens through the real executable and --input, on a profile with the dungeons
// unlocked and keys held: the rating popup, a daily-task claim, the dungeon page and both prepare
// screens, a zombie-rush level fought to its settlement with the kill counter, the settings popup
// switched to Portuguese with the music off; then second runs that load what the first saved and
// show the screens in Portuguese. Screenshots of every screen go to build/<preset>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Framework/AtomicFile.h"
#include "QuilloProcess.h"
#include "support/ContentFiles.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers run the game about ten times slower: the battle itself is left out there.
constexpr bool kWholeBattle = false;
#else
constexpr bool kWholeBattle = true;
#endif

nlohmann::json ReadJson(const fs::path& path) {
    auto text = GameFramework::AtomicFile::ReadAll(path.string());
    if (!text) return {};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    return j.is_discarded() ? nlohmann::json{} : j;
}

nlohmann::json ReadSave(const fs::path& dir) {
    return ReadJson(dir / "player.es3").value("userData", nlohmann::json{});
}

void WriteSave(const fs::path& dir, const nlohmann::json& user) {
    GameFramework::AtomicFile::Write((dir / "player.es3").string(), nlohmann::json{{"userData", user}}.dump());
}

class Steps {
public:
    explicit Steps(fs::path shots) : shots_(std::move(shots)) {}
    void Press(int frame, const std::string& target) { steps_.push_back({{"frame", frame}, {"press", target}}); }
    void Shot(int frame, const std::string& name) {
        steps_.push_back({{"frame", frame}, {"screenshot", (shots_ / ("meta_" + name + ".png")).string()}});
    }
    std::string Write(const fs::path& file) const {
        std::ofstream(file) << steps_.dump();
        return file.string();
    }

private:
    fs::path shots_;
    nlohmann::json steps_ = nlohmann::json::array();
};

E2E::RunResult RunGame(const fs::path& dir, int frames, const std::string& input = "") {
    std::string args = "--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " + dir.string();
    if (!input.empty()) args += " --input " + input;
    return E2E::RunQuillo(args);
}

std::string Tail(const std::string& s) {
    return s.substr(s.size() > 4000 ? s.size() - 4000 : 0);
}

TEST(MetaScreensRun, DungeonsDailyTasksRatingAndSettingsThroughTheScreensAndTheNextRunKeepsThem) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-meta-");
    fs::create_directories(dir);
    fs::path shots = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    GameFramework::AtomicFile::Write((dir / "settings.json").string(), R"({"Agreement": true})");
    // Both dungeon modes, the daily tasks and the rating popup are unlocked; two keys of each.
    WriteSave(dir, {{"NewestEnemyAge", 6},
                    {"BattleCountNum", 3},
                    {"greenKey", 2},
                    {"redKey", 2},
                    {"adGreenKey", 2},
                    {"adRedKey", 2},
                    {"isRating", false}});
    // A first run draws the day's task chain and its autosave stores it; its first stage is then
    // marked done, as a battle would.
    auto setup = RunGame(dir, 1000);
    ASSERT_EQ(setup.code, 0) << Tail(setup.output);
    nlohmann::json user = ReadSave(dir);
    ASSERT_TRUE(user["dailyTaskData"]["taskStages"].is_array());
    ASSERT_FALSE(user["dailyTaskData"]["taskStages"].empty()) << "the day's chain was not drawn";
    auto& stage = user["dailyTaskData"]["taskStages"][0];
    stage["progressValue"] = stage["targetValue"];
    user["isRating"] = false;
    WriteSave(dir, user);
    const int64_t gemsBefore = user.value("gem", int64_t{0});

    Steps en(shots);
    en.Shot(260, "rating_en");
    en.Press(270, "UIRatingForm/star_4");
    en.Shot(276, "rating_stars_en");
    en.Press(280, "UIRatingForm/submitBtn");
    en.Shot(300, "daily_task_en");
    en.Press(310, "UIDailyTaskForm/receiveBtn");
    en.Shot(330, "daily_task_claim_en");
    en.Press(390, "UIMainForm/dungeon_toggle");
    en.Shot(430, "dungeons_en");
    en.Press(440, "UIDungeonsForm/legends_enter_btn");
    en.Shot(480, "legends_en");
    en.Press(490, "UILegendsPrepareForm/close_btn");
    en.Press(520, "UIDungeonsForm/zombie_rush_enter_btn");
    en.Shot(560, "zombie_rush_en");
    int t = 600;
    if (kWholeBattle) {
        // Level 1 - 1 is won by sending units whenever food allows (refused presses are logged);
        // it settles after about 4,000 frames.
        en.Press(570, "UIZombieRushPrepareForm/battle_btn");
        for (int f = 600; f < 5400; f += 10)
            en.Press(f, "UIBattlingForm/level_" + std::to_string(1 + (f / 10) % 3) + "_btn");
        en.Shot(2400, "zombie_rush_battle_en");
        en.Shot(5390, "zombie_rush_settlement_en");
        for (int f = 5400; f < 5600; f += 30) en.Press(f, "UISettlementForm/collect_btn");
        en.Shot(5600, "zombie_rush_after_en");
        t = 5610;
    }
    en.Press(t, "UIZombieRushPrepareForm/close_btn");
    en.Press(t + 40, "UIMainForm/battle_toggle");
    en.Press(t + 90, "UIBattlePrepareForm/settings_btn");
    en.Shot(t + 130, "settings_en");
    en.Press(t + 140, "UISettingForm/right_btn");
    en.Shot(t + 180, "settings_pt");
    en.Press(t + 190, "UISettingForm/ambinence_switich_btn");
    en.Shot(t + 240, "settings_pt_music_off");
    en.Press(t + 250, "UISettingForm/close_btn");
    en.Shot(t + 300, "battle_page_pt");
    auto first = RunGame(dir, t + 320, en.Write(dir / "input-en.json"));
    ASSERT_EQ(first.code, 0) << Tail(first.output);
    // Unit buttons are refused while food is short; every screen's own press must go through.
    for (const char* press :
         {"UIRatingForm/submitBtn", "UIDailyTaskForm/receiveBtn", "UIDungeonsForm/legends_enter_btn",
          "UIDungeonsForm/zombie_rush_enter_btn", "UISettingForm/right_btn", "UISettingForm/ambinence_switich_btn",
          "UISettingForm/close_btn"}) {
        EXPECT_NE(first.output.find(std::string("pressing ") + press), std::string::npos) << press;
        EXPECT_EQ(first.output.find(std::string("input: ") + press + " not pressed"), std::string::npos) << press;
    }
    if (kWholeBattle) {
        EXPECT_NE(first.output.find("pressing UIZombieRushPrepareForm/battle_btn"), std::string::npos);
        EXPECT_NE(first.output.find("pressing UISettlementForm/collect_btn"), std::string::npos)
            << "the zombie-rush battle never settled";
    }

    nlohmann::json saved = ReadSave(dir);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.value("isRating", false));
    EXPECT_FALSE(saved.value("isOpenAmbinence", true));
    EXPECT_TRUE(saved["dailyTaskData"]["taskStages"][0].value("isRewardSended", false));
    const int64_t gems = saved.value("gem", int64_t{0});
    EXPECT_GT(gems, gemsBefore);
    if (kWholeBattle) {
        EXPECT_EQ(saved.value("NewestZombieRushLevel", 0), 2);
        EXPECT_EQ(saved.value("greenKey", 0), 1);  // the win used one key
        EXPECT_GE(gems, gemsBefore + 50 + 10);     // the level's gems and the task's
        // The entry and the win reach the analytics as the dungeon's progression.
        const std::string analytics =
            GameFramework::AtomicFile::ReadAll((dir / "analytics.jsonl").string()).value_or("");
        for (const char* status : {"Start", "Complete"}) {
            const std::string line =
                std::string("\"status\":\"") + status + "\",\"parts\":[\"ZombieRush\",\"DungenLevel_1\"]";
            EXPECT_NE(analytics.find(line), std::string::npos) << line;
            EXPECT_EQ(analytics.find(line), analytics.rfind(line)) << line << " more than once";
        }
    }
    nlohmann::json settings = ReadJson(dir / "settings.json");
    EXPECT_EQ(settings.value("Setting.Language", 0), 28);
    EXPECT_EQ(settings.value("Setting.MusicVolume", -1.0), 0.0);

    // The second run starts in Portuguese with the music off and shows the screens again.
    Steps pt(shots);
    pt.Shot(260, "daily_task_pt");
    pt.Press(300, "UIMainForm/dungeon_toggle");
    pt.Shot(340, "dungeons_pt");
    pt.Press(350, "UIDungeonsForm/zombie_rush_enter_btn");
    pt.Shot(390, "zombie_rush_pt");
    pt.Press(400, "UIZombieRushPrepareForm/close_btn");
    pt.Press(430, "UIDungeonsForm/legends_enter_btn");
    pt.Shot(470, "legends_pt");
    pt.Press(480, "UILegendsPrepareForm/close_btn");
    pt.Press(510, "UIMainForm/battle_toggle");
    pt.Press(560, "UIBattlePrepareForm/settings_btn");
    pt.Shot(600, "settings_pt_second_run");
    auto second = RunGame(dir, 620, pt.Write(dir / "input-pt.json"));
    ASSERT_EQ(second.code, 0) << Tail(second.output);
    EXPECT_NE(second.output.find("current language is 'Portuguese'"), std::string::npos);
    EXPECT_EQ(second.output.find("not pressed"), std::string::npos) << Tail(second.output);
    nlohmann::json again = ReadSave(dir);
    EXPECT_FALSE(again.value("isOpenAmbinence", true));
    EXPECT_EQ(again.value("gem", int64_t{0}), gems);
    EXPECT_EQ(again.value("NewestZombieRushLevel", 0), saved.value("NewestZombieRushLevel", 0));

    // The rating popup in Portuguese, on a profile that has not been asked yet.
    again["isRating"] = false;
    WriteSave(dir, again);
    Steps rating(shots);
    rating.Shot(260, "rating_pt");
    auto third = RunGame(dir, 280, rating.Write(dir / "input-rating.json"));
    ASSERT_EQ(third.code, 0) << Tail(third.output);
    for (const char* name : {"rating_en", "daily_task_en", "dungeons_en", "legends_en", "zombie_rush_en", "settings_en",
                             "settings_pt", "settings_pt_music_off", "battle_page_pt", "daily_task_pt", "dungeons_pt",
                             "zombie_rush_pt", "legends_pt", "rating_pt"})
        EXPECT_TRUE(fs::exists(shots / (std::string("meta_") + name + ".png"))) << name;
    fs::remove_all(dir);
}

}  // namespace
