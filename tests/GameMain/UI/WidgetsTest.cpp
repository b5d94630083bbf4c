// The form widgets through the real press path: the name map, hold-repeat, the pressed look,
// tap-outside close, the pointer scroll, the not-ready banner and the hollow-out masks.
#include <gtest/gtest.h>

#include "Engine/Physics/Collider2D.h"
#include "Engine/UI/UI.h"
#include "Framework/Layout/Layout.h"
#include "GameMain/Scripts/UI/UIClasses.h"
#include "GameMain/Scripts/UI/UIComponent/AdNotReadyInfo.h"
#include "GameMain/Scripts/UI/UIComponent/GuideHollowOut.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIComponent/UIWidgets.h"
#include "support/EngineFixture.h"

using namespace Quillo;
using namespace Engine;

namespace {

// Gives each test a stretched root canvas to hang its widgets on. Presses are queued as input
// events, so they have to find their target by position as a real pointer would.
class WidgetsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The layouts below name their components by string, so the types must be registered
        // before one is instantiated.
        RegisterUIClasses();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Engine::Canvas>();
    }
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 layoutCentre, Vector2 size) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1});
        rt->SetSizeDelta(size);
        // Positions are given from the top left corner with y pointing down, while the anchored
        // position has y pointing up. So {375, 780} becomes (375, -780) from the top left anchor.
        rt->SetAnchoredPosition({layoutCentre.x, -layoutCentre.y});
        return go;
    }
    void Down(Vector2 p) {
        // The move is queued ahead of the press so that the pointer is already at the spot when
        // the button goes down. Both are handled in the one frame that follows.
        Input::Queue({PointerEvent::Kind::Move, p});
        Input::Queue({PointerEvent::Kind::Down, p});
        Frame();
    }
    void Up(Vector2 p) {
        Input::Queue({PointerEvent::Kind::Up, p});
        Frame();
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, NameMapFindsTheFirstOfANameDepthFirstInactiveIncluded) {
    // Two objects share the name. Going down into the inactive branch before its sibling finds
    // "first"; a search level by level, or one that skips inactive objects, would find "second".
    const char* text = R"({"name": "Form", "components": [{"type": "UIBehavior"}], "children": [
        {"name": "a", "active": false, "children": [{"name": "title", "components": [{"type": "Text", "text": "first"}]}]},
        {"name": "title", "components": [{"type": "Text", "text": "second"}]},
        {"name": "plain"}]})";
    GameObject* form = GameFramework::Layout::Instantiate(text, canvas->transform(), "names");
    Frame();
    auto* map = form->GetComponent<UIBehavior>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->FindTextMeshProUGUI("title"), nullptr);
    EXPECT_EQ(map->FindTextMeshProUGUI("title")->text(), "first");
    // The name is known but the object has no button, so the typed lookup gives null while the
    // plain object lookup below succeeds.
    EXPECT_EQ(map->FindButton("plain"), nullptr);
    EXPECT_NE(map->FindGameObject("plain"), nullptr);
    EXPECT_EQ(map->FindGameObject("missing"), nullptr);
    EXPECT_EQ(map->FindGameObject("Form"), form);
    // Objects added later are not mapped; destroyed ones are not returned.
    GameObject::Create("late", form);
    EXPECT_EQ(map->FindGameObject("late"), nullptr);
    // The name was mapped before the object was destroyed, so the map has to notice that its entry
    // is gone.
    GameObject::DestroyImmediate(map->FindGameObject("plain"));
    EXPECT_EQ(map->FindGameObject("plain"), nullptr);
}

