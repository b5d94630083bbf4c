// The playable loop: the real executable driven by --input from a fresh data directory through
// the main screen, a level-1 battle fought with the HUD's unit button and the settlement, and a
// second run that loads what the first saved; and a battle started from the battle page and
// fought through the HUD in-process, with a screenshot of it for the README.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Render/WorldRenderer.h"
#include "Engine/Renderer.h"
#include "Framework/AtomicFile.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "QuilloProcess.h"
#include "support/BattleDriver.h"
#include "support/ContentFiles.h"
#include "support/UIPress.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

// Level 1 is won by sending the first unit whenever the food allows within this budget (it
// settles after about 5300 frames).
constexpr int kBattleFrames = 9000;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers run the game about ten times slower: they play the start of the battle only.
constexpr bool kWholeBattle = false;
#else
constexpr bool kWholeBattle = true;
#endif

nlohmann::json ReadSave(const fs::path& dir) {
    auto text = GameFramework::AtomicFile::ReadAll((dir / "player.es3").string());
    if (!text) return {};
    auto j = nlohmann::json::parse(*text, nullptr, false);
    return j.is_discarded() ? nlohmann::json{} : j.value("userData", nlohmann::json{});
}

TEST(PlayableLoop, TheExecutablePlaysLevelOneThroughTheScreensAndTheNextRunLoadsTheResult) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-loop-");
    fs::create_directories(dir);
    GameFramework::AtomicFile::Write((dir / "settings.json").string(), R"({"Agreement": true})");
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"frame", 250}, {"press", "UIBattlePrepareForm/battle_btn"}});
    // The unit button is pressed whenever food allows: a refused press is only logged.
    for (int f = 260; f < kBattleFrames; f += 20)
        steps.push_back({{"frame", f}, {"press", "UIBattlingForm/level_1_btn"}});
    for (int f = 275; f < kBattleFrames; f += 30)
        steps.push_back({{"frame", f}, {"press", "UISettlementForm/close_btn"}});
    // Back on the main screen the battle page offers the age just beaten.
    steps.push_back({{"frame", kBattleFrames - 60}, {"press", "UIBattlePrepareForm/last_battle_btn"}});
    std::ofstream(dir / "input.json") << steps.dump();

    const int frames = kWholeBattle ? kBattleFrames : 2400;
    auto first = E2E::RunQuillo("--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " +
                                dir.string() + " --input " + (dir / "input.json").string());
    ASSERT_EQ(first.code, 0) << first.output.substr(first.output.size() > 4000 ? first.output.size() - 4000 : 0);
    EXPECT_NE(first.output.find("pressing UIBattlePrepareForm/battle_btn"), std::string::npos);
    EXPECT_NE(first.output.find("pressing UIBattlingForm/level_1_btn"), std::string::npos);
    if (!kWholeBattle) {
        fs::remove_all(dir);
        GTEST_SKIP() << "the whole battle runs in the release end-to-end build";
    }
    EXPECT_NE(first.output.find("pressing UIBattlePrepareForm/last_battle_btn"), std::string::npos);
    ASSERT_NE(first.output.find("pressing UISettlementForm/close_btn"), std::string::npos)
        << "the battle never settled";
    nlohmann::json saved = ReadSave(dir);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.value("NewestEnemyAge", 0), 2);  // level 1 was won
    const int64_t coins = saved.value("coin", int64_t{0});
    EXPECT_GT(coins, 0);
    EXPECT_EQ(saved.value("BattleCountNum", 0), 1);

    // The second run loads the profile; its autosave (10 s) writes it back unchanged.
    auto second = E2E::RunQuillo("--headless --frames 900 --data-dir " + dir.string());
    ASSERT_EQ(second.code, 0);
    nlohmann::json again = ReadSave(dir);
    EXPECT_EQ(again.value("NewestEnemyAge", 0), 2);
    EXPECT_EQ(again.value("coin", int64_t{0}), coins);
    fs::remove_all(dir);
}

// The battle button and the unit button pressed through the hit test of the running game, and
// a screenshot of the busy battle through the offscreen renderer.
TEST(PlayableLoop, ABattleFromTheBattlePageIsFoughtThroughTheHud) {
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-hud-" + std::to_string(::getpid())), true, 5);
    ASSERT_TRUE(d.RunIntoLevel());
    d.Frames(60);
    auto* page = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(TestSupport::PressWidget(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn")));
    d.Frames(10);
    auto* hud = dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(UIExtension::HasUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm));
    int sent = 0;
    for (int i = 0; i < 45 * 60; ++i) {
        if (hud->UnitButton(0)->IsInteractable() && TestSupport::PressWidget(hud->UnitButton(0))) ++sent;
        d.Frame();
    }
    EXPECT_GE(sent, 2);  // one first unit per 15 s of food
    EXPECT_GE(d.RecordsOf("SendTroopEventArgs").size(), static_cast<size_t>(sent));

    auto renderer = Engine::CreateSdlRenderer(false, "");
    ASSERT_NE(renderer, nullptr);
    Engine::Loop::Instance().SetRenderer(renderer.get());
    Engine::WorldRenderer::Install();
    d.Frame();
    fs::path shots = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    const std::string path = (shots / "screens_battle.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    Engine::Loop::Instance().SetRenderer(nullptr);
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->h * 750, s->w * 1560);
    SDL_FreeSurface(s);
}

}  // namespace
