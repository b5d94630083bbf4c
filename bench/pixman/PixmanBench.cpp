// The project's rasteriser beside pixman on the busy frame's unturned part: an opaque backdrop and
// 200 bilinear sprites of 32-112 px at fractional positions, half of them mirrored, one thread each.
// Built only where pixman is installed; the game does not use it.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/Render/SoftRaster.h"

namespace {

constexpr int kW = 750, kH = 1560, kAtlas = 512, kSprites = 200;

struct Scene {
    std::vector<uint32_t> backdrop, atlas;
    struct Sprite {
        float x, y;
        int sx, sy, w, h;
        bool flip;
    };
    std::vector<Sprite> sprites;
    Scene() : backdrop(static_cast<size_t>(kW) * kH), atlas(static_cast<size_t>(kAtlas) * kAtlas) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                backdrop[static_cast<size_t>(y) * kW + x] = 0xff000000u | ((x * 3) & 0xff) | (((y * 5) & 0xff) << 8);
        // Round blobs on transparent cells, premultiplied, as unit art is.
        for (int y = 0; y < kAtlas; ++y)
            for (int x = 0; x < kAtlas; ++x) {
                int cx = x % 128 - 64, cy = y % 128 - 64;
                int d2 = cx * cx + cy * cy;
                uint32_t a = d2 < 2500 ? 255u : (d2 < 3600 ? 128u : 0u);
                uint32_t r = a * ((x * 7) & 0xff) / 255, g = a * ((y * 3) & 0xff) / 255, b = a / 2;
                atlas[static_cast<size_t>(y) * kAtlas + x] = r | (g << 8) | (b << 16) | (a << 24);
            }
        for (int i = 0; i < kSprites; ++i) {
            int side = 32 + (i * 16) % 96;
            sprites.push_back({static_cast<float>((i * 37) % (kW - 120)) + 0.3f,
                               static_cast<float>((i * 53) % (kH - 140)) + 0.6f, (i % 4) * 128, ((i / 4) % 4) * 128,
                               side, side + 16 > 128 ? 128 : side + 16, i % 2 == 0});
        }
    }
};

const Scene& TheScene() {
    static const Scene s;
    return s;
}

void BM_UnturnedFrameSoftRaster(benchmark::State& state) {
    const Scene& s = TheScene();
    Engine::SoftRaster raster(kW, kH, 1);
    // Serial 0: no band keeps its pixels, every frame is drawn whole.
    Engine::SoftImage bg{kW, kH, s.backdrop.data(), true, 0}, atlas{kAtlas, kAtlas, s.atlas.data(), false, 0};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    // Argument 1: sprites at whole pixels (one texel a pixel, no mixing).
    const bool whole = state.range(0) == 1;
    for (auto _ : state) {
        raster.Clear(0, 0, 0);
        Engine::SoftVertex b[4] = {{0, 0, 0, 0}, {kW, 0, 1, 0}, {kW, kH, 1, 1}, {0, kH, 0, 1}};
        raster.Triangles(&bg, b, 4, quad, 6);
        for (const auto& sp : s.sprites) {
            float u0 = static_cast<float>(sp.sx) / kAtlas, u1 = static_cast<float>(sp.sx + sp.w) / kAtlas;
            float v0 = static_cast<float>(sp.sy) / kAtlas, v1 = static_cast<float>(sp.sy + sp.h) / kAtlas;
            if (sp.flip) std::swap(u0, u1);
            float x0 = whole ? std::floor(sp.x) : sp.x, y0 = whole ? std::floor(sp.y) : sp.y;
            float x1 = x0 + static_cast<float>(sp.w), y1 = y0 + static_cast<float>(sp.h);
            Engine::SoftVertex v[4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
            raster.Triangles(&atlas, v, 4, quad, 6);
        }
        raster.Flush();
        benchmark::DoNotOptimize(raster.Pixels()[kW * 700 + 300]);
    }
}
BENCHMARK(BM_UnturnedFrameSoftRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_UnturnedFramePixman(benchmark::State& state) {
    const Scene& s = TheScene();
    std::vector<uint32_t> frame(static_cast<size_t>(kW) * kH);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, kH, frame.data(), kW * 4);
    pixman_image_t* bg =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, kH, const_cast<uint32_t*>(s.backdrop.data()), kW * 4);
    pixman_image_t* atlas =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kAtlas, kAtlas, const_cast<uint32_t*>(s.atlas.data()), kAtlas * 4);
    // Argument 1: nearest texels at whole pixels, pixman's quickest case (not what the frame shows).
    const bool nearest = state.range(0) == 1;
    pixman_image_set_filter(atlas, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        pixman_image_set_transform(atlas, nullptr);
        pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        for (const auto& sp : s.sprites) {
            // Destination pixel (dx, dy) samples atlas texel (sx + (dx - x) mirrored or not).
            int dx = static_cast<int>(sp.x), dy = static_cast<int>(sp.y);
            double fx = nearest ? 0 : sp.x - dx, fy = nearest ? 0 : sp.y - dy;
            pixman_transform_t t;
            if (sp.flip)
                pixman_transform_init_scale(&t, pixman_int_to_fixed(-1), pixman_int_to_fixed(1));
            else
                pixman_transform_init_identity(&t);
            t.matrix[0][2] = pixman_double_to_fixed(sp.flip ? sp.sx + sp.w + fx : sp.sx - fx);
            t.matrix[1][2] = pixman_double_to_fixed(sp.sy - fy);
            pixman_image_set_transform(atlas, &t);
            pixman_image_composite32(PIXMAN_OP_OVER, atlas, nullptr, dst, 0, 0, 0, 0, dx, dy, sp.w + 1, sp.h + 1);
        }
        benchmark::DoNotOptimize(frame[kW * 700 + 300]);
    }
    pixman_image_unref(atlas);
    pixman_image_unref(bg);
    pixman_image_unref(dst);
}
BENCHMARK(BM_UnturnedFramePixman)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
