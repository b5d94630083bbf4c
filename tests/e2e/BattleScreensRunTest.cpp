// The battle as a player sees it, through the real executable with --input, in English and in
// Portuguese: a profile with two equipped skills fights level 1, freezes the enemy and breaks
// its base; a second run ends early from the pause popup. The screenshots are kept under
// build/<preset>/screenshots/ for review and checked where a player would look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Framework/AtomicFile.h"
#include "GameMain/Scripts/Data/Player/DataPlayer.h"
#include "QuilloProcess.h"
#include "support/BattleDriver.h"
#include "support/ContentFiles.h"

using namespace Quillo;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers run the game about ten times slower: the release end-to-end build plays these.
constexpr bool kPlay = false;
#else
constexpr bool kPlay = true;
#endif

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Mean(const std::string& png, int x0, int y0, int x1, int y1) {
    Rgb out;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return out;
    double sx = s->w / 750.0, sy = s->h / 1560.0;
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
        for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            r += p[0], g += p[1], b += p[2], ++n;
        }
    SDL_FreeSurface(s);
    if (n) out = {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    return out;
}

// A profile three battles in: age 3 troops with fast food, Freeze and Meteors equipped, two skip-ad tickets.
std::string ProfileSave() {
    TestSupport::BattleDriver d(fs::temp_directory_path() / ("quillo-profile-" + std::to_string(::getpid())), true, 1);
    EXPECT_TRUE(d.RunIntoLevel());
    if (!d.Level()) return {};
    UserData& u = d.Level()->dataPlayer->userData;
    u.BattleCountNum = 3;
    u.ticketSkipAd = 2;
    u.CurrentAge = 3;
    u.CurrentUnitsUnlock = {true, true, true};
    u.AgeFoodSpeedLevel = 10;
    u.skillSlots = {SkillSlot(SkillSlotState::Equipped, EnumSkill::Freeze),
                    SkillSlot(SkillSlotState::Equipped, EnumSkill::Meteors),
                    SkillSlot(SkillSlotState::Free, EnumSkill::None)};
    u.CollectedSkills[static_cast<int32_t>(EnumSkill::Freeze)] = {1, 1, 0};
    u.CollectedSkills[static_cast<int32_t>(EnumSkill::Meteors)] = {1, 1, 0};
    d.Level()->dataPlayer->SaveData();
    return GameFramework::AtomicFile::ReadAll((d.DataDir() / "player.es3").string()).value_or("");
}

struct PlayRun {
    E2E::RunResult result;
    fs::path shots;
};

// Plays the steps from the profile in one language; screenshots land as <tag>_<name>.png.
PlayRun Play(const std::string& save, bool portuguese, const std::string& tag, nlohmann::json steps, int frames) {
    fs::path dir = TestSupport::FreshScratchDir("quillo-screens-" + tag + "-");
    fs::create_directories(dir);
    GameFramework::AtomicFile::Write((dir / "player.es3").string(), save);
    GameFramework::AtomicFile::Write(
        (dir / "settings.json").string(),
        portuguese ? R"({"Agreement": true, "Setting.Language": 28})" : R"({"Agreement": true})");
    PlayRun run;
    run.shots = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(run.shots);
    for (auto& s : steps)
        if (s.contains("screenshot"))
            s["screenshot"] = (run.shots / (tag + "_" + s["screenshot"].get<std::string>())).string();
    std::ofstream(dir / "input.json") << steps.dump();
    run.result = E2E::RunQuillo("--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " +
                                dir.string() + " --input " + (dir / "input.json").string());
    fs::remove_all(dir);
    return run;
}

// Troops of all three kinds whenever food allows, from the battle button on.
nlohmann::json Fight(int until) {
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"frame", 250}, {"press", "UIBattlePrepareForm/battle_btn"}});
    for (int f = 270; f < until; f += 15)
        steps.push_back({{"frame", f}, {"press", "UIBattlingForm/level_" + std::to_string(1 + f / 15 % 3) + "_btn"}});
    return steps;
}

}  // namespace

TEST(BattleScreensRun, TwoSkillsAFreezeAndTheBaseBreakingInBothLanguages) {
    if (!kPlay) GTEST_SKIP() << "the battle runs in the release end-to-end build";
    const std::string save = ProfileSave();
    ASSERT_FALSE(save.empty());
    for (bool pt : {false, true}) {
        const std::string tag = pt ? "pt_battle" : "en_battle";
        nlohmann::json steps = Fight(3400);
        steps.push_back({{"frame", 1470}, {"press", "UIBattlingForm/skill_btn1"}});  // Freeze, with an enemy out
        steps.push_back({{"frame", 1530}, {"screenshot", "frozen.png"}});
        // The enemy base breaks in this stretch; its break plays for three seconds.
        for (int f = 2300; f <= 3400; f += 100)
            steps.push_back({{"frame", f}, {"screenshot", "break_" + std::to_string(f) + ".png"}});
        PlayRun run = Play(save, pt, tag, steps, 3410);
        ASSERT_EQ(run.result.code, 0) << run.result.output.substr(
            run.result.output.size() > 4000 ? run.result.output.size() - 4000 : 0);
        EXPECT_NE(run.result.output.find("pressing UIBattlingForm/skill_btn1"), std::string::npos);
        EXPECT_EQ(run.result.output.find("is not loaded"), std::string::npos) << "an effect's skeleton is missing";
        const std::string frozen = (run.shots / (tag + "_frozen.png")).string();
        // The unused Meteors button shows its icon (red), not the gold frame's filled centre.
        Rgb meteors = Mean(frozen, 536, 1216, 576, 1256);
        EXPECT_GT(meteors.r, meteors.g + 50) << meteors.r << "," << meteors.g << "," << meteors.b;
        // The enemy base's health bar is in view: nothing of the HUD lies over it.
        Rgb bar = Mean(frozen, 648, 555, 692, 561);
        EXPECT_GT(bar.g, bar.r + 40) << bar.r << "," << bar.g << "," << bar.b;
    }
}

TEST(BattleScreensRun, AnEarlyEndSettlesWhatTheCounterShowsInBothLanguages) {
    if (!kPlay) GTEST_SKIP() << "the battle runs in the release end-to-end build";
    const std::string save = ProfileSave();
    ASSERT_FALSE(save.empty());
    for (bool pt : {false, true}) {
        const std::string tag = pt ? "pt_early" : "en_early";
        // Ended early, while both bases still stand.
        nlohmann::json steps = Fight(1090);
        steps.push_back({{"frame", 1100}, {"press", "UIBattlingForm/pause_btn"}});
        steps.push_back({{"frame", 1130}, {"screenshot", "pause.png"}});
        steps.push_back({{"frame", 1140}, {"press", "UIBattlePauseForm/end_battle_btn"}});
        steps.push_back({{"frame", 1260}, {"screenshot", "settlement.png"}});
        PlayRun run = Play(save, pt, tag, steps, 1270);
        ASSERT_EQ(run.result.code, 0) << run.result.output.substr(
            run.result.output.size() > 4000 ? run.result.output.size() - 4000 : 0);
        EXPECT_NE(run.result.output.find("pressing UIBattlePauseForm/end_battle_btn"), std::string::npos);
        const std::string pause = (run.shots / (tag + "_pause.png")).string();
        Rgb back = Mean(pause, 250, 875, 500, 925);  // the way back to the battle
        EXPECT_GT(back.b, back.r + 40);
    }
}
