/*
 * Checks how the world pass turns cameras, sprites, lines and text into draw calls, without a
 * window. Objects are built in a scene, WorldRenderer::Draw runs against a recording renderer, and
 * the recorded geometry and texts are compared with hand-worked layout positions. The layout is
 * 750 by 1560 with its centre at (375, 780); at the default view one world unit is 100 layout
 * units and y runs downwards. The recorder keeps adding to its lists, so a test clears them before
 * the draw it wants to inspect.
 */
#include <gtest/gtest.h>

#include "Engine/Assets/SkeletonData.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MaterialEffect.h"
#include "Engine/Render/RecordingRenderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldRenderer.h"
#include "Engine/Render/WorldText.h"
#include "support/EngineFixture.h"
#include "support/ScopedEngineSettings.h"

using namespace Engine;
using TestSupport::RecordingRenderer;

namespace {
// Gives each test one camera, a recorder and a set of configured sorting layers. The camera stays
// where it was created unless a test moves it, so world (1, 0) lands at layout (475, 780).
class RenderWorldPassTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* camObj = GameObject::CreateIn(scene, "GameCamera");
        camera = camObj->AddComponent<Camera>();
    }
    // The texture is named after the object, which lets a test read the draw order back as names.
    // With a parent the object is created under it; without one it becomes a root of the scene.
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, const std::string& layer = "Default", int order = 0,
                              GameObject* parent = nullptr) {
        GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::CreateIn(scene, name);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetTexture(name + ".png");
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    }
    // Clears the recorder, draws once and lists the textures in draw order. Overlay and grey draws
    // are left out of the list but stay in rec.geometry, so tests also call this just to draw and
    // then look at the quads.
    std::vector<std::string> DrawnOrder() {
        rec.geometry.clear();
        WorldRenderer::Draw(rec);
        std::vector<std::string> out;
        for (auto& g : rec.geometry)
            if (g.variant == TextureVariant::Normal) out.push_back(rec.PathOf(g.texture));
        return out;
    }
    Camera* camera = nullptr;
    RecordingRenderer rec;
    // Held as a member so the layers are in force for the whole test; a test that needs other
    // settings puts its own scoped object on top.
    TestSupport::ScopedEngineSettings settings{TestSupport::LayeredWorld()};
};
}  // namespace

TEST_F(RenderWorldPassTest, CameraMapsWorldToLayoutAtOneHundredUnitsPerMetre) {
    camera->transform()->SetPosition({1, 2, -10});
    // The point is 1.5 right of the camera and 1 below it: x = 150 + 375 = 525 and y = 780 + 100 =
    // 880. World y is negated because layout y grows downwards.
    Vector2 s = camera->WorldToScreen({2.5f, 1, 0});
    EXPECT_FLOAT_EQ(s.x, (2.5f - 1) * 100 + 375);
    EXPECT_FLOAT_EQ(s.y, 780 - (1 - 2) * 100);
    Vector3 back = camera->ScreenToWorld(s);
    EXPECT_NEAR(back.x, 2.5f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);

    // The size is half the view's height, so the scale is 780 / 8.125 = 96 layout units per world
    // unit.
    camera->orthographicSize = 8.125f;  // a 1080 x 2340 screen's view, seen on the layout
    EXPECT_NEAR(camera->PixelsPerUnit(), 96.0f, 1e-4f);

    // A shake offsets the viewport by a fraction of the screen.
    camera->orthographicSize = 7.8f;
    // The point sits at the camera's position, so what remains is the shake: 0.02 * 750 = 15 to
    // the right and, with y flipped, 0.01 * 1560 = 15.6 downwards.
    camera->rect = {0.02f, -0.01f, 1, 1};
    Vector2 shaken = camera->WorldToScreen({1, 2, 0});
    EXPECT_NEAR(shaken.x, 375 + 15, 1e-3f);
    EXPECT_NEAR(shaken.y, 780 + 15.6f, 1e-3f);
}

