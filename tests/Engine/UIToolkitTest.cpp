// The UI toolkit through the real loop: rectangles, hit test and press routing, toggles,
// layout groups and scroll views (the layout loader's widget kinds: tests/Framework/LayoutFileTest.cpp).
#include <gtest/gtest.h>

#include "Engine/UI/UI.h"
#include "support/EngineFixture.h"

namespace {
using namespace Engine;

class UIToolkitTest : public TestSupport::EngineTest {
protected:
    GameObject* Canvas(int order = 0) {
        auto* go = GameObject::Create("Canvas" + std::to_string(order));
        go->AddComponent<RectTransform>()->Stretch();
        auto* c = go->AddComponent<Engine::Canvas>();
        c->sortingOrder = order;
        return go;
    }
    // A node centred at a layout point (y down) with a size.
    GameObject* Box(GameObject* parent, const std::string& name, Vector2 layoutCentre, Vector2 size) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({layoutCentre.x, -layoutCentre.y});
        return go;
    }
    Button* ButtonAt(GameObject* parent, const std::string& name, Vector2 c, Vector2 s, int* clicks) {
        auto* go = Box(parent, name, c, s);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Tap(Vector2 layoutPoint) {
        Input::InjectTap(layoutPoint);
        Frames(3);
    }
};

TEST_F(UIToolkitTest, RectanglesFollowAnchorsAndTheirParentsSize) {
    auto* canvas = Canvas();
    auto* panel = GameObject::Create("panel", canvas);
    auto* prt = panel->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 300});
    auto* corner = GameObject::Create("corner", panel);
    auto* crt = corner->AddComponent<RectTransform>();
    crt->SetAnchors({1, 1});
    crt->SetPivot({1, 1});
    crt->SetSizeDelta({50, 40});
    crt->SetAnchoredPosition({-10, -10});
    Frame();
    Rect w = crt->WorldRect();
    // Panel centred on the screen: right edge 575, top 930 in UI world space.
    EXPECT_FLOAT_EQ(w.x + w.width, 565);
    EXPECT_FLOAT_EQ(w.y + w.height, 920);
    // Growing the parent keeps the child on its anchor, at the same anchored position.
    prt->SetSizeDelta({600, 300});
    Frame();
    w = crt->WorldRect();
    EXPECT_FLOAT_EQ(w.x + w.width, 665);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, -10);
    // A tween-like move of the transform shows in the anchored position.
    corner->transform()->Translate({-5, 0, 0});
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, -15);
}

TEST_F(UIToolkitTest, PressesReachTheTopMostControlOnly) {
    int below = 0, above = 0;
    auto* low = Canvas(0);
    ButtonAt(low, "below", {375, 780}, {300, 100}, &below);
    Tap({375, 780});
    EXPECT_EQ(below, 1);

    // A dimmer on a higher canvas covers the page below.
    auto* high = Canvas(10);
    auto* dim = Box(high, "dim", {375, 780}, {750, 1560});
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    Tap({375, 780});
    EXPECT_EQ(below, 1);
    // A non-interactable button on top takes the press and does nothing.
    auto* b = ButtonAt(high, "above", {375, 780}, {200, 80}, &above);
    b->interactable = false;
    Tap({375, 780});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    // A canvas group that does not block raycasts lets the press through the whole layer.
    high->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({375, 780});
    EXPECT_EQ(below, 2);
    // Hidden controls take nothing; non-interactable groups switch their buttons off.
    high->SetActive(false);
    low->AddComponent<CanvasGroup>()->interactable = false;
    Tap({375, 780});
    EXPECT_EQ(below, 2);
}

