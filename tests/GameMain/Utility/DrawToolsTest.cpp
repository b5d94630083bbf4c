// The debug drawing tools: the grid's lines and cell rounding, the painting line walk at the
// texture's edges, and the one-time reports of a missing material or texture.
#ifdef QUILLO_DEBUG_BUILD
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "GameMain/Scripts/Utility/DrawTools.h"
#include "support/EngineFixture.h"

using namespace Quillo;

namespace {

class DrawToolsTest : public TestSupport::EngineTest {};

TEST_F(DrawToolsTest, GridLinesRunOnHalfUnitsAroundTheCamera) {
    auto lines = MapGridDraw::GridLines({0, 0}, {10, 4}, {1, 1, 1, 0.5f});
    std::vector<float> xs;
    for (auto& s : lines)
        if (s.a.x == s.b.x) xs.push_back(s.a.x);
    ASSERT_EQ(xs.size(), 12u);
    EXPECT_FLOAT_EQ(xs.front(), -5.5f);
    EXPECT_FLOAT_EQ(xs.back(), 5.5f);
    // A camera off the grid keeps the lines on half units.
    for (auto& s : MapGridDraw::GridLines({2.3f, 0}, {10, 4}, {})) {
        if (s.a.x == s.b.x) {
            EXPECT_FLOAT_EQ(std::fabs(std::fmod(s.a.x, 1.0f)), 0.5f) << s.a.x;
        }
    }
    EXPECT_EQ(MapGridDraw::WorldPosToCellPos({-0.5f, 0.49f, 0}), (Engine::Vector3{-1, 0, 0}));
    EXPECT_EQ(MapGridDraw::WorldPosToCellPos({1.5f, -1.49f, 0}), (Engine::Vector3{2, -1, 0}));
    auto sq = MapGridDraw::DrawSquare({1, 1, 0}, {0, 1, 0, 1});
    ASSERT_EQ(sq.size(), 4u);
    EXPECT_EQ(sq[0].a, (Engine::Vector3{0.5f, 1.5f, 0}));  // the top edge first
}

TEST_F(DrawToolsTest, PaintingStopsAtTheTextureBorderAndNeedsATexture) {
    auto walk = DrawLines::LineWalk(0, 0, 3, 1);
    EXPECT_EQ(walk.front(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(walk.back(), (std::pair<int, int>{3, 1}));
    auto* go = Engine::GameObject::Create("paint");
    auto* tool = go->AddComponent<DrawLines>();
    Engine::LogCapture log;
    tool->DrawLineOnTexture({0, 780}, {750, 780});
    tool->DrawLineOnTexture({0, 780}, {750, 780});
    EXPECT_EQ(log.Count("no texture"), 1u);
    tool->canvasImage = std::make_shared<PaintTexture>(75, 156);
    tool->lineColor = {1, 0, 0, 1};
    // To the right and top edges of the screen: the pixels past the border are skipped.
    tool->DrawLineOnTexture({375, 780}, {750, 0});
    EXPECT_EQ(tool->canvasImage->At(37, 78).r, 1);
    bool border = false;
    for (int y = 150; y < 156; ++y) border = border || tool->canvasImage->At(74, y).r == 1;
    EXPECT_TRUE(border);
}

TEST_F(DrawToolsTest, GridWithoutMaterialSaysSoOnceAndDrawsNothing) {
    auto* go = Engine::GameObject::Create("grid");
    Engine::LogCapture log;
    auto* grid = go->AddComponent<MapGridDraw>();
    Frames(5);
    EXPECT_EQ(log.Count("lineMat is null"), 1u);
    EXPECT_TRUE(grid->Lines().empty());
}

}  // namespace
#endif
