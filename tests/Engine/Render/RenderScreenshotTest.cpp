// Draws scenes through the SDL offscreen back-end into PNG files under the build directory
// (build/dev/screenshots) and checks what a person would: the frame is not blank, and things
// land where they were placed, in their colours.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/RichText.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldRenderer.h"
#include "Engine/Renderer.h"
#include "Engine/Skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"
#include "support/ScopedEngineSettings.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
fs::path ShotDir() {
    fs::path d = fs::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(d);
    return d;
}

struct Rgba {
    int r, g, b, a;
};

class Image {
public:
    explicit Image(const fs::path& p) {
        SDL_Surface* s = IMG_Load(p.c_str());
        if (s) surf_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (s) SDL_FreeSurface(s);
    }
    ~Image() {
        if (surf_) SDL_FreeSurface(surf_);
    }
    bool ok() const { return surf_ != nullptr; }
    int w() const { return surf_->w; }
    int h() const { return surf_->h; }
    Rgba At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surf_->pixels) + y * surf_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Topmost row in a box with a pixel far from the background colour.
    int InkTop(int x0, int y0, int x1, int y1, Rgba bg) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba c = At(x, y);
                if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 150) return y;
            }
        return -1;
    }
    int CountNear(int x0, int y0, int x1, int y1, Rgba want, int tol) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba c = At(x, y);
                if (std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol)
                    ++n;
            }
        return n;
    }

private:
    SDL_Surface* surf_ = nullptr;
};

// A shaded ball with a dark rim on a transparent square: enough shape to see flips and overlays.
void WriteBall(const fs::path& p, Uint8 r, Uint8 g, Uint8 b) {
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Uint8* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f, d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(n / 2.0f - 1 - d, 0.0f, 1.0f);
            float shade = d > n / 2.0f - 5 ? 0.35f : 1.0f - 0.3f * (dx + dy) / n;
            px[0] = static_cast<Uint8>(std::min(255.0f, r * shade));
            px[1] = static_cast<Uint8>(std::min(255.0f, g * shade));
            px[2] = static_cast<Uint8>(std::min(255.0f, b * shade));
            px[3] = static_cast<Uint8>(a * 255);
        }
    // A white notch on the right edge, to tell a flipped picture from the plain one.
    for (int y = 28; y < 36; ++y)
        for (int x = 50; x < 58; ++x) {
            Uint8* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = px[1] = px[2] = 255;
        }
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
}

class RenderScreenshotTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = CreateSdlRenderer(false, "");
        ASSERT_NE(renderer, nullptr);
        dir = ShotDir();
        // Fixtures of one's own: the tests run side by side and must not read a half-written picture.
        fixtures = dir / "fixtures" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(fixtures);
        WriteBall(fixtures / "fixture_red.png", 220, 40, 40);
        WriteBall(fixtures / "fixture_green.png", 40, 200, 60);
        GameObject::CreateIn(scene, "GameCamera")->AddComponent<Camera>();
    }
    SpriteRenderer* Ball(const char* file, Vector3 at, float size = 1.0f) {
        GameObject* o = GameObject::CreateIn(scene, file);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetTexture((fixtures / file).string());
        s->size = {size, size};
        s->sortingLayerName = "Unit";
        return s;
    }
    std::unique_ptr<IRenderer> renderer;
    fs::path dir;
    fs::path fixtures;
    TestSupport::ScopedEngineSettings settings{TestSupport::LayeredWorld()};
};
}  // namespace