TEST_F(RenderWorldPassTest, MainCameraIsTheFirstEnabledOne) {
    camera->SetEnabled(false);
    Camera* second = GameObject::CreateIn(scene, "Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), second);
    // An inactive object rules its camera out just as a disabled component does. Once both are out
    // main() is null, so callers must expect that.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderWorldPassTest, SortingLayersThenOrdersThenHierarchy) {
    EXPECT_LT(SortingLayerRank("Default"), SortingLayerRank("SomethingElse"));
    EXPECT_LT(SortingLayerRank("SomethingElse"), SortingLayerRank("Background"));
    const char* order[] = {"Background", "Ground", "Unit", "Effect", "Room", "UI"};
    for (int i = 1; i < 6; ++i) EXPECT_LT(SortingLayerRank(order[i - 1]), SortingLayerRank(order[i]));

    // The layer outranks the order: "effect" at -100 still comes after "unit_low" at 1000. The
    // three Room sprites tie on order 3 and fall back to the hierarchy, where a parent comes
    // before its child and the child before the next root.
    AddSprite("effect", {}, "Effect", -100);
    AddSprite("unit_low", {0, -1, 0}, "Unit", 1000);  // lower on screen: drawn in front
    AddSprite("unit_high", {0, 1, 0}, "Unit", -1000);
    AddSprite("bg", {}, "Background", 50);
    SpriteRenderer* a = AddSprite("same_a", {}, "Room", 3);
    AddSprite("same_a_child", {}, "Room", 3, a->gameObject());
    AddSprite("same_b", {}, "Room", 3);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"bg.png", "unit_high.png", "unit_low.png", "effect.png",
                                                      "same_a.png", "same_a_child.png", "same_b.png"}));
}

TEST_F(RenderWorldPassTest, WithNoLayersConfiguredOnlyDefaultDrawsFirst) {
    // Replaces the fixture's layers for this test. Unit and Room then share one rank behind
    // Default, so "default" draws first despite its order of 50.
    TestSupport::ScopedEngineSettings none{Engine::EngineSettings{}};
    EXPECT_EQ(SortingLayerRank(""), SortingLayerRank("Default"));
    EXPECT_LT(SortingLayerRank("Default"), SortingLayerRank("Unit"));
    EXPECT_EQ(SortingLayerRank("Unit"), SortingLayerRank("Room"));
    // Within one rank, the order and then the hierarchy decide.
    AddSprite("room", {}, "Room", 1);
    AddSprite("unit", {}, "Unit", 2);
    AddSprite("default", {}, "Default", 50);
    EXPECT_EQ(DrawnOrder(), (std::vector<std::string>{"default.png", "room.png", "unit.png"}));
}

TEST_F(RenderWorldPassTest, InactiveDisabledAndSpritelessRenderersDrawNothing) {
    AddSprite("shown", {});
    AddSprite("disabled", {})->SetEnabled(false);
    AddSprite("inactive", {})->gameObject()->SetActive(false);
    SpriteRenderer* parent = AddSprite("hidden_parent", {});
    parent->gameObject()->SetActive(false);
    // This sprite is active itself; its parent's inactive state is what hides it.
    AddSprite("under_hidden", {}, "Default", 0, parent->gameObject());
    AddSprite("none", {})->SetSprite(std::nullopt);
    // Its centre maps to x = 50 * 100 + 375 = 5375, far beyond the 750-wide layout.
    AddSprite("far_away", {50, 0, 0});  // culled off screen
    EXPECT_EQ(DrawnOrder(), std::vector<std::string>{"shown.png"});
    // With no enabled camera there is nothing to map through, so even "shown" is skipped.
    camera->SetEnabled(false);
    EXPECT_TRUE(DrawnOrder().empty());
}

