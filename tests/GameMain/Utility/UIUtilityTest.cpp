/*
 * Checks UIUtility on small object trees: refreshing nested content fitters, emptying a container
 * and drawing a line as a stretched image. Each test calls the helper and reads the result back
 * without running a frame, so the helpers must take effect immediately.
 */
#include <gtest/gtest.h>

#include "Engine/Object.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "GameMain/Scripts/Utility/UIUtility.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Quillo::UIUtility;

class UIUtilityTest : public TestSupport::EngineTest {
protected:
    // Size and fitter are set on the node itself, and a null parent makes it a root. The fitter is
    // opt-in, so plain nodes such as "a" serve as fixed-size content.
    GameObject* Node(const char* name, GameObject* parent, Vector2 size, bool fitter = false) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<RectTransform>()->SetSizeDelta(size);
        if (fitter) g->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        return g;
    }
};

TEST_F(UIUtilityTest, FittersRebuildInnerFirstAndSkipInactiveNodes) {
    GameObject* outer = Node("outer", nullptr, {0, 0}, true);
    GameObject* inner = Node("inner", outer, {0, 0}, true);
    Node("a", inner, {30, 40});
    GameObject* hidden = Node("hidden", outer, {5, 5}, true);
    hidden->SetActive(false);
    // Order matters: inner first takes 30 x 40 from "a", and only then can outer take it from
    // inner. Outer first would still see inner at 0 x 0.
    UIUtility::RefreshContentFitters(outer->transform());
    EXPECT_EQ(inner->GetComponent<RectTransform>()->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(outer->GetComponent<RectTransform>()->sizeDelta(), (Vector2{30, 40}));  // saw the rebuilt inner size
    EXPECT_EQ(hidden->GetComponent<ContentSizeFitter>()->rebuildCount, 0);
    outer->SetActive(false);
    UIUtility::RefreshContentFitters(outer->transform());
    // The count stays at 1 from the first call, so an inactive root is skipped just like an
    // inactive child.
    EXPECT_EQ(outer->GetComponent<ContentSizeFitter>()->rebuildCount, 1);
}

TEST_F(UIUtilityTest, ContentIsDestroyedAtOnce) {
    GameObject* content = GameObject::Create("content");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, content);
    UIUtility::DestroyImmediateContent(content->transform());
    // No frame has run since the call, so deferred destruction would still show three children
    // here.
    EXPECT_EQ(content->transform()->childCount(), 0);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(UIUtilityTest, LineIsABarAlongTheSegment) {
    GameObject* line = GameObject::Create("line");
    UIUtility::DrawLine(line, {0, 0}, {0, -10});  // straight down
    // The bar is 4 wide and as long as the segment. Its unrotated direction is straight down,
    // which is why this line needs no rotation.
    EXPECT_EQ(line->GetComponent<RectTransform>()->sizeDelta(), (Vector2{4, 10}));
    EXPECT_NEAR(line->transform()->localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(line->GetComponent<Image>()->color, Color::black());
    GameObject* right = GameObject::Create("right");
    UIUtility::DrawLine(right, {0, 0}, {10, 0});
    Vector3 e = right->transform()->localEulerAngles();
    EXPECT_NEAR(e.z, 90, 1e-3);  // the cross product with down is negative: s = -90, rotation -s
    GameObject* dot = GameObject::Create("dot");
    UIUtility::DrawLine(dot, {3, 3}, {3, 3});
    // Two equal points give a bar of length 1 instead of 0, so a dot stays visible.
    EXPECT_EQ(dot->GetComponent<RectTransform>()->sizeDelta(), (Vector2{4, 1}));
}