TEST_F(RenderScreenshotTest, WorldSpritesEffectsAndLinesLandWherePlaced) {
    Ball("fixture_red.png", {-2, 4, 0});               // plain at (175, 380)
    Ball("fixture_red.png", {0, 4, 0})->flipX = true;  // notch on the left
    auto* fill = Ball("fixture_red.png", {2, 4, 0});   // unit flash
    fill->material.SetColor("_FillColor", Color::white());
    fill->material.SetFloat("_FillPhase", 0.7f);
    auto* hit = Ball("fixture_green.png", {-2, 2, 0});  // base hit flash
    hit->material = MaterialEffect("Custom/HitToWhite");
    hit->material.SetInt("_BeAttack", 1);
    Ball("fixture_green.png", {0, 2, 0})->material = MaterialEffect("UI/Gray");
    auto* faded = Ball("fixture_green.png", {2, 2, 0});
    faded->material.SetColor("_Color", {1, 1, 1, 0.3f});
    Ball("fixture_green.png", {0, 0, 0}, 2.5f)->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* line = GameObject::CreateIn(scene, "line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -2, 0}, {0, -3, 0}, {3, -2, 0}});
    line->startColor = {0, 0, 1, 1};
    line->endColor = {1, 0, 0, 1};
    line->startWidth = line->endWidth = 0.2f;

    renderer->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    WorldRenderer::Draw(*renderer);
    renderer->EndFrame();
    fs::path file = dir / "render_world.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));

    Image img(file);
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img.w(), 750);
    ASSERT_EQ(img.h(), 1560);
    Rgba bg = img.At(5, 5);
    EXPECT_NEAR(bg.r, 26, 2);
    EXPECT_NEAR(bg.b, 51, 2);
    Rgba plain = img.At(175, 380);
    EXPECT_GT(plain.r, 180);
    EXPECT_LT(plain.g, 80);
    // The notch: right side plain, left side flipped.
    EXPECT_GT(img.At(175 + 34, 380).g, 230);
    EXPECT_LT(img.At(175 - 34, 380).g, 120);
    EXPECT_GT(img.At(375 - 34, 380).g, 230);
    // Flash: 70 % white over red.
    Rgba flash = img.At(575, 380);
    EXPECT_GT(flash.g, 170);
    EXPECT_GT(flash.r, 230);
    EXPECT_LT(img.At(575 + 60, 380).g, 40);  // outside the ball the background stays
    // Hit to white: all white inside its shape.
    Rgba white = img.At(175, 580);
    EXPECT_GT(white.r, 245);
    EXPECT_GT(white.g, 245);
    Rgba gray = img.At(375, 580);
    EXPECT_NEAR(gray.r, gray.g, 3);
    EXPECT_NEAR(gray.g, gray.b, 3);
    EXPECT_GT(gray.g, 90);
    Rgba faint = img.At(575, 580);
    EXPECT_LT(faint.g, 120);  // 30 % green over the dark background
    EXPECT_GT(faint.g, bg.g + 20);
    // Rotated big ball: its centre green, the corner of its unrotated square still background.
    EXPECT_GT(img.At(375, 780).g, 150);
    EXPECT_LT(img.At(375 + 120, 780 - 120).g, 40);
    // The line's ends take their colours.
    Rgba lineStart = img.At(80, 980);
    EXPECT_GT(lineStart.b, 150);
    Rgba lineEnd = img.At(670, 980);
    EXPECT_GT(lineEnd.r, 150);
}

TEST_F(RenderScreenshotTest, TextWithAccentsOutlineBoldAndRichRuns) {
    renderer->BeginFrame({0.95f, 0.93f, 0.85f, 1});
    TextStyle plain;
    plain.size = 48;
    plain.color = {0.1f, 0.1f, 0.1f, 1};
    renderer->DrawTextStyled("Ola aa", {40, 100}, plain);
    renderer->DrawTextStyled("Olá aá", {300, 100}, plain);
    TextStyle outlined;
    outlined.size = 64;
    outlined.bold = true;
    outlined.color = {1, 0.85f, 0.2f, 1};
    outlined.outline = 4;
    outlined.outlineColor = {0.2f, 0.1f, 0, 1};
    renderer->DrawTextStyled("Vitória! +1.250", {40, 220}, outlined);
    TextStyle small;
    small.size = 30;
    small.color = {0.15f, 0.2f, 0.35f, 1};
    renderer->DrawTextStyled("Configurações · Ação · Pão · Você · Último\nsegunda linha ç ã õ é í ú", {40, 360}, small);
    RichLayoutOptions o;
    o.box = {40, 500, 670, 400};
    o.align = TextAlign::Center;
    TextStyle body = small;
    body.size = 36;
    RichLayout l =
        LayoutRichText(*renderer,
                       "Dano +5%<color=#32ff00>(+2%)</color> e <b>vida</b> <size=54>maior</size>, "
                       "leia os <link=https://example.invalid/terms><color=#2060ff>termos de uso</color></link> "
                       "antes de começar a próxima batalha.",
                       body, o);
    DrawRichText(*renderer, l);
    for (auto& a : l.links)
        renderer->FillRect({a.rect.x, a.rect.y + a.rect.height - 3, a.rect.width, 2}, {0.13f, 0.38f, 1, 1});
    renderer->EndFrame();
    fs::path file = dir / "render_text.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));

    Image img(file);
    ASSERT_TRUE(img.ok());
    Rgba bg = img.At(2, 2);
    // The accent puts ink above the plain letters' top.
    // Only the second word of each ("aa", "aá"): the accent reaches above the plain letters.
    int plainA = 40 + static_cast<int>(renderer->MeasureTextStyled("Ola ", plain).x);
    int accentA = 300 + static_cast<int>(renderer->MeasureTextStyled("Olá ", plain).x);
    int top = img.InkTop(plainA, 80, plainA + 60, 170, bg);
    int accentTop = img.InkTop(accentA, 80, accentA + 60, 170, bg);
    ASSERT_GE(top, 0);
    ASSERT_GE(accentTop, 0);
    EXPECT_LT(accentTop, top - 3);
    // Outlined bold text: both its fill and its outline colours are there.
    EXPECT_GT(img.CountNear(40, 210, 700, 320, {255, 217, 51, 255}, 30), 400);
    EXPECT_GT(img.CountNear(40, 210, 700, 320, {51, 26, 0, 255}, 30), 400);
    // The two lines of the small text, one below the other.
    EXPECT_GE(img.InkTop(40, 360, 700, 400, bg), 0);
    EXPECT_GE(img.InkTop(40, 400, 700, 440, bg), 0);
    // Rich runs: some green from the colour tag, and a wrapped layout.
    EXPECT_GT(img.CountNear(40, 500, 710, 900, {50, 255, 0, 255}, 40), 50);
    EXPECT_GE(l.lineCount, 3);
    ASSERT_FALSE(l.links.empty());
    EXPECT_GT(img.CountNear(40, 500, 710, 900, {32, 96, 255, 255}, 40), 100);
}

