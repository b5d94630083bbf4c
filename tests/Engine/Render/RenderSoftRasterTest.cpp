#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace {
// A picture with opaque, half-transparent and empty texels, premultiplied.
std::vector<uint32_t> Pattern(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = (x + y) % 7 == 0 ? 0 : ((x * 3 + y) % 5 == 0 ? 128 : 255);
            const uint32_t r = (x * 37 + y * 11) % 256 * a / 255, g = (y * 53) % 256 * a / 255,
                           b = (x * y * 7) % 256 * a / 255;
            px[static_cast<size_t>(y) * w + x] = r | (g << 8) | (b << 16) | (a << 24);
        }
    return px;
}

// A quad showing the texels [tx0, tx1) x [ty0, ty1) of a w x h picture, centred on (cx, cy), turned by
// angle, each texel `scale` pixels wide (negative: mirrored), `scaleY` high.
struct Placed {
    float cx, cy, angle, scale, scaleY;
    float tx0, ty0, tx1, ty1;
    // The texel point under a pixel point.
    void ToTexel(double x, double y, double& u, double& v) const {
        const double c = std::cos(angle), s = std::sin(angle), dx = x - cx, dy = y - cy;
        u = (tx0 + tx1) / 2.0 + (dx * c + dy * s) / scale;
        v = (ty0 + ty1) / 2.0 + (-dx * s + dy * c) / scaleY;
    }
    void Draw(SoftRaster& r, const SoftImage& im) const {
        const float hw = (tx1 - tx0) / 2 * scale, hh = (ty1 - ty0) / 2 * scaleY;
        const float c = std::cos(angle), s = std::sin(angle);
        auto at = [&](float px, float py, float u, float v) {
            return SoftVertex{cx + px * c - py * s, cy + px * s + py * c, u / im.width, v / im.height};
        };
        Quad(r, &im, at(-hw, -hh, tx0, ty0), at(hw, -hh, tx1, ty0), at(hw, hh, tx1, ty1), at(-hw, hh, tx0, ty1));
    }
};
}  // namespace

// Turned, scaled and mirrored sprites, inside the picture or reaching past its edge, on texel centres
// or between them: every pixel well inside the quad is the bilinear mix of its four texels (edges
// repeated), to the rounding of eight-bit weights.
TEST(RenderSoftRaster, TurnedAndScaledSpritesMixTheirFourTexels) {
    constexpr int W = 24, H = 20;
    const std::vector<uint32_t> px = Pattern(W, H);
    const SoftImage im{W, H, px.data(), false, 0};
    auto texel = [&](int x, int y, int ch) {
        x = std::clamp(x, 0, W - 1), y = std::clamp(y, 0, H - 1);
        return static_cast<double>((px[static_cast<size_t>(y) * W + x] >> (8 * ch)) & 0xff);
    };
    const Placed cases[] = {
        {60, 50, 0.5f, 2.0f, 2.0f, 0, 0, W, H},        // turned, whole picture (footprints past its edge)
        {60, 50, 2.2f, 1.3f, 1.7f, 4, 3, 20, 17},      // turned, scaled unevenly, inside the picture
        {60, 50, -1.0f, -1.5f, 1.5f, 3, 2, 21, 18},    // turned and mirrored
        {60, 50, 0.0f, 2.5f, 1.75f, 0, 0, W, H},       // unturned, scaled both ways
        {60.5f, 50, 0.0f, -1.0f, 1.0f, 2, 2, 22, 18},  // mirrored at its own size, on texel centres
        {60, 50, 3.0f, 0.6f, 0.8f, 1, 1, 23, 19},      // turned and shrunk
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Placed& q = cases[k];
        SoftRaster r(120, 100, 2);
        r.Clear(0, 0, 0);
        q.Draw(r, im);
        r.Flush();
        int checked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                double u, v;
                q.ToTexel(x + 0.5, y + 0.5, u, v);
                const double m = 1.5 / std::min(std::fabs(q.scale), q.scaleY);  // keep clear of the quad's edge
                if (u < q.tx0 + m || u > q.tx1 - m || v < q.ty0 + m || v > q.ty1 - m) continue;
                const double fu = u - 0.5, fv = v - 0.5;
                const int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
                const double wx = fu - x0, wy = fv - y0;
                for (int ch = 0; ch < 3; ++ch) {
                    const double want = (texel(x0, y0, ch) * (1 - wx) + texel(x0 + 1, y0, ch) * wx) * (1 - wy) +
                                        (texel(x0, y0 + 1, ch) * (1 - wx) + texel(x0 + 1, y0 + 1, ch) * wx) * wy;
                    const int got = static_cast<int>((At(r, x, y) >> (8 * ch)) & 0xff);
                    ASSERT_NEAR(got, want, 3.0) << "case " << k << " at " << x << "," << y << " channel " << ch;
                }
                ++checked;
            }
        EXPECT_GT(checked, 100) << "case " << k;
    }
}

