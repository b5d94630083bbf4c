// The layout loader builds the toolkit's widgets from a layout file, with references by path.
#include <gtest/gtest.h>

#include "Engine/UI/UI.h"
#include "Framework/Layout/Layout.h"
#include "support/EngineFixture.h"

namespace {
using namespace Engine;

using LayoutFileTest = TestSupport::EngineTest;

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
    EXPECT_EQ(a->group(), b->group());
    ASSERT_NE(a->graphic, nullptr);
    EXPECT_EQ(a->graphic->gameObject()->name(), "mark");
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    std::string dump = DumpUITree(form);
    EXPECT_NE(dump.find("a {Image Toggle} sprite=UIKit/btn_green isOn=false rect=(10,10 100x50)"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("label {Text} text=\"Hello\""), std::string::npos) << dump;
}

}  // namespace
