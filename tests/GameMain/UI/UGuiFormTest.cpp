/*
 * Drives a small form through the real UI component and checks two duties of the form base: moving
 * canvas sorting orders to the form's place in the stack, and giving back event subscriptions on
 * close. The fixture writes the form's layout, names it in a record lookup and adds one group;
 * opening then runs a few frames before the form is fetched. The form calls unsubscribe after the
 * base has closed, so each close also passes through the case where no subscriber is left. The
 * component type has to be registered before the layout that names it is instantiated.
 */
#include <gtest/gtest.h>

#include "../Extension/ShellFixture.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/UI/UGuiFormEx.h"
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"

using namespace Quillo;
using namespace GameFramework;

namespace {
// A form that subscribes two handlers on every open, as the screens do.
class Screen : public UGuiFormEx {
public:
    void OnOpen(IReference* u) override {
        UGuiFormEx::OnOpen(u);
        if (!subscribe) return;
        Subscribe(4301, EventHandler::Make(this, 1, [](void*, GameEventArgs&) {}));
        Subscribe(4302, EventHandler::Make(this, 2, [](void*, GameEventArgs&) {}));
    }
    void OnClose(bool s, IReference* u) override {
        UGuiFormEx::OnClose(s, u);
        // Finds no subscriber any more: the base has released it.
        UnSubscribe(4301, EventHandler::Make(this, 1, [](void*, GameEventArgs&) {}));
    }
    // While false, an open makes no subscription, which lets a test unsubscribe on a form that has
    // no subscriber.
    bool subscribe = true;
};

class UGuiFormTest : public TestSupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Layout::RegisterComponent<Screen>("Quillo.TestScreen");
        WriteAsset("UI/Screen.json", R"({"name":"Screen","components":[{"type":"Canvas","sortingOrder":5},
            {"type":"Quillo.TestScreen"}],"rect":{"sizeDelta":[300,200]},
            "children":[{"name":"Nested","active":false,"components":[{"type":"Canvas","sortingOrder":12}]}]})");
        ui = GameEntry::UI();
        ui->SetUIGroupHelperFactory([](Engine::GameObject* g) { return g->AddComponent<UGuiGroupHelper>(); });
        ui->AddUIGroup("Default", 2);
        ResourceRecordLookup::SetUIForm([](int id) -> std::optional<UIFormRecord> {
            if (id != static_cast<int>(EnumUIForm::UIMainForm)) return std::nullopt;
            return UIFormRecord{"UI/Screen.json", "Default", 2, false, false};
        });
    }
    Screen* Open() {
        UIExtension::OpenUIForm(ui, EnumUIForm::UIMainForm);
        Frames(3);
        return static_cast<Screen*>(UIExtension::GetUIForm(ui, EnumUIForm::UIMainForm));
    }
    UIComponent* ui = nullptr;
};
}  // namespace

TEST_F(UGuiFormTest, FormCanvasesFollowGroupAndStackDepthKeepingTheirOffsets) {
    Screen* form = Open();
    ASSERT_NE(form, nullptr);
    auto* nested = form->transform()->Find("Nested")->gameObject()->GetComponent<Engine::Canvas>();
    EXPECT_EQ(form->OriginalDepth(), 5);
    // 100 for each step of group depth and 100 for each place in the group, counted from 1, are
    // added to the authored order: 200 + 100 + 5 = 305.
    EXPECT_EQ(form->Depth(), 305);         // group 2, first in the group
    EXPECT_EQ(nested->sortingOrder, 312);  // inactive, shifted too
    // Place 3 gives 200 + 300 + 5 = 505, and the nested canvas keeps its authored lead of 7.
    form->OnDepthChanged(2, 3);
    EXPECT_EQ(form->Depth(), 505);
    EXPECT_EQ(nested->sortingOrder, 512);
    form->OnDepthChanged(2, 3);  // the same place again moves nothing
    EXPECT_EQ(form->Depth(), 505);
    EXPECT_EQ(nested->sortingOrder, 512);

    // The layout authors a size of 300 by 200; opening stretches the form over its parent, so the
    // size delta ends at zero.
    auto* rect = form->gameObject()->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta(), (Engine::Vector2{0, 0}));

    ui->AddUIGroup("Top", 3);
    Frame();
    auto* top = ui->GetUIGroup("Top")->Helper()->gameObject()->GetComponent<Engine::Canvas>();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->overrideSorting);
    EXPECT_EQ(top->sortingOrder, 300);
}

TEST_F(UGuiFormTest, CloseReleasesSubscriptionsAndReopenSubscribesAfresh) {
    Screen* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->Subscriber(), nullptr);
    // Taken while the form is open, so it counts the form's own subscriber; after a close the pool
    // must show one less in use.
    int pooled = ReferencePool::Info<EventSubscriber>().usingCount;

    form->Close();  // fades first: still open after the call
    EXPECT_TRUE(UIExtension::HasUIForm(ui, EnumUIForm::UIMainForm));
    Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, EnumUIForm::UIMainForm));
    EXPECT_EQ(form->Subscriber(), nullptr);
    EXPECT_EQ(ReferencePool::Info<EventSubscriber>().usingCount, pooled - 1);
    EXPECT_EQ(GameEntry::Event()->Count(4301), 0);
    EXPECT_EQ(GameEntry::Event()->Count(4302), 0);

    ASSERT_EQ(Open(), form);  // the kept object
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(GameEntry::Event()->Count(4301), 1);
    EXPECT_EQ(GameEntry::Event()->Count(4302), 1);

    form->Close(true);  // at once
    EXPECT_FALSE(UIExtension::HasUIForm(ui, EnumUIForm::UIMainForm));
    EXPECT_EQ(GameEntry::Event()->Count(4301), 0);

    form->subscribe = false;
    Frame();  // the closed form goes back to the cache at the next update
    ASSERT_EQ(Open(), form);
    // No handler was subscribed in this opening, so the call must neither fail nor leave a
    // subscriber taken from the pool.
    form->UnSubscribe(4301, EventHandler::Make(form, 1, [](void*, GameEventArgs&) {}));
    form->Close(true);
    EXPECT_EQ(form->Subscriber(), nullptr);
    EXPECT_EQ(ReferencePool::Info<EventSubscriber>().usingCount, pooled - 1);
}