// Spans are cut to the part of a picture that is not transparent (known by its serial): the frame is
// the same as drawing without that knowledge, whatever the turn, scale or sub-rectangle, also after
// the picture's pixels change under a new serial, and a draw of only empty texels draws nothing.
TEST(RenderSoftRaster, SpansCutToAPicturesVisiblePartDrawTheSame) {
    constexpr int W = 40, H = 36;
    std::vector<uint32_t> px(static_cast<size_t>(W) * H, 0);
    auto paint = [&](int x0, int y0, int x1, int y1) {
        std::fill(px.begin(), px.end(), 0u);
        const std::vector<uint32_t> p = Pattern(W, H);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                px[static_cast<size_t>(y) * W + x] = p[static_cast<size_t>(y) * W + x] | 0xff000000u;
        px[static_cast<size_t>(y0 + 2) * W + x1 + 3] = 0x01000000u;  // one faint texel further out
    };
    const Placed cases[] = {
        {50, 40, 0.0f, 1.0f, 1.0f, 0, 0, W, H},         // at its own size, on texel centres
        {50.25f, 40.5f, 0.0f, 1.0f, 1.0f, 0, 0, W, H},  // at its own size, between texel centres
        {50, 40, 0.0f, -1.0f, 1.0f, 0, 0, W, H},        // mirrored
        {50, 40, 0.0f, 1.6f, 0.7f, 0, 0, W, H},         // scaled
        {50, 40, 0.7f, 1.2f, 1.2f, 0, 0, W, H},         // turned
        {50, 40, 2.5f, -0.9f, 1.4f, 6, 5, 30, 28},      // turned, mirrored, a sub-rectangle cutting the shape
        {50, 40, 0.2f, 3.0f, 2.5f, 8, 6, 26, 24},       // magnified: pixels closer than texels
        {45, 40, 0.0f, 1.0f, 1.0f, -8, -4, W, H},       // reaching past the picture, whose edge repeats
        {50, 40, 0.3f, 1.0f, 1.0f, 0, 0, 9, 9},         // only empty texels
    };
    SoftRaster known(100, 80, 1);  // keeps what it found about the picture from round to round
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            paint(12, 10, 22, 19);
        else
            paint(0, 20, 15, 30);  // new pixels: what was found for the old ones no longer holds
        for (size_t k = 0; k < std::size(cases); ++k) {
            SoftRaster plain(100, 80, 1);
            const SoftImage unknown{W, H, px.data(), false, 0}, im{W, H, px.data(), false, 10u + round};
            for (SoftRaster* r : {&plain, &known}) {
                r->Clear(0.2f, 0.3f, 0.4f);
                cases[k].Draw(*r, r == &plain ? unknown : im);
                r->Flush();
            }
            ASSERT_EQ(std::vector<uint32_t>(known.Pixels(), known.Pixels() + 100 * 80),
                      std::vector<uint32_t>(plain.Pixels(), plain.Pixels() + 100 * 80))
                << "round " << round << " case " << k;
        }
    }
}

