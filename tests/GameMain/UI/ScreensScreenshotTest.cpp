// Screenshots of the main screen with its battle page, the battle HUD, the pause popup and the
// settlement through the offscreen renderer, written to the build's screenshots directory and
// checked where a player would look: the widgets are drawn where the layouts put them.
#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Renderer.h"
#include "GameMain/Scripts/Level/LevelControl.h"
#include "GameMain/Scripts/UI/UIBattlingForm.h"
#include "GameMain/Scripts/UI/UIMainForm.h"
#include "GameMain/Scripts/UI/UISettlementForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            surf_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Shot() {
        if (surf_) SDL_FreeSurface(surf_);
    }
    bool ok() const { return surf_ && surf_->w > 0; }
    // The mean colour of a box of the 750 x 1560 layout (y down).
    Rgb Mean(int x0, int y0, int x1, int y1) const {
        double sx = surf_->w / 750.0, sy = surf_->h / 1560.0;
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
            for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
                const Uint8* p = static_cast<const Uint8*>(surf_->pixels) + y * surf_->pitch + x * 4;
                r += p[0], g += p[1], b += p[2], ++n;
            }
        return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Rgb{};
    }

private:
    SDL_Surface* surf_ = nullptr;
};

class ScreensScreenshotTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        renderer = Engine::CreateSdlRenderer(false, "");
        ASSERT_NE(renderer, nullptr);
        Engine::Loop::Instance().SetRenderer(renderer.get());
        shots = std::filesystem::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        Engine::Loop::Instance().SetRenderer(nullptr);
        renderer.reset();
        ScreensTest::TearDown();
    }
    std::string Save(const std::string& name) {
        Frame();
        auto path = (shots / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
        return path;
    }
    std::unique_ptr<Engine::IRenderer> renderer;
    std::filesystem::path shots;
    LevelControl level;
};

TEST_F(ScreensScreenshotTest, MainScreenBattleHudPauseAndSettlementAreDrawnWhereTheirLayoutsSay) {
    player->userData.BattleCountNum = 3;  // pause, extra food and the shop are unlocked
    player->userData.NewestEnemyAge = 2;
    player->userData.coin = 1520;
    player->userData.gem = 85;
    player->userData.ticketSkipAd = 2;
    level.levelInitData.currentLevelType = LevelType::MainLine;
    ASSERT_NE(Open<UIMainForm>(EnumUIForm::UIMainForm, UIMainParam::Create(&level), 4), nullptr);
    Shot main(Save("screens_main.png"));
    ASSERT_TRUE(main.ok());
    Rgb battle = main.Mean(240, 1230, 510, 1310);  // the battle button: green
    EXPECT_GT(battle.g, battle.r + 30);
    EXPECT_GT(battle.g, battle.b + 30);
    Rgb bar = main.Mean(0, 1440, 750, 1550);  // the bottom bar is drawn
    EXPECT_GT(bar.r + bar.g + bar.b, 60);

    auto* page = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlePrepareForm);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Press(page->gameObject()->GetComponent<UIBehavior>()->FindButton("battle_btn")));
    FireState(BattleState::Stop, BattleState::Battling);
    Frames(4);
    auto* hud = dynamic_cast<UIBattlingForm*>(UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIBattlingForm));
    ASSERT_NE(hud, nullptr);
    hud->GM_AddFood(7);
    Fire(CoinDropEventArgs::Create(24, {0, 0}));
    Fire(FoodDropEventArgs::Create(2, {-1.2f, 0.8f}));
    Fire(TextAppearEventArgs::Create(EffectType::CriticalChance, {1.0f, 1.5f}));
    Frames(6);
    Shot hudShot(Save("screens_hud.png"));
    ASSERT_TRUE(hudShot.ok());
    Rgb unit = hudShot.Mean(230, 1340, 360, 1470);  // the first unit button, affordable: not masked
    EXPECT_GT(unit.r + unit.g + unit.b, 150);
    auto* mainForm = UIExtension::GetUIForm(GameEntry::UI(), EnumUIForm::UIMainForm);
    EXPECT_FALSE(mainForm->gameObject()->GetComponent<UIBehavior>()->FindGameObject("bottom_toggles")->activeSelf());

    ASSERT_TRUE(Press(hud->gameObject()->GetComponent<UIBehavior>()->FindButton("pause_btn")));
    Frames(3);
    ASSERT_TRUE(IsOpen(EnumUIForm::UIBattlePauseForm));
    Shot pause(Save("screens_pause.png"));
    ASSERT_TRUE(pause.ok());
    Rgb end = pause.Mean(250, 755, 500, 805);  // the end button: red
    EXPECT_GT(end.r, end.g + 40);
    Rgb back = pause.Mean(250, 875, 500, 925);  // the way back to the battle: blue
    EXPECT_GT(back.b, back.r + 40);

    FireState(BattleState::Battling, BattleState::Settlement);
    Frames(3);
    ASSERT_NE(
        Open<UISettlementForm>(EnumUIForm::UISettlementForm, UISettlementParam::Create(true, LevelType::MainLine, 120)),
        nullptr);
    Frames(2);
    Shot settle(Save("screens_settlement.png"));
    ASSERT_TRUE(settle.ok());
    Rgb ad = settle.Mean(200, 870, 550, 930);  // the doubling button: green
    EXPECT_GT(ad.g, ad.r + 30);
    Rgb gold = settle.Mean(300, 560, 450, 660);  // the coin icon over its glow
    EXPECT_GT(gold.r, gold.b + 60);
}

}  // namespace
