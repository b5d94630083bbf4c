#include <gtest/gtest.h>

#include <cstring>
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

// Draws hidden under an opaque backdrop are dropped band by band; what lies over it, what it does
// not cover whole and the copy to a window texture (in either byte order) still come out right.
TEST(RenderSoftRaster, AnOpaqueBackdropHidesWhatLiesUnderItAndTheFrameReachesTheTarget) {
    const int w = 24, h = 40;
    std::vector<uint32_t> backdrop(static_cast<size_t>(w) * h, 0xff204060u);  // opaque (r 0x60, b 0x20)
    SoftImage opaque{w, h, backdrop.data(), true};
    const int pitch = w * 4 + 16;  // rows padded, as a locked texture's may be
    std::vector<uint8_t> out(static_cast<size_t>(pitch) * h);
    for (bool swap : {false, true}) {
        SoftRaster r(w, h, 3);
        r.Clear(1, 0, 0);
        r.FillRect(0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1, 0, 1);  // hidden below
        // The backdrop covers only rows 0..29; rows 30..39 keep the green rectangle.
        Quad(r, &opaque, {0, 0, 0, 0}, {static_cast<float>(w), 0, 1, 0}, {static_cast<float>(w), 30, 1, 1},
             {0, 30, 0, 1});
        r.FillRect(4, 4, 4, 4, 0, 0, 1, 0.5f);  // half blue over the backdrop
        SoftTarget target{out.data(), pitch, swap};
        r.Flush(&target);
        EXPECT_EQ(At(r, 12, 15), 0xff204060u);
        EXPECT_EQ(Green(At(r, 12, 35)), 255);
        EXPECT_EQ(Red(At(r, 12, 35)), 0);
        uint32_t mixed = At(r, 5, 5);
        EXPECT_EQ(Blue(mixed), 0x10 + 128);
        EXPECT_EQ(Red(mixed), 0x30);
        for (int y : {0, 15, 35}) {
            for (int x : {0, 5, 23}) {
                uint32_t p = At(r, x, y), got = 0;
                std::memcpy(&got, out.data() + static_cast<size_t>(y) * target.pitch + x * 4, 4);
                if (swap) p = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
                EXPECT_EQ(got, p) << x << "," << y << (swap ? " swapped" : "");
            }
        }
    }
}

// A band drawn as at the last flush keeps its pixels; a moved draw or a picture with new pixels
// (a new serial) is drawn again, and a band that starts on no opaque cover is always drawn.
TEST(RenderSoftRaster, BandsDrawnAsLastTimeAreKeptAndChangedOnesRedrawn) {
    uint32_t px[4] = {0xff0000ffu, 0xff0000ffu, 0xff0000ffu, 0xff0000ffu};  // opaque red
    SoftImage im{2, 2, px, true, 7};
    SoftRaster r(32, 64, 2);
    auto frame = [&](float x, bool clear) {
        if (clear) r.Clear(0, 0, 0);
        Quad(r, &im, {x, 2, 0, 0}, {x + 4, 2, 1, 0}, {x + 4, 6, 1, 1}, {x, 6, 0, 1});
        r.FillRect(0, 40, 32, 4, 0, 0, 1, 0.5f);  // half blue, in another band
        r.Flush();
    };
    frame(2, true);
    frame(2, true);
    EXPECT_EQ(At(r, 3, 3), 0xff0000ffu);
    EXPECT_EQ(Blue(At(r, 5, 41)), 128);
    frame(10, true);  // moved: the old place is cleared
    EXPECT_EQ(At(r, 3, 3), 0xff000000u);
    EXPECT_EQ(At(r, 11, 3), 0xff0000ffu);
    px[0] = px[1] = px[2] = px[3] = 0xff00ff00u;  // repainted green, with a new serial
    im.serial = 8;
    frame(10, true);
    EXPECT_EQ(At(r, 11, 3), 0xff00ff00u);
    frame(10, false);  // no clear: the half blue goes over the last one
    EXPECT_EQ(Blue(At(r, 5, 41)), 192);
}

TEST(RenderSoftRaster, SpritesAtTheirOwnSizeBetweenTexelCentresMixNeighboursByTheirOffset) {
    // 40 x 4 opaque ramp: red and blue across, green down.
    constexpr int W = 40, H = 4;
    uint32_t px[W * H];
    auto texel = [](int x, int y) { return static_cast<uint32_t>(x * 6) | (y * 60u << 8) | ((255u - x * 6) << 16); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) px[y * W + x] = texel(x, y) | 0xff000000u;
    auto mix = [](uint32_t p, uint32_t q, uint32_t w) {
        uint32_t out = 0;
        for (int s = 0; s < 32; s += 8) out |= ((((p >> s) & 0xff) * (256 - w) + ((q >> s) & 0xff) * w) >> 8) << s;
        return out;
    };
    struct Case {
        bool flip, markedOpaque;
        float top;
    };
    for (Case k : {Case{false, true, 2}, Case{false, false, 2.5f}, Case{true, true, 2.5f}, Case{true, false, 2}}) {
        SoftImage im{W, H, px, k.markedOpaque};
        SoftRaster r(64, 12, 2);
        r.Clear(0, 0, 0);
        const float x0 = 10.25f, x1 = x0 + W, y1 = k.top + H;
        const float ua = k.flip ? 1.0f : 0.0f, ub = 1 - ua;
        Quad(r, &im, {x0, k.top, ua, 0}, {x1, k.top, ub, 0}, {x1, y1, ub, 1}, {x0, y1, ua, 1});
        r.Flush();
        // Pixel centres fall a quarter texel past (or, mirrored, before) a texel centre; rows half a
        // texel down on the offset rows.
        const uint32_t wy = k.top == 2 ? 0 : 128, wx = k.flip ? 64 : 192;
        for (int y = 4; y < 6; ++y)
            for (int x = 11; x < 50; ++x) {
                int ty = y - (k.top == 2 ? 2 : 3), tx = k.flip ? 49 - x : x - 11;
                auto row = [&](int t) { return mix(texel(t, ty), texel(t, ty + 1), wy); };
                uint32_t want = mix(row(tx), row(tx + 1), wx) | 0xff000000u;
                ASSERT_EQ(At(r, x, y), want) << "flip " << k.flip << " top " << k.top << " at " << x << "," << y;
            }
    }
}
