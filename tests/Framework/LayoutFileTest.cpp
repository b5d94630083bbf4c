// The layout loader builds the toolkit's widgets from a layout file, with references by path.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Engine/UI/UI.h"
#include "Framework/Layout/Layout.h"
#include "support/EngineFixture.h"
#include "support/ObjectTreeText.h"

namespace {
using namespace Engine;

using LayoutFileTest = TestSupport::EngineTest;

// References are written as paths from the object that holds the component. For toggle a, ".."
// climbs to its parent "group", which carries the ToggleGroup, and "mark" goes down to its own
// child, whose Image becomes the graphic. Toggle b names the same "..", so both must end up in one
// group.
TEST_F(LayoutFileTest, LayoutFilesBuildWidgetsWithReferencesByPath) {
    const char* text = R"({"name": "Form", "rect": {"anchor": "stretch"}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "group", "rect": {"anchor": "stretch"}, "components": [{"type": "ToggleGroup"}], "children": [
          {"name": "a", "rect": {"anchor": "top-left", "anchoredPosition": [10, -10], "sizeDelta": [100, 50]},
           "components": [{"type": "Image", "sprite": "UIKit/btn_green", "imageType": "sliced"},
                          {"type": "Toggle", "isOn": true, "group": "..", "graphic": "mark"}],
           "children": [{"name": "mark", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]}]},
          {"name": "b", "rect": {"anchor": "top-left", "anchoredPosition": [200, -10], "sizeDelta": [100, 50]},
           "components": [{"type": "Image"}, {"type": "Toggle", "group": ".."}]}]},
        {"name": "label", "components": [{"type": "Text", "text": "Hello", "fontSize": 30, "outline": 2, "color": "#ffcc00"}],
         "rect": {"sizeDelta": [300, 60]}}]})";
    GameObject* form = GameFramework::Layout::Instantiate(text, nullptr, "test");
    ASSERT_NE(form, nullptr);
    Frame();
    auto* a = form->transform()->Find("group/a")->gameObject()->GetComponent<Toggle>();
    auto* b = form->transform()->Find("group/b")->gameObject()->GetComponent<Toggle>();
    ASSERT_TRUE(a && b);
    // Two null groups would be equal too, so this check leans on the switch further down: turning
    // b on can only turn a off if both really joined the same group.
    EXPECT_EQ(a->group(), b->group());
    ASSERT_NE(a->graphic, nullptr);
    EXPECT_EQ(a->graphic->gameObject()->name(), "mark");
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    std::string dump = DumpUITree(form);
    // Here isOn=false comes from switching b on, as the layout itself starts a with true. The
    // anchoredPosition [10, -10] below a top-left anchor is printed as 10,10 because the dump
    // counts y downwards, and sizeDelta gives 100x50 unchanged.
    EXPECT_NE(dump.find("a {Image Toggle} sprite=UIKit/btn_green isOn=false rect=(10,10 100x50)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("label {Text} text=\"Hello\""), std::string::npos) << dump;
}

TEST_F(LayoutFileTest, AnAssetBuiltAgainKeepsItsParsedTreeAndBuildsWhatAFreshParseBuilds) {
    using GameFramework::Asset;
    using GameFramework::Layout;
    // The text mixes transform fields, a stretched and a top-anchored rect, several components and
    // an inactive object with a child, so a value lost between parsing and rebuilding shows up in
    // the compared dumps.
    const std::string text = R"({"name": "Card", "position": [1, 2, 0], "rect": {"anchor": "stretch"},
      "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "icon", "scale": [1.5, 1.5, 1], "rotation": [0, 0, 30],
         "rect": {"anchor": "top", "anchoredPosition": [0, -40], "sizeDelta": [80, 80]},
         "components": [{"type": "Image", "sprite": "UIKit/icon", "preserveAspect": true}]},
        {"name": "hidden", "active": false, "children": [{"name": "deep"}]},
        {"name": "label", "rect": {"sizeDelta": [300, 60]}, "components": [{"type": "Text", "text": "Hello"}]}]})";
    const std::string fresh = TestSupport::ObjectTreeText(Layout::Instantiate(text, nullptr, "fresh"));
    // Later counts are measured from this value, not from zero, so trees kept elsewhere in the
    // process do not matter. It is taken after the build from plain text, which therefore can not
    // be mistaken for a tree of the asset.
    const size_t before = Layout::KeptTreeCount();
    auto asset = std::make_shared<Asset>(Asset{"Forms/Card.json", text, ""});
    std::vector<std::string> built;
    for (int i = 0; i < 3; ++i) {
        built.push_back(TestSupport::ObjectTreeText(Layout::Instantiate(asset, nullptr)));
        // The first build keeps nothing (most layouts are built once); the second keeps the tree.
        EXPECT_EQ(Layout::KeptTreeCount(), before + (i == 0 ? 0 : 1)) << i;
    }
    // The three builds take different roads: the first keeps nothing, the second keeps the tree,
    // the third starts from the kept one. If building changed the kept tree, the third dump would
    // differ.
    EXPECT_EQ(built, std::vector<std::string>(3, fresh));
    // Equal dumps could also be equally empty, so one known line is looked for.
    EXPECT_NE(fresh.find("label {Text} text=\"Hello\""), std::string::npos) << fresh;

    // New bytes under the same name come as a new asset and are parsed again.
    std::string edited = text;
    edited.replace(edited.find("Hello"), 5, "Bye");
    auto changed = std::make_shared<Asset>(Asset{"Forms/Card.json", edited, ""});
    for (int i = 0; i < 3; ++i) {
        std::string tree = TestSupport::ObjectTreeText(Layout::Instantiate(changed, nullptr));
        EXPECT_NE(tree.find("label {Text} text=\"Bye\""), std::string::npos) << tree;
    }
    // Both assets are still held here, so each accounts for one kept tree.
    EXPECT_EQ(Layout::KeptTreeCount(), before + 2);
    // A kept tree lives only as long as its asset; text that is not JSON is refused every time.
    asset.reset();
    changed.reset();
    EXPECT_EQ(Layout::KeptTreeCount(), before);
    auto broken = std::make_shared<Asset>(Asset{"Forms/Broken.json", "{\"name\": ", ""});
    for (int i = 0; i < 3; ++i) {
        // A new capture in each pass means the message must be logged again every time, not just
        // on the first refusal.
        Engine::LogCapture logs;
        EXPECT_EQ(Layout::Instantiate(broken, nullptr), nullptr);
        EXPECT_TRUE(logs.Contains("Layout 'Forms/Broken.json' is not valid JSON.")) << i;
    }
}

}  // namespace
