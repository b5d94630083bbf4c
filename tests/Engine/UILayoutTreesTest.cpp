// The layout pass lays out a tree of rectangles only when something it reads changed, and a
// change anywhere in a tree shows after the next pass.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Engine/UI/LayoutTrees.h"
#include "Engine/UI/UI.h"
#include "support/EngineFixture.h"

namespace {
using namespace Engine;

// Builds one canvas with three separate branches: a nested panel, a fitted column and a fitted
// label, so a test can tell which of them a change reached. The members are public because the
// case tables reach them through a reference to this class, and a derived test may not use
// protected members that way.
class UILayoutTreesTest : public TestSupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Node(nullptr, "canvas");
        // The checks below rest on a canvas 750 wide and 1560 high. The panel is centred, so its
        // right edge is at 375 + 200 = 575, and the corner's at 565.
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
        crt->SetAnchors({1, 1});
        crt->SetPivot({1, 1});
        crt->SetAnchoredPosition({-10, -10});
        // A fitted column of three rows, the middle one hidden.
        list = Node(canvas, "list", {100, 0});
        auto* lrt = list->GetComponent<RectTransform>();
        lrt->SetAnchors({0, 1});
        lrt->SetPivot({0, 1});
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
        // Lets the layout settle, so that counters read at the start of a test do not include the
        // building of the tree.
        Frames(3);
    }
    GameObject* Node(GameObject* parent, const std::string& name, Vector2 size = {}) {
        auto* go = GameObject::Create(name, parent);
        // The size is stored as a size delta. It is the real size while the anchors meet in one
        // point; under stretched anchors it is the difference from the parent's size, so zero
        // fills the parent.
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        return go;
    }
    static Rect World(GameObject* o) { return o->GetComponent<RectTransform>()->WorldRect(); }
    // y grows upwards and a rectangle's y is its bottom edge, so the top is y plus height.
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
    list->GetComponent<RectTransform>()->SetSizeDelta(list->GetComponent<RectTransform>()->sizeDelta());
    Frames(5);
    // Walks is a running total shared by all trees, so tests compare it with a value read earlier,
    // not with a fixed number.
    EXPECT_EQ(LayoutTrees::Walks(), walks);
    EXPECT_EQ(fitter->rebuildCount, rebuilds);
    // The move itself has taken effect, 565 - 5 = 560, although no layout pass was needed for it.
    EXPECT_FLOAT_EQ(Right(corner), 560);
}