TEST_F(UIToolkitTest, ClickNeedsTheReleaseOverThePressedControlAndNoDrag) {
    int clicks = 0;
    auto* c = Canvas();
    ButtonAt(c, "b", {375, 780}, {200, 100}, &clicks);
    Input::Queue({PointerEvent::Kind::Move, {375, 780}});
    Input::Queue({PointerEvent::Kind::Down, {375, 780}});
    Frame();
    Input::Queue({PointerEvent::Kind::Move, {375, 1200}});
    Frame();
    Input::Queue({PointerEvent::Kind::Up, {375, 1200}});
    Frames(2);
    EXPECT_EQ(clicks, 0);
    Tap({380, 790});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIToolkitTest, ExclusiveTogglesStayExclusiveAndFireOnRealChangesOnly) {
    auto* c = Canvas();
    auto* groupGo = GameObject::Create("group", c);
    groupGo->AddComponent<RectTransform>()->Stretch();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* go = Box(groupGo, "t" + std::to_string(i), {125.0f + 250 * i, 1400}, {200, 100});
        go->AddComponent<Image>();
        auto* t = go->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    Frame();
    Tap({625, 1400});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    // Pressing the one that is on, or switching it off by code, changes nothing.
    Tap({625, 1400});
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    // A handler may switch another toggle on while it runs.
    int reentered = 0;
    toggles[1]->onValueChanged.AddListener([&](bool on) {
        if (on) {
            ++reentered;
            toggles[0]->SetIsOn(true);
        }
    });
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(reentered, 1);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    // With switch-off allowed, all may be off.
    group->allowSwitchOff = true;
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIToolkitTest, ScrollViewClipsPressesAndMovesByDragAndByCode) {
    int inside = 0, outside = 0;
    auto* c = Canvas();
    auto* view = Box(c, "view", {375, 780}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->inertia = false;
    auto* content = GameObject::Create("content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1000});
    auto* vg = content->AddComponent<VerticalLayoutGroup>();
    vg->spacing = 0;
    for (int i = 0; i < 10; ++i) {
        auto* cell = GameObject::Create("cell" + std::to_string(i), content);
        cell->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
        cell->AddComponent<Image>();
        auto* b = cell->AddComponent<Button>();
        b->onClick.AddListener([&, i] { ++(i == 0 ? inside : outside); });
    }
    scroll->content = crt;
    Frame();
    // Cell 0 is at the view's top; cell 5 lies below the view and is clipped.
    Tap({375, 780 - 150});
    EXPECT_EQ(inside, 1);
    Tap({375, 780 + 350});
    EXPECT_EQ(outside, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // Dragging up by 100 from the bottom is clamped; dragging down scrolls back.
    Input::Queue({PointerEvent::Kind::Move, {375, 780}});
    Input::Queue({PointerEvent::Kind::Down, {375, 780}});
    Frame();
    Input::Queue({PointerEvent::Kind::Move, {375, 900}});
    Frame();
    Input::Queue({PointerEvent::Kind::Up, {375, 900}});
    Frames(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 120.0f / 600, 0.02);
}

TEST_F(UIToolkitTest, GridAndFitterSizeTheirContent) {
    auto* c = Canvas();
    auto* grid = Box(c, "grid", {375, 200}, {500, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 120};
    g->spacing2 = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 4;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) GameObject::Create("i" + std::to_string(i), grid)->AddComponent<RectTransform>();
    Frame();
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->size().y, 260);
    // Item 5 is in row 1, column 1.
    Rect w = grid->transform()->GetChild(5)->gameObject()->GetComponent<RectTransform>()->WorldRect();
    Rect gw = grid->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(w.x - gw.x, 110);
    EXPECT_FLOAT_EQ(gw.y + gw.height - (w.y + w.height), 140);
}

TEST_F(UIToolkitTest, RichTextLinksAreFoundUnderThePointer) {
    auto* c = Canvas();
    auto* label = Box(c, "des", {375, 780}, {700, 200});
    auto* t = label->AddComponent<Text>();
    t->fontSize = 20;
    t->alignment = "top-left";
    t->SetText("Read the <link=\"https://example.org/terms\"><color=#00f>terms</color></link> now");
    EXPECT_EQ(StripRichText(t->text()), "Read the terms now");
    // Null measuring: 10 units a character at size 20; "Read the " is 9 characters.
    int hit = t->FindIntersectingLink({25 + 95, 880 - 10});
    ASSERT_EQ(hit, 0);
    EXPECT_EQ(t->LinkId(hit), "https://example.org/terms");
    EXPECT_EQ(t->FindIntersectingLink({25 + 30, 880 - 10}), -1);
}

TEST_F(UIToolkitTest, LabelsShrinkToFitRatherThanCutAWord) {
    auto* c = Canvas();
    // Null measuring: 0.5 × size per character, so "BATALHAR" at 40 is 160 wide.
    struct Case {
        const char* text;
        Vector2 box;
        float minSize;
        bool fits;
        int cut;
    } cases[] = {
        {"BATALHAR", {150, 60}, 18, true, 0},                  // shrinks to 36 on one line
        {"BATALHAR", {50, 60}, 18, false, 1},                  // 72 wide at the minimum: still cut
        {"Two words", {120, 200}, 18, true, 0},                // wraps between the words, no shrink needed
        {"Aaaa bbbb cccc dddd eeee", {200, 40}, 18, true, 0},  // too tall at 40: shrinks to one line
    };
    int i = 0;
    for (const Case& k : cases) {
        ++i;
        auto* t = Box(c, "l" + std::to_string(i), {375, 200.0f + 220 * i}, k.box)->AddComponent<Text>();
        t->fontSize = 40;
        t->fontSizeMin = k.minSize;
        t->SetText(k.text);
        EXPECT_EQ(t->FitsBox(), k.fits) << k.text << " in " << k.box.x;
        EXPECT_EQ(t->CutWords(), k.cut) << k.text << " in " << k.box.x;
    }
}

}  // namespace