TEST_F(RenderWorldPassTest, SpriteQuadFollowsTransformPivotSizeAndFlip) {
    SpriteRenderer* s = AddSprite("unit", {1, 0, 0});
    Sprite sp;
    sp.texturePath = "atlas.png";
    // The rectangle is in texture pixels and 100 of them make one world unit. The expected uv
    // values divide by 64, the size of the recorder's texture: the left edge is 16/64 and the
    // right edge (16 + 32)/64.
    sp.rect = {16, 0, 32, 16};  // 0.32 x 0.16 world units
    sp.pivot = {0.5f, 0};       // feet
    s->SetSprite(sp);
    DrawnOrder();
    ASSERT_EQ(rec.geometry.size(), 1u);
    const auto& v = rec.geometry[0].vertices;
    // top-left, top-right, bottom-right, bottom-left; the pivot stands on the object's position.
    EXPECT_NEAR(v[0].position.x, 475 - 16, 1e-3f);
    EXPECT_NEAR(v[0].position.y, 780 - 16, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 475 + 16, 1e-3f);
    EXPECT_NEAR(v[2].position.y, 780, 1e-3f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 16.0f / 64);
    EXPECT_FLOAT_EQ(v[1].uv.x, 48.0f / 64);
    EXPECT_FLOAT_EQ(v[2].uv.y, 16.0f / 64);

    // Flipping swaps the uv values and leaves the corners where they are, so the top-left corner
    // now takes the right edge's 48/64.
    s->flipX = true;
    // An explicit size replaces the 0.32 x 0.16 taken from the sprite. With the pivot at the feet
    // the quad spans x -0.5 to 0.5 and y 0 to 1 before it is rotated.
    s->size = {1, 1};
    s->transform()->SetLocalEulerAngles({0, 0, 90});
    DrawnOrder();
    const auto& f = rec.geometry[0].vertices;
    EXPECT_FLOAT_EQ(f[0].uv.x, 48.0f / 64);  // mirrored
    // Rotated a quarter turn counter-clockwise: the top-left corner (-0.5, 1) goes to (-1, -0.5).
    EXPECT_NEAR(f[0].position.x, 475 - 100, 1e-2f);
    EXPECT_NEAR(f[0].position.y, 780 + 50, 1e-2f);
}

