#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "Engine/Render/SoftRaster.h"

using namespace Engine;

namespace {
uint32_t At(const SoftRaster& r, int x, int y) {
    return r.Pixels()[static_cast<size_t>(y) * r.width() + x];
}
int Red(uint32_t p) {
    return p & 0xff;
}
int Green(uint32_t p) {
    return (p >> 8) & 0xff;
}
int Blue(uint32_t p) {
    return (p >> 16) & 0xff;
}

void Quad(SoftRaster& r, const SoftImage* im, SoftVertex a, SoftVertex b, SoftVertex c, SoftVertex d,
          bool add = false) {
    SoftVertex v[4] = {a, b, c, d};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.Triangles(im, v, 4, idx, 6, add);
}
}  // namespace

TEST(RenderSoftRaster, HalfTransparentQuadsCoverEachPixelOnceWhateverTheThreads) {
    std::vector<std::vector<uint32_t>> frames;
    for (int threads : {1, 4}) {
        SoftRaster r(64, 48, threads);
        r.Clear(0, 0, 0);
        // A turned quad: its two triangles share a slanted diagonal.
        SoftVertex a{32, 2, 0, 0, 1, 0, 0, 0.5f}, b{60, 24, 0, 0, 1, 0, 0, 0.5f}, c{32, 46, 0, 0, 1, 0, 0, 0.5f},
            d{4, 24, 0, 0, 1, 0, 0, 0.5f};
        Quad(r, nullptr, a, b, c, d);
        r.Flush();
        std::set<int> reds;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (Red(At(r, x, y))) reds.insert(Red(At(r, x, y)));
        EXPECT_EQ(reds, std::set<int>{128});  // never 191: no pixel drawn twice
        EXPECT_EQ(Red(At(r, 32, 24)), 128);
        EXPECT_EQ(Red(At(r, 2, 2)), 0);
        frames.emplace_back(r.Pixels(), r.Pixels() + 64 * 48);
    }
    EXPECT_EQ(frames[0], frames[1]);
}

TEST(RenderSoftRaster, TexturesModulateBlendAddAndClip) {
    // 2 x 1 image: opaque white, then half-transparent blue (premultiplied).
    uint8_t straight[8] = {255, 255, 255, 255, 0, 0, 255, 128};
    uint32_t px[2];
    SoftRaster::Premultiply(straight, 2, px);
    EXPECT_EQ(px[1], 0x80800000u);
    SoftImage im{2, 1, px};
    SoftRaster r(40, 20, 2);
    r.Clear(0, 0.5f, 0);
    // 20 x 10 pixels per texel: one texel at a time from its centre is exact.
    Quad(r, &im, {0, 0, 0, 0, 1, 0, 0, 1}, {40, 0, 1, 0, 1, 0, 0, 1}, {40, 10, 1, 1, 1, 0, 0, 1},
         {0, 10, 0, 1, 1, 0, 0, 1});
    r.FillRect(0, 10, 40, 10, 0.5f, 0, 0, 1, true);  // added
    SoftClip clip{30, 0, 40, 20};
    r.SetClip(&clip);
    r.FillRect(0, 15, 40, 5, 1, 1, 1, 1);
    r.SetClip(nullptr);
    r.Flush();
    uint32_t left = At(r, 5, 5), right = At(r, 35, 5);
    EXPECT_EQ(Red(left), 255);  // white x red tint
    EXPECT_EQ(Green(left), 0);
    EXPECT_EQ(Blue(right), 0);  // blue x red: nothing but the half-covered background
    EXPECT_NEAR(Green(right), 64, 1);
    EXPECT_NEAR(Red(At(r, 5, 12)), 128, 1);
    EXPECT_NEAR(Green(At(r, 5, 12)), 128, 1);
    EXPECT_EQ(At(r, 35, 17), 0xffffffffu);
    EXPECT_NE(At(r, 25, 17), 0xffffffffu);
}

TEST(RenderSoftRaster, WildCoordinatesDrawNothingOrClampInsteadOfFaulting) {
    uint32_t px[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    SoftImage im{2, 2, px};
    SoftRaster r(16, 16, 2);
    r.Clear(0, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Quad(r, &im, {nan, 0, 0, 0}, {16, 0, 1, 0}, {16, 16, 1, 1}, {0, 16, 0, 1});
    Quad(r, &im, {-inf, 0, 0, 0}, {16, 0, 1, 0}, {16, 16, 1, 1}, {0, 16, 0, 1});
    r.FillRect(nan, 0, 4, 4, 1, 1, 1, 1);
    r.FillRect(-1e30f, -1e30f, 1e31f, 1e31f, 0, 0, 1, 0.5f);  // covers the frame, clamped
    // Texture coordinates far outside the image clamp to its edge.
    SoftVertex a{0, 0, -1e9f, -1e9f, 1, 0, 0, 1}, b{8, 0, 1e9f, -1e9f, 1, 1, 1, 1}, c{8, 8, 1e9f, 1e9f, 1, 1, 1, 1},
        d{0, 8, -1e9f, 1e9f, 1, 1, 1, 1};
    Quad(r, &im, a, b, c, d);
    r.Flush();
    EXPECT_EQ(Blue(At(r, 12, 12)), 128);
    EXPECT_GT(Red(At(r, 1, 1)), 200);
}
