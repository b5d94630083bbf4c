// The shop and the offers through the real executable driven by --input: the battle page shows
// the starter package and then the privilege cards by itself, the starter day is claimed, then the
// shop: the video gems through the simulated publisher service, the free ticket, gems for coins.
// The save holds every change; a second run finds the ticket countdown running. The same road in
// Portuguese writes the Portuguese screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Framework/AtomicFile.h"
#include "QuilloProcess.h"
#include "support/ContentFiles.h"

namespace fs = std::filesystem;

namespace {

// Writes a small profile and a timed input script into a scratch directory, runs the real
// executable on them, and judges the run by its exit code, its printed log and the save it leaves.
// The profile has to be written before the script, because that step creates the directory the
// script file goes into. ReadSave brings the result back: a missing file, unparsable text or an
// absent userData entry gives a null JSON value, which counts as empty. Screenshots go to a folder
// outside the scratch directory, so they outlive its removal.
nlohmann::json ReadSave(const fs::path& dir) {
    auto text = GameFramework::AtomicFile::ReadAll((dir / "player.es3").string());
    if (!text) return {};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    return j.is_discarded() ? nlohmann::json{} : j.value("userData", nlohmann::json{});
}

// The folder is a sibling of the binary directory: a build in out/bin puts its pictures in
// out/screenshots.
fs::path Shots() {
    fs::path p = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(p);
    return p;
}

// A player eight battles in, every tutorial step done, 500 gems.
void PrepareProfile(const fs::path& dir, bool portuguese) {
    fs::create_directories(dir);
    // Language 28 is the one the start-up code chooses for the culture pt-BR. Without the entry no
    // language is stored, and the start-up chain picks one itself.
    GameFramework::AtomicFile::Write(
        (dir / "settings.json").string(),
        portuguese ? R"({"Agreement": true, "Setting.Language": 28})" : R"({"Agreement": true})");
    // The other fields are left for the loader to fill. The starting 500 gems are the base of the
    // sum checked after the run.
    nlohmann::json user = {{"BattleCountNum", 8},
                           {"gem", 500},
                           {"hasGiftGem", true},
                           {"GuideInfo", {{"1", true}, {"2", true}, {"3", true}, {"4", true}, {"5", true}}}};
    // The fields sit under userData, the same key ReadSave unwraps.
    GameFramework::AtomicFile::Write((dir / "player.es3").string(), nlohmann::json{{"userData", user}}.dump());
}

// Builds the timeline, writes it as input.json and returns that path for the command line. The
// last step is at frame 1200, so a run must last longer than that to play the whole script.
std::string Script(const fs::path& dir, const std::string& lang) {
    // The language is part of the name, so the English and Portuguese runs do not overwrite each
    // other's pictures.
    auto shot = [&](const char* name) {
        return (Shots() / ("offers_" + std::string(name) + "_" + lang + ".png")).string();
    };
    nlohmann::json s = nlohmann::json::array();
    s.push_back({{"frame", 300}, {"screenshot", shot("starter")}});
    s.push_back({{"frame", 310}, {"press", "UIStarterPackageForm/claimBtn"}});
    // Taken 35 frames after the claim, while the reward is still flying. The form is closed at
    // frame 460, well after that.
    s.push_back({{"frame", 345}, {"screenshot", shot("starter_flight")}});
    s.push_back({{"frame", 460}, {"press", "UIStarterPackageForm/close_btn"}});
    s.push_back({{"frame", 480}, {"screenshot", shot("privilege")}});
    s.push_back({{"frame", 490}, {"press", "UIPrivilegeForm/close_btn"}});
    s.push_back({{"frame", 510}, {"press", "UIMainForm/shop_toggle"}});
    s.push_back({{"frame", 540}, {"screenshot", shot("shop")}});
    s.push_back({{"frame", 550}, {"press", "UIShopForm/buyBtn4"}});
    // The 250 frames since the previous press leave time for the simulated video to play and pay
    // out before the next button is used.
    s.push_back({{"frame", 800}, {"press", "UIShopForm/UIShopItemCell/buyBtn"}});
    s.push_back({{"frame", 950}, {"press", "UIShopForm/UIShopCoinCell50/buyBtn"}});
    s.push_back({{"frame", 1000}, {"screenshot", shot("shop_flight")}});
    s.push_back({{"frame", 1200}, {"screenshot", shot("shop_after")}});
    fs::path p = dir / "input.json";
    std::ofstream(p) << s.dump();
    return p.string();
}

TEST(ShopRun, TheOffersAndTheShopAreUsedThroughTheScreensAndTheNextRunShowsTheCountdown) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-shop-");
    PrepareProfile(dir, false);
    auto first = E2E::RunQuillo("--headless --seed 3 --frames 1500 --data-dir " + dir.string() + " --input " +
                                Script(dir, "en"));
    // On failure the last 4000 characters of the output are shown, or all of it when it is
    // shorter.
    ASSERT_EQ(first.code, 0) << first.output.substr(first.output.size() > 4000 ? first.output.size() - 4000 : 0);
    // A refused press does not end the run, so the exit code alone would not show it. The log line
    // proves that the button was really pressed.
    for (const char* press : {"UIStarterPackageForm/claimBtn", "UIStarterPackageForm/close_btn",
                              "UIPrivilegeForm/close_btn", "UIMainForm/shop_toggle", "UIShopForm/buyBtn4",
                              "UIShopForm/UIShopItemCell/buyBtn", "UIShopForm/UIShopCoinCell50/buyBtn"})
        EXPECT_NE(first.output.find(std::string("input: pressing ") + press), std::string::npos) << press;
    EXPECT_NE(first.output.find("LogFormOpenDesign:Open_StarterPackage_Auto"), std::string::npos);
    EXPECT_NE(first.output.find("LogFormOpenDesign:Open_Privilege_Auto"), std::string::npos);
    EXPECT_NE(first.output.find("ClaimStarterDesign:ClaimStarter_1"), std::string::npos);

