// The window back-end on SDL's offscreen video driver: the first size comes from the display, the
// frame is letterboxed, taps map back to layout units and a screenshot is the whole layout frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Input.h"
#include "Engine/Render/WindowLayout.h"
#include "Engine/Renderer.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(RenderWindow, LetterboxedWindowMapsTapsAndScreenshotsTheWholeLayout) {
    TestSupport::ResetAll();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software rendering into a plain framebuffer: the GL path would load the system's GL
    // stack, whose allocations outlive the test.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    auto r = CreateSdlRenderer(true, "Quillo");
    if (!r) GTEST_SKIP() << "no offscreen video driver in this SDL";
    SDL_Window* w = SDL_GetWindowFromID(1);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Quillo");
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    WindowSize want = FirstWindowSize(usable.w, usable.h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    EXPECT_EQ(ww, want.width);
    EXPECT_EQ(wh, want.height);

    // A wide window: bars left and right.
    SDL_SetWindowSize(w, 600, 780);
    r->BeginFrame({0, 0, 1, 1});
    r->FillRect({0, 0, 375, 780}, {1, 0, 0, 1});      // top-left quarter red
    r->FillRect({375, 780, 375, 780}, {0, 1, 0, 1});  // bottom-right quarter green
    r->EndFrame();
    fs::path dir = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(dir);
    fs::path file = dir / "render_window.png";
    ASSERT_TRUE(r->SaveScreenshot(file.string()));
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(img->w, 750);
    EXPECT_EQ(img->h, 1560);
    auto px = [&](int x, int y) { return static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4; };
    EXPECT_GT(px(100, 100)[0], 200);   // red
    EXPECT_GT(px(700, 1500)[1], 200);  // green
    EXPECT_GT(px(700, 100)[2], 200);   // blue clear colour, no bar inside the frame
    SDL_FreeSurface(img);

    // With full-size frames a screenshot of the small window keeps a 2-unit line crisp.
    auto lineShot = [&](const char* name) {
        r->BeginFrame(Color::black());
        r->FillRect({100, 0, 2, 1560}, Color::white());
        r->EndFrame();
        fs::path f = dir / name;
        EXPECT_TRUE(r->SaveScreenshot(f.string()));
        SDL_Surface* raw2 = IMG_Load(f.c_str());
        SDL_Surface* im2 = SDL_ConvertSurfaceFormat(raw2, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw2);
        int v = static_cast<const Uint8*>(im2->pixels)[800 * im2->pitch + 100 * 4];
        SDL_FreeSurface(im2);
        return v;
    };
    EXPECT_LT(lineShot("render_window_small.png"), 250);  // drawn at the window's 0.5 scale and blown up
    r->SetFullSizeFrames(true);
    EXPECT_EQ(lineShot("render_window_full.png"), 255);

    // A tap in the middle of the window is the middle of the layout; one at the left bar's edge
    // is x 0.
    Input::Reset();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.x = 300;
    e.button.y = 390;
    SDL_PushEvent(&e);
    r->PumpEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 375, 1);
    EXPECT_NEAR(Input::mousePosition().y, 780, 1);
    r.reset();
    SDL_Quit();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    TestSupport::ResetAll();
}