TEST_F(RenderWorldPassTest, MaterialEffectsBecomeTintsGreyAndOverlays) {
    MaterialEffect fill;
    // The overlay takes its colour from _FillColor but its alpha from _FillPhase: 0.7, not the
    // colour's own 0.5.
    fill.SetColor("_FillColor", {1, 0.57f, 0, 0.5f});
    fill.SetFloat("_FillPhase", 0.7f);
    Color o = fill.Overlay();
    EXPECT_FLOAT_EQ(o.a, 0.7f);
    EXPECT_FLOAT_EQ(o.g, 0.57f);

    MaterialEffect hit("Custom/HitToWhite");
    EXPECT_EQ(hit.Overlay().a, 0);
    // The flag switches the white overlay on; until it is set the overlay's alpha is 0.
    hit.SetInt("_BeAttack", 1);
    EXPECT_EQ(hit.Overlay(), Color::white());

    Material gray{"UIGray", "UI/Gray", {{"saturation", 0.0f}}};
    EXPECT_TRUE(MaterialEffect::FromMaterial(gray).IsGray());
    EXPECT_FALSE(MaterialEffect().IsGray());
    EXPECT_EQ(MaterialEffect().Overlay().a, 0);

    SpriteRenderer* s = AddSprite("base", {});
    s->color = {1, 1, 1, 0.5f};
    s->material = hit;
    // The renderer's colour and the material's _Color multiply, giving alpha 0.5 * 0.5 = 0.25. The
    // overlay is a second draw of the same texture as a silhouette; it keeps its white but takes
    // on the same 0.25, so it fades with the sprite.
    s->material.SetColor("_Color", {1, 0, 0, 0.5f});
    DrawnOrder();
    ASSERT_EQ(rec.geometry.size(), 2u);
    EXPECT_EQ(rec.geometry[0].variant, TextureVariant::Normal);
    EXPECT_EQ(rec.geometry[0].vertices[0].color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(rec.geometry[1].variant, TextureVariant::Silhouette);
    EXPECT_EQ(rec.geometry[1].vertices[0].color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(rec.geometry[1].texture, rec.geometry[0].texture);

    // The new material has no hit flag, so the overlay draw goes away and the single quad left
    // uses the grey variant.
    s->material = MaterialEffect("UI/Gray");
    DrawnOrder();
    ASSERT_EQ(rec.geometry.size(), 1u);
    EXPECT_EQ(rec.geometry[0].variant, TextureVariant::Gray);
}

TEST_F(RenderWorldPassTest, LinesAndImmediateLinesAreBandsOfTheirWidth) {
    GameObject* o = GameObject::CreateIn(scene, "line");
    auto* l = o->AddComponent<LineRenderer>();
    l->SetPositionCount(3);
    l->SetPosition(0, {0, 0, 0});
    l->SetPosition(1, {1, 0, 0});
    l->SetPosition(2, {1, 1, 0});
    // The index is past the count of 3. Setting it must not grow the line, or a third segment
    // would show up below.
    l->SetPosition(7, {9, 9, 9});  // ignored
    l->startWidth = l->endWidth = 0.1f;
    l->startColor = {0, 0, 1, 1};
    l->endColor = {1, 0, 0, 1};
    // The width here is 4 layout units, while a LineRenderer's width is in world units: 0.1
    // becomes a band 10 units thick.
    WorldRenderer::DrawLine({0, 0, 0}, {0, 2, 0}, Color::white(), 4);
    rec.geometry.clear();
    WorldRenderer::Draw(rec);
    ASSERT_EQ(rec.geometry.size(), 3u);  // two segments and the immediate line
    const auto& seg = rec.geometry[0].vertices;
    EXPECT_EQ(rec.geometry[0].texture, nullptr);
    EXPECT_NEAR(std::fabs(seg[0].position.y - seg[3].position.y), 10, 1e-3f);
    EXPECT_EQ(seg[0].color, (Color{0, 0, 1, 1}));
    EXPECT_NEAR(rec.geometry[1].vertices[1].color.r, 1, 1e-5f);  // the end takes the end colour
    EXPECT_NEAR(std::fabs(rec.geometry[2].vertices[0].position.x - rec.geometry[2].vertices[3].position.x), 4, 1e-3f);
    // Immediate lines last one frame.
    rec.geometry.clear();
    // Nothing is queued again before this draw, so just the two LineRenderer segments remain.
    WorldRenderer::Draw(rec);
    EXPECT_EQ(rec.geometry.size(), 2u);
}

TEST_F(RenderWorldPassTest, TheInstalledPassDrawsEachFrame) {
    AddSprite("shown", {});
    Loop::Instance().SetRenderer(&rec);
    WorldRenderer::Install();
    Frame();
    EXPECT_EQ(rec.geometry.size(), 1u);
    // The loop holds a plain pointer to rec, which dies with the fixture, so it has to be cleared
    // before the test ends.
    Loop::Instance().SetRenderer(nullptr);
}

TEST_F(RenderWorldPassTest, WorldTextIsCentredOnItsObjectAndSortedWithSprites) {
    AddSprite("bar", {0, 1, 0}, "Room", 5);
    GameObject* o = GameObject::CreateIn(scene, "health");
    o->transform()->SetPosition({1, 1, 0});
    o->transform()->SetLocalScale({-1, 1, 1});  // an enemy's mirrored label still reads forwards
    auto* t = o->AddComponent<WorldText>();
    t->SetText("1.5K");
    // Font size and outline are world lengths: 0.2 * 100 = 20 and 0.02 * 100 = 2 layout units.
    // Four letters of 10 make the text 40 wide, so it starts 20 left of the object's x of 475.
    t->fontSize = 0.2f;  // 20 layout units: 10 a letter in the recording font
    t->outlineWidth = 0.02f;
    t->sortingLayerName = "Room";
    t->sortingOrder = 4;
    rec.geometry.clear();
    WorldRenderer::Draw(rec);
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_EQ(rec.texts[0].text, "1.5K");
    EXPECT_FLOAT_EQ(rec.texts[0].style.size, 20);
    EXPECT_FLOAT_EQ(rec.texts[0].style.outline, 2);
    EXPECT_FLOAT_EQ(rec.texts[0].position.x, 475 - 20);
    EXPECT_FLOAT_EQ(rec.texts[0].position.y, 680 - 12.5f);
    // The count covers both kinds of draw: one sprite and one text.
    EXPECT_EQ(WorldRenderer::LastDrawCount(), 2);
}
