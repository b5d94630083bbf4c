// The improve page end to end: the real executable, driven by --input from a profile given gems
// and bottles, draws ten cards, opens and upgrades one, draws skills and equips one, enhances the
// root rune, and then finds the equipped skill as a button of the next battle's HUD; the save holds
// every change. Screenshots of the run are kept under the build directory for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Framework/AtomicFile.h"
#include "QuilloProcess.h"
#include "support/ContentFiles.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json Profile() {
    nlohmann::json u;
    u["gem"] = 2000;
    u["blueBottle"] = 100;
    u["redBottle"] = 5;
    u["hasGiftGem"] = true;  // the one-time gift is had
    // No popup of its own opens over the page: rated, and the offers already shown.
    u["isRating"] = true;
    u["isNeedAutoPopupUIFormDic"] = {{"135", false}, {"136", false}};
    u["NewestEnemyAge"] = 6;
    u["CurrentAge"] = 6;
    u["GuideInfo"] = {{"1", true}, {"2", true}, {"3", true}, {"4", true}, {"5", false}};
    u["skillSlots"] = nlohmann::json::array({{{"skillSlotState", 2}, {"equippedSkill", 0}},
                                             {{"skillSlotState", 1}, {"equippedSkill", 0}},
                                             {{"skillSlotState", 1}, {"equippedSkill", 0}}});
    // A card one copy from its next level, so the detail can upgrade it whatever the draw gives.
    u["CollectedCards"] = {{"24", {1, 5}}};
    u["hasLookedCardDetail"] = {{"24", false}};
    return {{"userData", u}};
}

nlohmann::json Steps(const fs::path& shots) {
    nlohmann::json s = nlohmann::json::array();
    auto at = [&](int f, const char* key, nlohmann::json v) { s.push_back({{"frame", f}, {key, v}}); };
    auto shot = [&](int f, const std::string& name) { at(f, "screenshot", (shots / (name + ".png")).string()); };
    at(300, "press", "UIMainForm/improve_toggle");
    shot(340, "improve_cards");
    at(350, "press", "UIImproveForm/ten_gacha_btn");
    shot(378, "improve_card_reveal");
    at(560, "press", "UICardGachaResultForm/close_btn");
    // Card 24 is the first cell (highest id first).
    at(600, "tap", {121, 810});
    shot(630, "improve_card_detail");
    at(640, "press", "UICardDetailPopupForm/upgrade_btn");
    at(660, "press", "UICardDetailPopupForm/close_btn");
    at(680, "press", "UIImproveForm/skills");
    at(700, "press", "UIImproveForm/skills_info/ten_gacha_btn");
    at(860, "press", "UISkillGachaResultForm/close_btn");
    at(890, "tap", {129, 734});
    shot(920, "improve_skill_detail");
    at(930, "press", "UISkillDetailPopupForm/equip_btn");
    shot(960, "improve_skills");
    at(970, "press", "UIImproveForm/runes");
    at(990, "press", "UIImproveForm/runes_info/runes_tree/Viewport/Content/runes_nodes/rune_node_1/rune_btn");
    at(1020, "press", "UIRuneDetailPopupForm/enhance_btn");
    at(1040, "press", "UIRuneDetailPopupForm/close_btn");
    shot(1060, "improve_runes");
    at(1080, "press", "UIMainForm/battle_toggle");
    at(1120, "press", "UIBattlePrepareForm/battle_btn");
    shot(1200, "improve_battle_skill");
    at(1210, "press", "UIBattlingForm/skill_btn1");
    return s;
}

TEST(ImproveLoop, DrawsUpgradesEquipsAndEnhancesThroughTheScreensAndTheBattleShowsTheSkill) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-improve-");
    fs::create_directories(dir);
    const fs::path shots = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    GameFramework::AtomicFile::Write((dir / "settings.json").string(), R"({"Agreement": true})");
    GameFramework::AtomicFile::Write((dir / "player.es3").string(), Profile().dump());
    std::ofstream(dir / "input.json") << Steps(shots).dump();
    auto run = E2E::RunQuillo("--headless --seed 5 --frames 1240 --data-dir " + dir.string() + " --input " +
                              (dir / "input.json").string());
    ASSERT_EQ(run.code, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_EQ(run.output.find("not pressed"), std::string::npos)
        << run.output.substr(run.output.find("not pressed") > 300 ? run.output.find("not pressed") - 300 : 0, 600);
    EXPECT_NE(run.output.find("pressing UIBattlingForm/skill_btn1"), std::string::npos) << "no skill button in the HUD";

    auto text = GameFramework::AtomicFile::ReadAll((dir / "player.es3").string());
    ASSERT_TRUE(text);
    auto u = nlohmann::json::parse(*text).at("userData");
    EXPECT_EQ(u.value("gem", -1), 2000 - 950);
    EXPECT_EQ(u.value("blueBottle", -1), 100 - 76);
    EXPECT_EQ(u.value("redBottle", -1), 4);
    EXPECT_EQ(u.value("GachaLevel", 0), 2);
    EXPECT_EQ(u["CollectedCards"]["24"][0].get<int>(), 2);  // upgraded
    EXPECT_TRUE(u["hasLookedCardDetail"]["24"].get<bool>());
    int cards = 0, skills = 0;
    for (const auto& [id, e] : u["CollectedCards"].items()) cards += 1 + e[1].get<int>();
    for (const auto& [id, e] : u["CollectedSkills"].items()) skills += 1 + e[2].get<int>();
    EXPECT_EQ(cards, 1 + 5 + 10 - 1);  // the upgrade spent one copy
    EXPECT_EQ(skills, 10);
    EXPECT_EQ(u["skillSlots"][0]["skillSlotState"].get<int>(), 3);
    EXPECT_NE(u["skillSlots"][0]["equippedSkill"].get<int>(), 0);
    EXPECT_EQ(u["RuneTreeNodes"]["1"]["currentNum"].get<int>(), 1);
    fs::remove_all(dir);
}

}  // namespace