TEST_F(UILayoutTreesTest, EachKindOfChangeIsLaidOutOnTheNextPass) {
    using T = UILayoutTreesTest;
    struct Case {
        const char* what;
        // The functions take the fixture as an argument and read its fields when called. SetUp
        // makes new objects for each case, so a pointer captured while the table is built would
        // point to destroyed ones.
        std::function<void(UILayoutTreesTest&)> change;
        std::function<void(UILayoutTreesTest&)> check;
    };
    const Case cases[] = {
        {"a parent's size four levels up",
         [](T& t) {
             t.panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
         },
         [](T& t) {
             // The panel stays centred while it grows: 375 + 300 - 10 = 665. The corner follows
             // through two stretched parents, and its own offset of -10 is not rewritten.
             EXPECT_FLOAT_EQ(Right(t.corner), 665);
             EXPECT_FLOAT_EQ(t.corner->GetComponent<RectTransform>()->anchoredPosition().x, -10);
         }},
        {"a reparent onto the canvas", [](T& t) { t.corner->transform()->SetParent(t.canvas->transform(), false); },
         [](T& t) {
             // Passing false keeps the corner's anchors and offset, so it now sits 10 units inside
             // the canvas's top right: 750 - 10 = 740 and 1560 - 10 = 1550.
             EXPECT_FLOAT_EQ(Right(t.corner), 740);
             EXPECT_FLOAT_EQ(Top(t.corner), 1550);
         }},
        {"an activation in a column", [](T& t) { t.rows[1]->SetActive(true); },
         [](T& t) {
             // The shown row pushes its 50 units in between the other two, and the column grows
             // from 100 to 150.
             EXPECT_FLOAT_EQ(Top(t.rows[0]) - Top(t.rows[2]), 100);
             EXPECT_FLOAT_EQ(World(t.list).height, 150);
         }},
        {"a move of a row its column places",
         [](T& t) {
             // The column owns the position of its rows, so the pass has to put x back to 0; the
             // corner, which nothing places, would keep such a move.
             t.rows[2]->transform()->Translate({30, 0, 0});
         },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.rows[2]).x, 0); }},
        {"a group's spacing", [](T& t) { t.list->GetComponent<VerticalLayoutGroup>()->spacing = 20; },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 120); }},
        {"a fitted label's text", [](T& t) { t.label->SetText("a much longer text"); },
         [](T& t) { EXPECT_GT(World(t.label->gameObject()).width, 100); }},
        {"a corner's anchors and pivot",
         [](T& t) {
             // The offset of -10 is now measured from the panel's bottom left to the corner's own
             // bottom left: 375 - 200 - 10 = 165 and 780 - 150 - 10 = 620.
             auto* r = t.corner->GetComponent<RectTransform>();
             r->SetAnchors({0, 0});
             r->SetPivot({0, 0});
         },
         [](T& t) {
             EXPECT_FLOAT_EQ(World(t.corner).x, 165);
             EXPECT_FLOAT_EQ(World(t.corner).y, 620);
         }},
        {"a size for the current anchors",
         [](T& t) { t.panel->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(0, 600); },
         [](T& t) { EXPECT_FLOAT_EQ(Right(t.corner), 665); }},
        {"a row left out of its column", [](T& t) { t.rows[0]->AddComponent<LayoutElement>()->ignoreLayout = true; },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 50); }},
        {"a row's preferred height",
         [](T& t) {
             auto* e = t.rows[0]->AddComponent<LayoutElement>();
             // Two frames pass with the new component in place, so its arrival is already laid
             // out. The write after them must be noticed by itself; the list then measures 80 + 50
             // = 130.
             for (int i = 0; i < 2; ++i) Loop::Instance().Step(1.0f / 60.0f);
             e->preferredHeight = 80;
         },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 130); }},
        {"a row destroyed", [](T& t) { GameObject::Destroy(t.rows[0]); },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 50); }},
        {"a row hidden, then destroyed at once",
         [](T& t) {
             // Both steps happen before a pass can run, so no pass gets to see the row hidden but
             // still there. The column must notice the loss all the same and shrink to one row.
             t.rows[2]->SetActive(false);
             GameObject::DestroyImmediate(t.rows[2]);
         },
         [](T& t) { EXPECT_FLOAT_EQ(World(t.list).height, 50); }},
        {"a row moved to the front", [](T& t) { t.rows[2]->transform()->SetAsFirstSibling(); },
         [](T& t) { EXPECT_FLOAT_EQ(Top(t.rows[2]) - Top(t.rows[0]), 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already called SetUp once and calls TearDown once at the end, so
        // tearing down first keeps the calls paired and gives each case an untouched tree.
        TearDown();
        SetUp();
        // The starting values are asserted before the change, so a check that passes afterwards is
        // due to the change and not to a tree that already looked that way.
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

TEST_F(UILayoutTreesTest, OnlyThePartAChangeCanMoveIsLaidOut) {
    using T = UILayoutTreesTest;
    // The tree is not rebuilt between the cases of this test, so one lookup serves them all.
    auto* labelFitter = label->gameObject()->GetComponent<ContentSizeFitter>();
    struct Case {
        const char* what;
        std::function<void(UILayoutTreesTest&)> change;
        int listRebuilds;  // the column's fitter: 0 when the change lies outside it
    };
    const Case cases[] = {
        {"a row shown", [](T& t) { t.rows[1]->SetActive(true); }, 1},
        {"a row's size",
         [](T& t) {
             t.rows[2]->GetComponent<RectTransform>()->SetSizeDelta({100, 70});
         },
         1},
        {"a corner's size",
         [](T& t) {
             t.corner->GetComponent<RectTransform>()->SetSizeDelta({60, 60});
         },
         0},
        {"a component on the corner", [](T& t) { t.corner->AddComponent<Text>()->SetText("x"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases build on each other, so each one reads the counters afresh and compares
        // differences.
        int list0 = fitter->rebuildCount, label0 = labelFitter->rebuildCount;
        uint64_t walks = LayoutTrees::Walks();
        c.change(*this);
        Frame();
        // Exactly one walk: the change is noticed in the very next frame and handled in one go.
        EXPECT_EQ(LayoutTrees::Walks(), walks + 1);
        EXPECT_EQ(fitter->rebuildCount - list0, c.listRebuilds);
        EXPECT_EQ(labelFitter->rebuildCount, label0);  // the rest of the tree is not laid out again
        // Gives follow-up work time to show before the next case reads its counters, so it is not
        // charged to that case.
        Frames(2);
    }
}

// Whatever part was laid out, laying out the whole tree again changes nothing, to the bit.
TEST_F(UILayoutTreesTest, PartsComeOutAsTheWholeTreeWould) {
    // A row holding a row of two labels sized to their text, and a tree of its own below an
    // object without a rectangle.
    auto* across = Node(rows[0], "across", {0, 50});
    auto* h = across->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->spacing = 4;
    across->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* words[2];
    for (int i = 0; i < 2; ++i) {
        words[i] = Node(across, "word" + std::to_string(i), {10, 40})->AddComponent<Text>();
        words[i]->wordWrap = false;
        words[i]->SetText("w");
    }
    GameObject* holder = GameObject::Create("holder", panel);
    holder->transform()->SetLocalPosition({12, 7, 0});
    GameObject* inner = Node(holder, "inner", {80, 0});
    inner->AddComponent<VerticalLayoutGroup>()->spacing = 3;
    inner->AddComponent<ContentSizeFitter>();
    GameObject* cell = Node(inner, "cell", {80, 30});
    Node(inner, "cell2", {80, 20});

    std::vector<GameObject*> all;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        all.push_back(o);
        for (auto& ch : o->children()) collect(ch.get());
    };
    auto snapshot = [&] {
        // The objects are collected anew each time, since the changes reorder, reparent and
        // destroy them. Walking from the canvas in child order gives two snapshots of the same
        // tree the same layout.
        all.clear();
        collect(canvas);
        std::vector<float> out;
        for (GameObject* o : all) {
            Vector3 p = o->transform()->localPosition();
            out.insert(out.end(), {p.x, p.y, p.z});
            // An object with a rectangle adds 15 floats: 3 for its position, 8 for anchors, pivot
            // and size delta, and 4 for its world rectangle. One without adds only the 3.
            if (auto* r = o->GetComponent<RectTransform>()) {
                Rect w = r->WorldRect();
                Vector2 v[] = {r->anchorMin(), r->anchorMax(), r->pivot(), r->sizeDelta()};
                for (Vector2 x : v) out.insert(out.end(), {x.x, x.y});
                out.insert(out.end(), {w.x, w.y, w.width, w.height});
            }
        }
        return out;
    };
    // The changes pile up on one tree and their order matters: the row of words moves from rows[0]
    // to rows[2] before rows[0] is destroyed, and that comes last because earlier steps still use
    // the pointer.
    const std::vector<std::function<void()>> changes = {
        [&] { words[0]->SetText("a longer word"); },
        [&] { rows[1]->SetActive(true); },
        [&] { words[1]->gameObject()->SetActive(false); },
        [&] { h->spacing = 9; },
        [&] {
            cell->GetComponent<RectTransform>()->SetSizeDelta({80, 45});
        },
        [&] { rows[2]->transform()->SetAsFirstSibling(); },
        [&] {
            panel->GetComponent<RectTransform>()->SetSizeDelta({500, 320});
        },
        [&] { across->transform()->SetParent(rows[2]->transform(), false); },
        [&] { words[1]->gameObject()->SetActive(true); },
        [&] {
            holder->transform()->SetLocalPosition({-20, 3, 0});
        },
        [&] { inner->GetComponent<VerticalLayoutGroup>()->reverseArrangement = true; },
        [&] {
            rows[0]->transform()->Translate({0, 17, 0});
        },
        [&] {
            corner->GetComponent<RectTransform>()->SetPivot({0.25f, 0.75f});
        },
        [&] { words[0]->fontSize = 20; },
        [&] { GameObject::Destroy(rows[0]); },
    };
    Frames(3);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        Frames(3);
        auto parts = snapshot();
        // Marks everything as changed, so the frames that follow lay out the whole tree from the
        // state the partial passes left behind.
        LayoutTrees::MarkAll();
        Frames(3);
        auto whole = snapshot();
        // Must stop the test on a mismatch, because the comparison below reads parts.size() floats
        // from both buffers and would run past the end of a shorter one.
        ASSERT_EQ(parts.size(), whole.size());
        // Comparing bytes is stricter than comparing floats: even 0.0 and -0.0 count as different.
        EXPECT_EQ(std::memcmp(parts.data(), whole.data(), parts.size() * sizeof(float)), 0);
    }
}

TEST_F(UILayoutTreesTest, APassComparesOnlyWhatTheLayoutReads) {
    Frame();
    // Compared is a running total as well; the difference across one quiet frame is the cost of a
    // single pass.
    uint64_t c0 = LayoutTrees::Compared();
    Frame();
    uint64_t perPass = LayoutTrees::Compared() - c0;
    EXPECT_GT(perPass, 0u);  // the column's rows and the fitted label
    // Rectangles no group places and labels nothing fits are never compared; nor do the
    // rectangle-free objects of the world make the trees be collected again.
    for (int i = 0; i < 100; ++i) {
        GameObject* o = Node(panel, "plain" + std::to_string(i), {5, 5});
        // Every second rectangle also gets a label, so both kinds are covered, fifty of each.
        if (i % 2) o->AddComponent<Text>()->SetText("t");
    }
    GameObject* unit = GameObject::Create("unit");
    // Adding the rectangles is itself a change. These frames absorb it before the counters are
    // read.
    Frames(2);
    uint64_t walks = LayoutTrees::Walks(), c1 = LayoutTrees::Compared();
    GameObject::Create("part", unit)->AddComponent<Engine::Canvas>()->SetEnabled(false);
    unit->transform()->Translate({3, 0, 0});
    Frame();
    // A hundred more rectangles leave the cost of a pass where it was.
    EXPECT_EQ(LayoutTrees::Compared() - c1, perPass);
    EXPECT_EQ(LayoutTrees::Walks(), walks);
}

TEST_F(UILayoutTreesTest, AScreenResizeLaysOutEveryTreeOnce) {
    // A second root with its own canvas, so that there are two trees to lay out.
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
    // One walk for each of the two canvases.
    EXPECT_EQ(LayoutTrees::Walks(), walks + 2);
    Frames(2);
    EXPECT_EQ(LayoutTrees::Walks(), walks + 2);
    // The screen size is static state, so the old one is put back. The checks above do not end the
    // test when they fail, so this line is still reached.
    UIScreen::SetPixelSize(was);
}

}  // namespace