TEST_F(WidgetsTest, HoldRepeatStartsAfterPreHoldThenEveryInterval) {
    auto* go = Box(canvas, "hold", {375, 780}, {200, 100});
    go->AddComponent<Image>();
    auto* btn = go->AddComponent<Button>();
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });
    auto* hold = go->AddComponent<UIBtnHold>();
    std::vector<int> repeatFrames;
    int frame = 0;
    // The callback reads the same counter that the loop below advances, so each entry is the
    // number of frames since the press.
    hold->SetHoldBtn([&] { repeatFrames.push_back(frame); }, 0.1f);
    Frame();
    Down({375, 780});
    // Repeats are due near 0.6, 0.7, 0.8, 0.9 and 1.0 s. The fifth falls on the very end of the
    // loop, which is why four are accepted as well.
    for (frame = 1; frame <= 60; ++frame) Frame();  // one second held
    Up({375, 780});
    Frames(30);
    // About 0.6 s after the press, then every 0.1 s: five repeats within the second.
    ASSERT_GE(repeatFrames.size(), 4u);
    EXPECT_NEAR(repeatFrames[0] / 60.0f, 0.6f, 0.04f);
    EXPECT_NEAR((repeatFrames[1] - repeatFrames[0]) / 60.0f, 0.1f, 0.02f);
    EXPECT_LE(repeatFrames.size(), 5u);
    EXPECT_EQ(clicks, 1);  // the ordinary click still fires on release
    // Non-interactable at the press: no repeat, even when it turns interactable while held.
    repeatFrames.clear();
    btn->interactable = false;
    Down({375, 780});
    btn->interactable = true;
    Frames(60);
    Up({375, 780});
    EXPECT_TRUE(repeatFrames.empty());
}

