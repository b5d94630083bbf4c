// The loop after a battle, played by the real executable through --input from a fresh data
// directory: level 1 won and collected, the tutorial finger followed to the upgrade page and a
// food-speed level bought; then (from the saved profile with the coins of further wins) the age
// evolved with its reveal, the not-enough-coin popup, and a last run that finds every change in
// the save. Screenshots of the upgrade page, the popup and the reveal, in English and Portuguese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Framework/AtomicFile.h"
#include "QuilloProcess.h"
#include "support/ContentFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers run the game about ten times slower: the battle itself runs in the release build.
constexpr bool kWholeBattle = false;
#else
constexpr bool kWholeBattle = true;
#endif
constexpr int kBattleFrames = 30000;

json ReadProfile(const fs::path& dir) {
    auto text = GameFramework::AtomicFile::ReadAll((dir / "player.es3").string());
    if (!text) return {};
    auto j = json::parse(*text, nullptr, false);
    return j.is_discarded() ? json{} : j;
}
void WriteProfile(const fs::path& dir, const json& j) {
    ASSERT_TRUE(GameFramework::AtomicFile::Write((dir / "player.es3").string(), j.dump()));
}
std::string Tail(const std::string& s) {
    return s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
}
E2E::RunResult RunGame(const fs::path& dir, int frames, const json& steps) {
    std::ofstream(dir / "input.json") << steps.dump();
    return E2E::RunQuillo("--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " + dir.string() +
                          " --input " + (dir / "input.json").string());
}

// Level 1 from a fresh profile: the battle, the reward, the finger to the upgrade page, a purchase.
void WinLevelOne(const fs::path& dir) {
    json steps = json::array();
    steps.push_back({{"frame", 250}, {"press", "UIBattlePrepareForm/battle_btn"}});
    for (int f = 260; f < kBattleFrames; f += 20)
        steps.push_back({{"frame", f}, {"press", "UIBattlingForm/level_1_btn"}});
    for (int f = 275; f < kBattleFrames; f += 30)
        steps.push_back({{"frame", f}, {"press", "UISettlementForm/close_btn"}});
    // Refused while the battle runs (the bottom bar is hidden); the first press after it opens the page.
    for (int f = 5000; f < kBattleFrames; f += 400) {
        steps.push_back({{"frame", f}, {"press", "UIMainForm/upgrade_toggle"}});
        steps.push_back({{"frame", f + 100}, {"press", "UIBattleUpgradeForm/food_upgrade_btn"}});
    }
    std::sort(steps.begin(), steps.end(), [](const json& a, const json& b) { return a["frame"] < b["frame"]; });
    auto r = RunGame(dir, kBattleFrames, steps);
    ASSERT_EQ(r.code, 0) << Tail(r.output);
    ASSERT_NE(r.output.find("pressing UISettlementForm/close_btn"), std::string::npos) << "the battle never settled";
    EXPECT_NE(r.output.find("pressing UIMainForm/upgrade_toggle"), std::string::npos);
    EXPECT_NE(r.output.find("pressing UIBattleUpgradeForm/food_upgrade_btn"), std::string::npos);
    json u = ReadProfile(dir).value("userData", json{});
    EXPECT_EQ(u.value("NewestEnemyAge", 0), 2);
    EXPECT_EQ(u.value("BattleCountNum", 0), 1);
    EXPECT_GE(u.value("AgeFoodSpeedLevel", 0), 1);
    // The food-speed step of the tutorial was done on the page the finger led to.
    EXPECT_TRUE(u["GuideInfo"].value("3", false));
}

