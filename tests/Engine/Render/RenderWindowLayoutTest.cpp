#include <gtest/gtest.h>

#include "Engine/Render/WindowLayout.h"

using namespace Engine;

TEST(RenderWindowLayout, FirstWindowFitsTheUsableAreaAtTheLayoutRatio) {
    struct Case {
        int usableW, usableH, w, h;
    } cases[] = {
        {1280, 680, 303, 632},    // a 720-pixel screen less its panel: not cut off
        {1920, 1040, 476, 992},   // 1080p
        {3840, 2120, 996, 2072},  // 4K: not tiny
        {600, 2000, 600, 1248},   // narrow and tall: the width decides
        {0, 0, 375, 780},         // no display facts: half the layout
    };
    for (const Case& c : cases) {
        WindowSize s = FirstWindowSize(c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.h) << c.usableW << "x" << c.usableH;
        if (c.usableW == 0) continue;
        EXPECT_LE(s.width, c.usableW);
        EXPECT_LE(s.height, c.usableH);
        EXPECT_NEAR(double(s.width) / s.height, 750.0 / 1560.0, 0.005);
    }
}

TEST(RenderWindowLayout, LetterboxCentresTheLayoutWithBarsOnTheLongSide) {
    Letterbox wide = ComputeLetterbox(1000, 1560);  // bars left and right
    EXPECT_FLOAT_EQ(wide.scale, 1.0f);
    EXPECT_FLOAT_EQ(wide.viewport.x, 125);
    EXPECT_FLOAT_EQ(wide.viewport.y, 0);
    EXPECT_FLOAT_EQ(wide.viewport.width, 750);

    Letterbox tall = ComputeLetterbox(375, 1000);  // bars top and bottom
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.viewport.x, 0);
    EXPECT_FLOAT_EQ(tall.viewport.y, (1000 - 780) / 2.0f);
    EXPECT_FLOAT_EQ(tall.viewport.height, 780);
}

TEST(RenderWindowLayout, PointerPositionsMapBackToLayoutUnits) {
    // Plain window with side bars: the left bar's edge is layout x 0.
    EXPECT_FLOAT_EQ(WindowToLayout({125, 0}, {1000, 1560}, {1000, 1560}).x, 0);
    Vector2 centre = WindowToLayout({500, 780}, {1000, 1560}, {1000, 1560});
    EXPECT_FLOAT_EQ(centre.x, 375);
    EXPECT_FLOAT_EQ(centre.y, 780);
    // HiDPI: the window is 375 x 780 points over 750 x 1560 pixels.
    Vector2 hi = WindowToLayout({187.5f, 390}, {375, 780}, {750, 1560});
    EXPECT_FLOAT_EQ(hi.x, 375);
    EXPECT_FLOAT_EQ(hi.y, 780);
    // Half-size window: one point is two layout units.
    Vector2 half = WindowToLayout({100, 200}, {375, 780}, {375, 780});
    EXPECT_FLOAT_EQ(half.x, 200);
    EXPECT_FLOAT_EQ(half.y, 400);
}