TEST_F(WidgetsTest, PressedLookSwapsImagesOnlyForInteractableButtons) {
    // The two images differ in height, 6 for the normal look and 0 for the pressed one, and the
    // content has to move with whichever is shown. The images do not take raycasts, so the press
    // lands on the button itself.
    const char* text = R"({"name": "btn", "rect": {"anchor": "center", "sizeDelta": [200, 100]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "UIBtnBgEffect", "btnBaseImg": "base", "btnBg": "pressed", "goInBtn": "content"}],
      "children": [
        {"name": "base", "rect": {"anchor": "center", "anchoredPosition": [0, 6], "sizeDelta": [200, 100]},
         "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "pressed", "active": false, "rect": {"anchor": "center", "anchoredPosition": [0, 0], "sizeDelta": [200, 100]},
         "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "content", "rect": {"anchor": "center", "sizeDelta": [50, 50]}}]})";
    GameObject* btn = GameFramework::Layout::Instantiate(text, canvas->transform(), "btn");
    Frame();
    auto* base = btn->transform()->Find("base")->gameObject();
    auto* pressed = btn->transform()->Find("pressed")->gameObject();
    auto* content = btn->transform()->Find("content");
    Down({375, 780});
    EXPECT_FALSE(base->activeSelf());
    EXPECT_TRUE(pressed->activeSelf());
    EXPECT_EQ(content->localPosition(), pressed->transform()->localPosition());
    Up({375, 780});
    EXPECT_TRUE(base->activeSelf());
    EXPECT_EQ(content->localPosition(), base->transform()->localPosition());
    btn->GetComponent<Button>()->interactable = false;
    Down({375, 780});
    // With the button disabled, the same press must leave the normal image in place.
    EXPECT_TRUE(base->activeSelf());
    Up({375, 780});
}

TEST_F(WidgetsTest, PopupClosesOnAPressOutsideIt) {
    auto* popup = Box(canvas, "popup", {375, 780}, {400, 400});
    popup->AddComponent<Image>();
    popup->AddComponent<UIPopupClose>();
    Frame();
    // The popup covers x 175 to 575 and y 580 to 980, so its centre is inside and y = 100 is well
    // above it.
    Down({375, 780});
    Up({375, 780});
    EXPECT_TRUE(popup->activeSelf());
    Down({375, 100});
    // Checked before the release: the press alone closes the popup.
    EXPECT_FALSE(popup->activeSelf());
    Up({375, 100});
}

TEST_F(WidgetsTest, MouseScrollMapsThePointerWithDeadEdges) {
    auto* go = Box(canvas, "view", {375, 780}, {1000, 400});
    auto* ms = go->AddComponent<MouseScroll>();
    Frame();
    auto* rt = go->GetComponent<RectTransform>();
    // Points are measured from the pivot. In the corner the view runs from 0 to 1000; with the
    // pivot in the middle it runs from -500 to 500.
    rt->SetPivot({0, 0});
    EXPECT_FLOAT_EQ(ms->NormalizedFor({0, 0}).x, 0);
    EXPECT_FLOAT_EQ(ms->NormalizedFor({1000, 400}).x, 1);
    EXPECT_FLOAT_EQ(ms->NormalizedFor({1000, 400}).y, 1);
    rt->SetPivot({0.5f, 0.5f});
    ms->scrollXBuffer = 0.1f;
    // With the buffer set, the ends are reached before the edges: x = -450 already gives 0 and x =
    // 350 already gives 1.
    EXPECT_NEAR(ms->NormalizedFor({-450, 0}).x, 0, 1e-5);
    EXPECT_NEAR(ms->NormalizedFor({350, 0}).x, 1, 1e-5);
    EXPECT_FLOAT_EQ(ms->NormalizedFor({500, 0}).x, 1);
    ms->clampScroll = false;
    // Without the clamp the same point runs past 1, so callers that switch it off must cope with
    // values out of range.
    EXPECT_GT(ms->NormalizedFor({500, 0}).x, 1);
}

TEST_F(WidgetsTest, NotReadyBannerRisesOnceAndIgnoresAnswersMeanwhile) {
    auto* owner = Box(canvas, "form", {375, 780}, {750, 1560});
    auto* banner = Box(owner, "ad_not_ready", {375, 900}, {500, 80});
    banner->SetActive(false);
    Frame();
    AdNotReadyBanner b;
    b.Bind(banner, owner);
    // Kept to check that the banner returns to exactly this position; otherwise each showing would
    // start higher than the last.
    Vector3 home = banner->transform()->position();
    b.DisplayAdNotReadyMessage(false);
    EXPECT_TRUE(banner->activeSelf());
    Frames(20);
    float mid = banner->transform()->position().y;
    EXPECT_GT(mid, home.y + 50);
    b.DisplayAdNotReadyMessage(false);  // ignored
    // While the banner is moving, even a ready answer does not hide it. The same call hides it at
    // once when nothing is moving, as the end of the test shows.
    b.DisplayAdNotReadyMessage(true);   // ignored too
    EXPECT_TRUE(banner->activeSelf());
    Frames(30);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(b.isAnimating());
    EXPECT_EQ(banner->transform()->position(), home);
    // A ready answer hides the banner and ends at once.
    b.DisplayAdNotReadyMessage(true);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(b.isAnimating());
}

TEST_F(WidgetsTest, HollowOutMeshBandsAndHitsLetPressesThroughTheHoleOnly) {
    // The hole's button adds 1 and the other adds 100, so the total tells which of them a tap has
    // reached.
    int below = 0;
    auto* under = Box(canvas, "battle_btn", {375, 780}, {200, 100});
    under->AddComponent<Image>();
    under->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
    auto* other = Box(canvas, "other_btn", {375, 1300}, {200, 100});
    other->AddComponent<Image>();
    other->AddComponent<Button>()->onClick.AddListener([&] { below += 100; });
    // Centred on the first button and 750 by 1560 in size, the mask covers both buttons.
    auto* maskGo = Box(canvas, "Mask", {375, 780}, {750, 1560});
    auto* mask = maskGo->AddComponent<GuideHollowOut>();
    mask->color = {0, 0, 0, 0.6f};
    Frame();
    // Without a target it blocks every press and draws its whole rectangle.
    UIMesh full;
    mask->OnPopulateMesh(full);
    EXPECT_EQ(full.vertices.size(), 4u);
    Input::InjectTap({375, 780});
    Frames(3);
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(mask->IsFilter());

    mask->SetInnerRect(under->GetComponent<RectTransform>());
    mask->CalcBounds();
    // Bounds are relative to the mask's centre, which is also the centre of the button of 200 by
    // 100, hence half its size to each side.
    EXPECT_EQ(mask->inner_lb, (Vector2{-100, -50}));
    EXPECT_EQ(mask->inner_rt, (Vector2{100, 50}));
    EXPECT_EQ(mask->outer_lb, (Vector2{-375, -780}));
    UIMesh mesh;
    mask->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Vertices 0 to 3 are the outer corners and 4 to 7 the inner ones. Eight triangles form the
    // left, top, right and bottom bands, two each, and none covers the hole.
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 4, 1, 4, 5, 1, 5, 2, 2, 5, 6, 2, 6, 3, 6, 3, 7, 4, 7, 3, 0, 4, 3}));
    EXPECT_EQ(mesh.vertices[5].position, (Vector3{-100, 50, 0}));
    Input::InjectTap({375, 780});  // in the hole
    Frames(3);
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(mask->IsFilter());
    Input::InjectTap({375, 1300});  // outside it
    Frames(3);
    // Had this tap passed through, the count would be 101.
    EXPECT_EQ(below, 1);
    // Blocks the hole too, so a tap that got through before no longer reaches the button.
    mask->alwaysFilter = true;
    Input::InjectTap({375, 780});
    Frames(3);
    EXPECT_EQ(below, 1);
    // Without realtime refresh, moving the target leaves the hole where it was.
    mask->alwaysFilter = false;
    under->transform()->Translate({0, 300, 0});
    Frame();
    EXPECT_EQ(mask->inner_rt, (Vector2{100, 50}));

    // The room mask's hole follows a scene box in screen pixels from the centre and blocks all.
    auto* roomGo = Box(canvas, "room", {375, 780}, {750, 1560});
    auto* room = roomGo->AddComponent<HollowOutRoom>();
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition({1, 2, 0});
    box->AddComponent<BoxCollider2D>()->size = {1, 0.5f};
    room->SetInnerRect(box->transform());
    room->CalcBounds();
    // One scene unit is 100 pixels here: the centre (1, 2) lies at (100, 200), and half the box
    // adds 50 across and 25 up, giving (150, 225).
    EXPECT_EQ(room->inner_rt, (Vector2{150, 225}));
    EXPECT_EQ(room->inner_lb, (Vector2{50, 175}));
    EXPECT_TRUE(room->IsRaycastLocationValid({0, 0}));
}

TEST_F(WidgetsTest, IntervalPlayerUsesTheWallClock) {
    auto* go = Box(canvas, "fx", {375, 780}, {100, 100});
    auto* particles = go->AddComponent<UIParticlePlayer>();
    auto* player = go->AddComponent<IntervalParticleSystemPlayer>();
    player->particleSystemToPlay = particles;
    player->interval = 2;
    auto t0 = IntervalParticleSystemPlayer::Clock::now();
    auto now = t0;
    // The clock is a shared static and this replacement refers to a local variable, so it must be
    // put back before the test returns or a later caller would read a dead reference.
    IntervalParticleSystemPlayer::now = [&] { return now; };
    Frame();
    // 200 frames are over 3 s of game time, longer than the interval of 2, so a player that
    // counted frame time would have fired by now.
    Frames(200);  // game time passes, the wall clock does not
    EXPECT_EQ(particles->ParticleCount(), 0);
    now = t0 + std::chrono::milliseconds(2001);
    Frame();
    EXPECT_GT(particles->ParticleCount(), 0);
    IntervalParticleSystemPlayer::now = [] { return IntervalParticleSystemPlayer::Clock::now(); };
}

}  // namespace