TEST_F(RenderScreenshotTest, ClipsNestAndTexturesCanBeMadeAndRepainted) {
    std::vector<uint8_t> px(16 * 16 * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 255, px[i + 3] = 255;  // red
    Texture* t = renderer->CreateTexture(16, 16, px.data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(renderer->TextureSize(t), (Vector2{16, 16}));

    renderer->BeginFrame(Color::black());
    renderer->PushClip({100, 100, 200, 200});
    renderer->PushClip({200, 200, 300, 300});  // intersection: 200..300
    renderer->DrawTexture(t, {}, {0, 0, 750, 750}, Color::white());
    renderer->PopClip();
    renderer->PopClip();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 0, px[i + 2] = 255;  // now blue
    ASSERT_TRUE(renderer->UpdateTexture(t, px.data()));
    renderer->DrawTexture(t, {}, {0, 800, 100, 100}, Color::white());
    renderer->PushClip({500, 500, 10, 10});
    renderer->PushClip({600, 600, 10, 10});  // no overlap: nothing drawn
    renderer->FillRect({0, 0, 750, 1560}, Color::white());
    renderer->PopClip();
    renderer->PopClip();
    renderer->EndFrame();
    fs::path file = dir / "render_clip.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    renderer->DestroyTexture(t);

    Image img(file);
    ASSERT_TRUE(img.ok());
    EXPECT_GT(img.At(250, 250).r, 200);
    EXPECT_LT(img.At(150, 150).r, 10);
    EXPECT_LT(img.At(350, 250).r, 10);
    EXPECT_GT(img.At(50, 850).b, 200);
    EXPECT_LT(img.At(505, 505).r, 10);
    EXPECT_LT(img.At(605, 605).r, 10);
}

TEST_F(RenderScreenshotTest, SkeletonSlotsAndParticlesDrawWhereTheirBonesAndEmittersAre) {
    // A body and an arm turned 90 degrees by its bone, from a two-sprite atlas.
    {
        std::ofstream atlas(fixtures / "fixture.spriteatlas");
        atlas << R"({"texture": "fixture_red.png", "sprites": {"ball": {"x": 0, "y": 0, "w": 64, "h": 64}}})";
    }
    const char* data = R"({
      "name": "fixture", "atlas": "fixture.spriteatlas", "size": [1, 2],
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1},
                {"name": "arm", "parent": "body", "x": 1, "rotation": 90}],
      "slots": [{"name": "body", "bone": "body", "attachment": "ball"},
                {"name": "arm", "bone": "arm", "attachment": "ball", "color": "40ff40ff"}],
      "skins": {"default": {"body": {"ball": {"sprite": "ball", "width": 1.2, "height": 1.2}},
                            "arm": {"ball": {"sprite": "ball", "x": 0.5, "width": 0.6, "height": 0.6}}}},
      "animations": {"idle": {"duration": 1, "loop": true}}
    })";
    std::string error;
    auto sk = SkeletonData::Parse(data, &error, fixtures.string());
    ASSERT_NE(sk, nullptr) << error;
    GameObject* unit = GameObject::CreateIn(scene, "unit");
    unit->transform()->SetPosition({-1, -1, 0});
    auto* anim = unit->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(sk);
    anim->Initialize(true);
    anim->SetAnimation(0, "idle", true);
    anim->UpdateAnimation(0.1f);
    anim->sortingLayer = "Unit";
    MaterialOverride flash;
    flash.fillColor = {1, 1, 1, 1};
    flash.fillPhase = 0.7f;

    GameObject* fx = GameObject::CreateIn(scene, "sparks");
    fx->transform()->SetPosition({1.5f, 3, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startSize = {0.6f, 0.6f};
    ps->startSpeed = {1.5f, 1.5f};
    ps->startLifetime = {2, 2};
    ps->startColorMin = ps->startColorMax = {1, 0.8f, 0.2f, 1};
    ps->Emit(12);
    ps->Simulate(0.3f);
    ASSERT_FALSE(ps->Particles().empty());

    auto shoot = [&](const char* name) {
        renderer->BeginFrame({0.1f, 0.12f, 0.2f, 1});
        WorldRenderer::Draw(*renderer);
        renderer->EndFrame();
        fs::path file = dir / name;
        EXPECT_TRUE(renderer->SaveScreenshot(file.string()));
        return file;
    };
    Image plain(shoot("render_skeleton.png"));
    anim->SetMaterialOverride(flash);
    Image flashed(shoot("render_skeleton_flash.png"));
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE(flashed.ok());

    // Body at world (-1, 0): layout (275, 780); arm bone at (0, 0) turned up, its ball 0.5 above.
    Rgba body = plain.At(275, 780);
    EXPECT_GT(body.r, 170);
    EXPECT_LT(body.g, 80);
    Rgba arm = plain.At(375, 730);
    EXPECT_LT(arm.r, 120);  // red ball tinted green by its slot
    EXPECT_GT(arm.g, 20);
    EXPECT_LT(plain.At(425, 780).r, 60);  // the arm was turned away from here
    Rgba white = flashed.At(275, 780);
    EXPECT_GT(white.g, 160);
    // Particles: warm soft discs around the emitter at layout (525, 480).
    Vector2 p0 = ps->Particles()[0].position;
    Rgba spark = plain.At(static_cast<int>(375 + p0.x * 100), static_cast<int>(780 - p0.y * 100));
    EXPECT_GT(spark.r, 120);
    EXPECT_GT(spark.r, spark.b + 60);
}

// A flash on one sprite of a large atlas draws the silhouette of that sprite's part only: the part
// must land texel for texel where the whole silhouette would, and follow the picture's new pixels.
TEST_F(RenderScreenshotTest, ASilhouetteOfPartOfALargePictureShowsThatPartsAlpha) {
    const int w = 1200, h = 1000;  // over a million texels: silhouettes are made per part
    auto alphaAt = [](int x, int y, int shift) { return static_cast<uint8_t>((x * 7 + y * 13 + shift) & 255); };
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    auto paint = [&](int shift) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = 200, p[1] = 30, p[2] = 90, p[3] = alphaAt(x, y, shift);
            }
    };
    paint(0);
    Texture* t = renderer->CreateTexture(w, h, px.data());
    ASSERT_NE(t, nullptr);
    const float sx = 600, sy = 500, pw = 100, ph = 60, dx = 100, dy = 100;
    auto draw = [&] {
        Vertex v[4] = {{{dx, dy}, Color::white(), {sx / w, sy / h}},
                       {{dx + pw, dy}, Color::white(), {(sx + pw) / w, sy / h}},
                       {{dx + pw, dy + ph}, Color::white(), {(sx + pw) / w, (sy + ph) / h}},
                       {{dx, dy + ph}, Color::white(), {sx / w, (sy + ph) / h}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        renderer->BeginFrame(Color::black());
        renderer->DrawGeometry(t, v, 4, idx, 6, TextureVariant::Silhouette, BlendMode::Blend);
        renderer->EndFrame();
        fs::path file = dir / "render_silhouette_part.png";
        EXPECT_TRUE(renderer->SaveScreenshot(file.string()));
        return Image(file);
    };
    for (int shift : {0, 100}) {
        if (shift) {
            paint(shift);
            ASSERT_TRUE(renderer->UpdateTexture(t, px.data()));
        }
        Image img = draw();
        ASSERT_TRUE(img.ok());
        int worst = 0;
        for (int y = 2; y < ph - 2; y += 3)
            for (int x = 2; x < pw - 2; x += 3) {
                int want = alphaAt(static_cast<int>(sx) + x, static_cast<int>(sy) + y, shift);
                int got = img.At(static_cast<int>(dx) + x, static_cast<int>(dy) + y).g;
                worst = std::max(worst, std::abs(got - want));
            }
        EXPECT_LE(worst, 2) << "shift " << shift;
    }
    renderer->DestroyTexture(t);
}
