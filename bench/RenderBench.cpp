// Cost of one battle-like frame in the software offscreen back-end at 750 x 1560: a full-screen
// background, 300 world quads the size of skeleton parts, projectiles and effects (32 to 112 px,
// a third turned by their bones, half flipped, some flashing, all moving a little every frame as
// in a battle) sorted through the world pass, and a HUD of 40 images and 20 outlined labels. Goal: at most 8 ms of CPU
// a frame, summed over the rasteriser's threads (release build): the CPU column is the whole process's.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldRenderer.h"
#include "Engine/Renderer.h"
#include "Engine/World.h"

namespace {
namespace fs = std::filesystem;
using namespace Engine;

// A 512 x 512 atlas of 16 shaded discs of 128 px, and a full-screen backdrop.
void WriteImages(const fs::path& dir) {
    fs::create_directories(dir);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            Uint8* p = static_cast<Uint8*>(a->pixels) + y * a->pitch + x * 4;
            float dx = (x % 128) - 63.5f, dy = (y % 128) - 63.5f, d = std::sqrt(dx * dx + dy * dy);
            int cell = (y / 128) * 4 + x / 128;
            p[0] = static_cast<Uint8>(80 + cell * 10);
            p[1] = static_cast<Uint8>(200 - cell * 8);
            p[2] = static_cast<Uint8>(120 + (x & 63));
            p[3] = static_cast<Uint8>(std::clamp(62.0f - d, 0.0f, 1.0f) * 255);
        }
    IMG_SavePNG(a, (dir / "atlas.png").c_str());
    SDL_FreeSurface(a);
    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, 750, 1560, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 1560; ++y)
        for (int x = 0; x < 750; ++x) {
            Uint8* p = static_cast<Uint8*>(bg->pixels) + y * bg->pitch + x * 4;
            p[0] = static_cast<Uint8>(90 + y / 20);
            p[1] = static_cast<Uint8>(140 + y / 30);
            p[2] = static_cast<Uint8>(220 - y / 10);
            p[3] = 255;
        }
    IMG_SavePNG(bg, (dir / "bg.png").c_str());
    SDL_FreeSurface(bg);
}

void BM_BattleFrameSoftware(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "quillo_render_bench";
    WriteImages(dir);
    auto renderer = CreateSdlRenderer(false, "");
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    World& world = World::Instance();
    Scene* scene = world.CreateScene("Bench");
    GameObject::CreateIn(scene, "GameCamera")->AddComponent<Camera>();
    GameObject* bgObj = GameObject::CreateIn(scene, "bg");
    auto* bg = bgObj->AddComponent<SpriteRenderer>();
    bg->SetTexture((dir / "bg.png").string());
    bg->sortingLayerName = "Background";

    // 300 quads over the lane at their own pixel size, a third rotated, some flashing.
    std::string atlas = (dir / "atlas.png").string();
    std::vector<std::pair<GameObject*, Vector3>> units;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::CreateIn(scene, "unit");
        float x = -3.2f + static_cast<float>((i * 37) % 640) / 100.0f;
        float y = -3.0f + static_cast<float>((i * 53) % 500) / 100.0f;
        o->transform()->SetPosition({x, y, 0});
        units.push_back({o, {x, y, 0}});
        if (i % 3 == 0) o->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
        auto* s = o->AddComponent<SpriteRenderer>();
        Sprite sp;
        sp.texturePath = atlas;
        float side = 32.0f + static_cast<float>((i * 16) % 96);
        sp.rect = {static_cast<float>((i % 4) * 128), static_cast<float>(((i / 4) % 4) * 128), side,
                   side + 16 > 128 ? 128 : side + 16};
        s->SetSprite(sp);
        s->flipX = i % 2 == 0;
        s->sortingLayerName = i % 10 == 0 ? "Effect" : "Unit";
        s->sortingOrder = -static_cast<int>(y * 1000);
        if (i % 25 == 0) {
            s->material.SetColor("_FillColor", Color::white());
            s->material.SetFloat("_FillPhase", 0.7f);
        }
    }
    Texture* atlasTex = renderer->LoadTexture(atlas);
    TextStyle label;
    label.size = 28;
    label.bold = true;
    label.outline = 2;
    label.outlineColor = {0.1f, 0.1f, 0.1f, 1};
    const char* words[] = {"12.5K", "Nível 3", "+250", "x1.5", "Pausa", "Onda 4/10", "1.2M", "Comida"};

    int frame = 0;
    auto drawFrame = [&] {
        // Every unit walks 1.3 px a frame, back and forth over 40 frames.
        float step = static_cast<float>(frame < 20 ? frame : 40 - frame) * 0.013f;
        frame = (frame + 1) % 40;
        for (auto& [o, at] : units) o->transform()->SetPosition({at.x + step, at.y, at.z});
        renderer->BeginFrame({0.1f, 0.1f, 0.15f, 1});
        WorldRenderer::Draw(*renderer);
        // HUD: 40 images (bars, buttons, icons) and 20 labels.
        for (int i = 0; i < 40; ++i) {
            float x = 20.0f + (i % 8) * 90.0f, y = i < 24 ? 30.0f + (i / 8) * 70.0f : 1330.0f + ((i - 24) / 8) * 100.0f;
            renderer->DrawTexture(atlasTex, {static_cast<float>((i % 4) * 128), 0, 128, 128}, {x, y, 80, 80},
                                  Color::white());
        }
        for (int i = 0; i < 20; ++i) {
            float x = 20.0f + (i % 5) * 140.0f,
                  y = i < 10 ? 260.0f + (i / 5) * 40.0f : 1250.0f + ((i - 10) / 5) * 40.0f;
            renderer->DrawTextStyled(words[i % 8], {x, y}, label);
        }
        renderer->EndFrame();
    };
    // The rasteriser settles how many threads take bands over the first frames: measure after.
    for (int i = 0; i < 400; ++i) drawFrame();
    for (auto _ : state) drawFrame();
    state.counters["drawn"] = WorldRenderer::LastDrawCount();
    world.Clear();
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

}  // namespace
