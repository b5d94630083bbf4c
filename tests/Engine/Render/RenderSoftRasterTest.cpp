#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Engine/Render/SoftRaster.h"

using namespace Engine;

namespace {
uint32_t At(const SoftRaster& r, int x, int y) { return r.Pixels()[static_cast<size_t>(y) * r.width() + x]; }
int Red(uint32_t p) { return p & 0xff; }
int Green(uint32_t p) { return (p >> 8) & 0xff; }
int Blue(uint32_t p) { return (p >> 16) & 0xff; }

void Quad(SoftRaster& r, const SoftImage* im, SoftVertex a, SoftVertex b, SoftVertex c, SoftVertex d, bool add = false) {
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
        SoftVertex a{32, 2, 0, 0, 1, 0, 0, 0.5f}, b{60, 24, 0, 0, 1, 0, 0, 0.5f}, c{32, 46, 0, 0, 1, 0, 0, 0.5f}, d{4, 24, 0, 0, 1, 0, 0, 0.5f};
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
    Quad(r, &im, {0, 0, 0, 0, 1, 0, 0, 1}, {40, 0, 1, 0, 1, 0, 0, 1}, {40, 10, 1, 1, 1, 0, 0, 1}, {0, 10, 0, 1, 1, 0, 0, 1});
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