// Evolve, the reveal, and a purchase the coins no longer cover.
json EvolveSteps(const fs::path& shots, const std::string& lang) {
    auto shot = [&](const char* n) { return (shots / ("upgrade_" + lang + "_" + n + ".png")).string(); };
    return json::array({
        {{"frame", 300}, {"press", "UIMainForm/upgrade_toggle"}},
        {{"frame", 360}, {"screenshot", shot("evolution")}},
        {{"frame", 380}, {"press", "UIBattleUpgradeForm/upgrades_toggle"}},
        {{"frame", 420}, {"screenshot", shot("upgrades")}},
        {{"frame", 440}, {"press", "UIBattleUpgradeForm/unit2_unlock_btn"}},
        {{"frame", 480}, {"press", "UIBattleUpgradeForm/evolution_toggle"}},
        {{"frame", 520}, {"press", "UIBattleUpgradeForm/evolve_btn"}},
        {{"frame", 560}, {"screenshot", shot("reveal_start")}},
        {{"frame", 680}, {"screenshot", shot("reveal")}},
        {{"frame", 700}, {"press", "UITimelineForm/close_btn"}},
        {{"frame", 760}, {"press", "UIMainForm/upgrade_toggle"}},
        {{"frame", 800}, {"press", "UIBattleUpgradeForm/upgrades_toggle"}},
        {{"frame", 840}, {"press", "UIBattleUpgradeForm/food_upgrade_btn"}},
        {{"frame", 900}, {"screenshot", shot("coin_popup")}},
    });
}

TEST(UpgradeLoop, WinCollectUpgradeEvolveAndTheSaveKeepsEachStep) {
    const fs::path shots = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    for (const std::string lang : {"en", "pt"}) {
        SCOPED_TRACE(lang);
        fs::path dir = TestSupport::FreshScratchDir("quillo-upgrade-" + lang + "-");
        fs::create_directories(dir);
        json settings = {{"Agreement", true}};
        if (lang == "pt") settings["Setting.Language"] = 28;
        GameFramework::AtomicFile::Write((dir / "settings.json").string(), settings.dump());
        if (kWholeBattle && lang == "en") {
            WinLevelOne(dir);
            if (HasFatalFailure()) return;
        } else {
            // A profile as level 1 leaves it: the first run writes it, the fields follow the win.
            ASSERT_EQ(RunGame(dir, 700, json::array()).code, 0);
        }
        json profile = ReadProfile(dir);
        ASSERT_FALSE(profile.empty());
        json& u = profile["userData"];
        u["NewestEnemyAge"] = 2;
        u["GuideInfo"]["1"] = true;
        u["GuideInfo"]["2"] = true;
        u["GuideInfo"]["3"] = true;
        // The coins of the further wins that make the next age affordable, and those wins' count.
        u["coin"] = 3000;
        u["BattleCountNum"] = 2;
        u["AgeFoodSpeedLevel"] = 1;
        WriteProfile(dir, profile);

        auto evolve = RunGame(dir, 1000, EvolveSteps(shots, lang));
        ASSERT_EQ(evolve.code, 0) << Tail(evolve.output);
        for (const char* press : {"UIBattleUpgradeForm/unit2_unlock_btn", "UIBattleUpgradeForm/evolve_btn",
                                  "UITimelineForm/close_btn", "UIBattleUpgradeForm/food_upgrade_btn"})
            EXPECT_NE(evolve.output.find(std::string("pressing ") + press), std::string::npos) << press;
        json after = ReadProfile(dir).value("userData", json{});
        EXPECT_EQ(after.value("CurrentAge", 0), 2);
        EXPECT_EQ(after.value("coin", int64_t{-1}), 0);
        EXPECT_EQ(after.value("AgeFoodSpeedLevel", -1), 0);
        EXPECT_EQ(after["CurrentUnitsUnlock"], json::array({true, false, false}));
        for (const char* n : {"evolution", "upgrades", "reveal", "coin_popup"})
            EXPECT_TRUE(fs::exists(shots / ("upgrade_" + lang + "_" + n + ".png"))) << n;

        // The next run loads the evolved profile; its autosave writes the same age back.
        auto again = RunGame(dir, 900, json::array({{{"frame", 300}, {"press", "UIMainForm/upgrade_toggle"}}}));
        ASSERT_EQ(again.code, 0) << Tail(again.output);
        EXPECT_EQ(ReadProfile(dir)["userData"].value("CurrentAge", 0), 2);
        fs::remove_all(dir);
    }
}

}  // namespace