// The number of threads taking bands follows how long frames take; frames light and heavy, drawn
// while it changes, come out as on one thread.
TEST(RenderSoftRaster, FramesStayTheSameWhileTheThreadsTakingBandsChange) {
    const std::vector<uint32_t> px = Pattern(24, 20);
    const SoftImage im{24, 20, px.data(), false, 5};
    SoftRaster many(256, 256, 4), one(256, 256, 1);
    for (int frame = 0; frame < 40; ++frame) {
        const int quads = frame / 10 % 2 ? 400 : 2;  // ten light frames, ten heavy ones, and again
        for (SoftRaster* r : {&many, &one}) {
            r->Clear(0.1f, 0.1f, 0.1f);
            for (int i = 0; i < quads; ++i)
                Placed{static_cast<float>(i * 37 % 256),
                       static_cast<float>(i * 91 % 256),
                       i * 0.1f + frame,
                       3,
                       3,
                       0,
                       0,
                       24,
                       20}
                    .Draw(*r, im);
            r->Flush();
        }
        ASSERT_EQ(std::vector<uint32_t>(many.Pixels(), many.Pixels() + 256 * 256),
                  std::vector<uint32_t>(one.Pixels(), one.Pixels() + 256 * 256))
            << "frame " << frame;
    }
}

// A sprite's two triangles are drawn as one quad: it covers the same pixels as the two drawn one
// by one (each pixel once), and shows the same texels to the rounding of their planes (the quad
// takes the first triangle's for both halves).
TEST(RenderSoftRaster, ASpriteQuadDrawsAsItsTwoTriangles) {
    const std::vector<uint32_t> px = Pattern(24, 20);
    const SoftImage im{24, 20, px.data(), false, 3};
    struct Case {
        SoftVertex q[4];
        int idx[6];
    };
    auto at = [](float x, float y, float u, float v) { return SoftVertex{x, y, u, v, 1, 0.8f, 0.6f, 0.7f}; };
    const Case cases[] = {
        {{at(10.5f, 8, 0, 0), at(50.5f, 8, 1, 0), at(50.5f, 40, 1, 1), at(10.5f, 40, 0, 1)}, {0, 1, 2, 0, 2, 3}},
        {{at(10, 8, 0, 0), at(50, 8, 1, 0), at(50, 40, 1, 1), at(10, 40, 0, 1)}, {0, 1, 3, 1, 2, 3}},  // other diagonal
        {{at(32, 2, 0, 0), at(60, 24, 1, 0), at(32, 46, 1, 1), at(4, 24, 0, 1)}, {0, 1, 2, 0, 2, 3}},  // diamond
        {{at(31.7f, 3.2f, 0, 0), at(58.1f, 20.9f, 1, 0), at(38.4f, 45.3f, 1, 1), at(12, 27.6f, 0, 1)},
         {0, 1, 2, 2, 3, 0}},  // turned, the second triangle's corners in another order
        {{at(8, 10, 1, 0), at(44, 4, 0, 0), at(58, 36, 0, 1), at(22, 42, 1, 1)}, {2, 1, 0, 3, 2, 0}},  // mirrored
        {{at(-10, -6, 0, 0), at(40, -6, 1, 0), at(70, 30, 1, 1), at(20, 30, 0, 1)},
         {0, 1, 2, 0, 2, 3}},  // slanted, cut
    };
    for (size_t k = 0; k < std::size(cases); ++k)
        for (const SoftImage* picture : {static_cast<const SoftImage*>(nullptr), &im}) {
            SoftRaster quad(64, 48, 2), halves(64, 48, 2);
            for (SoftRaster* r : {&quad, &halves}) r->Clear(0.1f, 0.2f, 0.3f);
            const Case& c = cases[k];
            quad.Triangles(picture, c.q, 4, c.idx, 6);
            for (int t = 0; t < 2; ++t) {
                const SoftVertex tri[3] = {c.q[c.idx[t * 3]], c.q[c.idx[t * 3 + 1]], c.q[c.idx[t * 3 + 2]]};
                halves.Triangles(picture, tri, 3, nullptr, 0);
            }
            quad.Flush(), halves.Flush();
            int drawn = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint32_t a = At(quad, x, y), b = At(halves, x, y);
                    drawn += a != At(quad, 63, 47);
                    if (!picture) {
                        ASSERT_EQ(a, b) << "case " << k << " at " << x << "," << y;
                        continue;
                    }
                    for (int ch = 0; ch < 24; ch += 8)
                        ASSERT_NEAR(static_cast<int>((a >> ch) & 0xff), static_cast<int>((b >> ch) & 0xff), 2)
                            << "case " << k << " at " << x << "," << y;
                }
            EXPECT_GT(drawn, 500) << "case " << k;
        }
}