    nlohmann::json saved = ReadSave(dir);
    ASSERT_FALSE(saved.empty());
    // The entry of the first starter day holds 2 once its reward has been claimed.
    EXPECT_EQ(saved["starterRewardInfo"][0], 2);
    EXPECT_EQ(saved["uiFormManualPopupDic"]["135"], true);
    EXPECT_EQ(saved["uiFormManualPopupDic"]["136"], true);
    EXPECT_EQ(saved["isNeedAutoPopupUIFormDic"]["136"], false);
    // 500 + 200 (starter day 1) + 100 (video gems) - 50 (coins).
    EXPECT_EQ(saved.value("gem", 0), 750);
    EXPECT_GT(saved.value("coin", int64_t{0}), 0);
    EXPECT_EQ(saved.value("ticketSkipAd", 0), 1);
    // Kept for comparison with the value after the second run.
    const int64_t due = saved.value("ticksForFreeTicket", int64_t{0});
    EXPECT_GT(due, 0);
    int videoGems = 0;
    // The counts are stored by day, and summing over the days avoids having to know the key of the
    // day on which the run took place.
    for (auto& [day, counts] : saved["userShopAdInfo"].items()) videoGems += counts.value("5", 0);
    EXPECT_EQ(videoGems, 1);

    // The second run: the claim is not due again, its button waits with the countdown.
    nlohmann::json again = nlohmann::json::array();
    // No offer has to be closed first this time, so the shop is opened directly.
    again.push_back({{"frame", 300}, {"press", "UIMainForm/shop_toggle"}});
    again.push_back({{"frame", 400}, {"screenshot", (Shots() / "offers_shop_countdown_en.png").string()}});
    again.push_back({{"frame", 410}, {"press", "UIShopForm/UIShopItemCell/buyBtn"}});
    std::ofstream(dir / "again.json") << again.dump();
    auto second = E2E::RunQuillo("--headless --frames 500 --data-dir " + dir.string() + " --input " +
                                 (dir / "again.json").string());
    ASSERT_EQ(second.code, 0);
    EXPECT_NE(second.output.find("input: pressing UIMainForm/shop_toggle"), std::string::npos);
    // The refused press is what this run is for. It is logged, and the process still ends with
    // code 0.
    EXPECT_NE(second.output.find("UIShopForm/UIShopItemCell/buyBtn not pressed: it is not interactable"),
              std::string::npos);
    nlohmann::json later = ReadSave(dir);
    // An unchanged due time and ticket count show that the refused press neither paid out nor
    // restarted the countdown.
    EXPECT_EQ(later.value("ticksForFreeTicket", int64_t{0}), due);
    EXPECT_EQ(later.value("ticketSkipAd", 0), 1);
    fs::remove_all(dir);
}

TEST(ShopRun, ThePortugueseScreensOfTheShopAndTheOffers) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-shop-pt-");
    PrepareProfile(dir, true);
    // 1250 frames are enough, since the last screenshot is taken at frame 1200.
    auto run = E2E::RunQuillo("--headless --seed 3 --frames 1250 --data-dir " + dir.string() + " --input " +
                              Script(dir, "pt"));
    ASSERT_EQ(run.code, 0);
    EXPECT_NE(run.output.find("input: screenshot"), std::string::npos);
    // A picture that fails to be written is reported in the output, so the absence of this text
    // stands for the whole set.
    EXPECT_EQ(run.output.find("could not be written"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
