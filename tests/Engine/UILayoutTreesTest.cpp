// The layout pass lays out a tree of rectangles only when something it reads changed, and a
// change anywhere in a tree shows after the next pass.
#include <gtest/gtest.h>

#include "Engine/UI/LayoutTrees.h"
#include "Engine/UI/UI.h"
#include "support/EngineFixture.h"

namespace {
using namespace Engine;

class UILayoutTreesTest : public TestSupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Node(nullptr, "canvas");
        canvas->GetComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Engine::Canvas>();
        // canvas / panel / mid / deep / corner, the corner pinned 10 units inside the panel's top right.
        panel = Node(canvas, "panel", {400, 300});
        GameObject* mid = Node(panel, "mid");
        mid->GetComponent<RectTransform>()->Stretch();
        GameObject* deep = Node(mid, "deep");
        deep->GetComponent<RectTransform>()->Stretch();
        corner = Node(deep, "corner", {50, 40});
        auto* crt = corner->GetComponent<RectTransform>();
        crt->anchorMin = crt->anchorMax = crt->pivot = {1, 1};
        crt->SetAnchoredPosition({-10, -10});
        // A fitted column of three rows, the middle one hidden.
        list = Node(canvas, "list", {100, 0});
        auto* lrt = list->GetComponent<RectTransform>();
        lrt->anchorMin = lrt->anchorMax = lrt->pivot = {0, 1};
        list->AddComponent<VerticalLayoutGroup>();
        fitter = list->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 3; ++i) rows[i] = Node(list, "row" + std::to_string(i), {100, 50});
        rows[1]->SetActive(false);
        // A label sized to its text.
        label = Node(canvas, "label", {10, 40})->AddComponent<Text>();
        label->wordWrap = false;
        label->SetText("ab");
        label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        Frames(3);
    }
    GameObject* Node(GameObject* parent, const std::string& name, Vector2 size = {}) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go;
    }
    static Rect World(GameObject* o) { return o->GetComponent<RectTransform>()->WorldRect(); }
    static float Top(GameObject* o) { return World(o).y + World(o).height; }
    static float Right(GameObject* o) { return World(o).x + World(o).width; }

    GameObject *canvas = nullptr, *panel = nullptr, *corner = nullptr, *list = nullptr;
    GameObject* rows[3] = {};
    ContentSizeFitter* fitter = nullptr;
    Text* label = nullptr;
};

TEST_F(UILayoutTreesTest, AnUnchangedTreeIsNotWalked) {
    uint64_t walks = LayoutTrees::Walks();
    int rebuilds = fitter->rebuildCount;
    // A move no parent places or fits, and writes of the values already there, change nothing the pass reads.
    canvas->transform()->Translate({0, 0, 0});
    corner->transform()->Translate({-5, 0, 0});
    label->SetText("ab");
    list->GetComponent<RectTransform>()->sizeDelta = list->GetComponent<RectTransform>()->sizeDelta;
    Frames(5);
    EXPECT_EQ(LayoutTrees::Walks(), walks);
    EXPECT_EQ(fitter->rebuildCount, rebuilds);
    EXPECT_FLOAT_EQ(Right(corner), 560);
}

TEST_F(UILayoutTreesTest, EachKindOfChangeIsLaidOutOnTheNextPass) {
    using T = UILayoutTreesTest;
    struct Case {
        const char* what;
        std::function<void(UILayoutTreesTest&)> change;
        std::function<void(UILayoutTreesTest&)> check;
    };
    const Case cases[] = {
        {"a parent's size four levels up",
         [](T& t) {
             t.panel->GetComponent<RectTransform>()->sizeDelta = {600, 300};
         },
         [](T& t) {
             EXPECT_FLOAT_EQ(Right(t.corner), 665);
             EXPECT_FLOAT_EQ(t.corner->GetComponent<RectTransform>()->anchoredPosition().x, -10);
         }},
        {"a reparent onto the canvas", [](T& t) { t.corner->transform()->SetParent(t.canvas->transform(), false); },
         [](T& t) {
             EXPECT_FLOAT_EQ(Right(t.corner), 740);
             EXPECT_FLOAT_EQ(Top(t.corner), 1550);
         }},
        {"an activation in a column", [](T& t) { t.rows[1]->SetActive(true); },
         [](T& t) {
             EXPECT_FLOAT_EQ(Top(t.rows[0]) - Top(t.rows[2]), 100);
             EXPECT_FLOAT_EQ(World(t.list).height, 150);
         }},
        {"a move of a row its column places",
         [](T& t) {
             t.rows[2]->transform()->Translate({30, 0, 0});
         },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.rows[2]).x, 0); }},
        {"a group's spacing", [](T& t) { t.list->GetComponent<VerticalLayoutGroup>()->spacing = 20; },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 120); }},
        {"a fitted label's text", [](T& t) { t.label->SetText("a much longer text"); },
         [](T& t) { EXPECT_GT(World(t.label->gameObject()).width, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_FLOAT_EQ(Right(corner), 565);
        ASSERT_FLOAT_EQ(Top(rows[0]) - Top(rows[2]), 50);
        ASSERT_FLOAT_EQ(World(list).height, 100);
        ASSERT_LT(World(label->gameObject()).width, 100);
        c.change(*this);
        Frame();
        c.check(*this);
        // Settled: the next frames leave the tree alone.
        Frame();
        uint64_t walks = LayoutTrees::Walks();
        Frames(3);
        EXPECT_EQ(LayoutTrees::Walks(), walks);
    }
}

TEST_F(UILayoutTreesTest, AScreenResizeLaysOutEveryTreeOnce) {
    GameObject* other = Node(nullptr, "other");
    other->AddComponent<Engine::Canvas>();
    Frame();
    uint64_t walks = LayoutTrees::Walks();
    UIScreen::SetPixelSize(UIScreen::PixelSize());  // the same size: nothing to do
    Frame();
    EXPECT_EQ(LayoutTrees::Walks(), walks);
    Vector2 was = UIScreen::PixelSize();
    UIScreen::SetPixelSize({1080, 1920});
    Frame();
    EXPECT_EQ(LayoutTrees::Walks(), walks + 2);
    Frames(2);
    EXPECT_EQ(LayoutTrees::Walks(), walks + 2);
    UIScreen::SetPixelSize(was);
}

}  // namespace
