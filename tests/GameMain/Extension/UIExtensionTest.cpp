/*
 * Opens, finds, counts and closes UI forms through the extension helpers, then steps their two
 * coroutines with known frame times. The fixture registers one layout component, writes the asset
 * that names it, and installs a record lookup that has a row for a single form id. That lookup
 * reads the flag multi on every call, so a test picks single or multiple instances before its
 * first open. Using counts taken from the reference pool show who still holds a parameter record
 * after an open is refused or a form is closed.
 */
#include <gtest/gtest.h>

#include "Framework/Variable.h"
#include "GameMain/Scripts/Data/UI/UIFormParams.h"
#include "GameMain/Scripts/Extension/UIExtension.h"
#include "GameMain/Scripts/UI/UGuiForm.h"
#include "ShellFixture.h"

using namespace Quillo;
using namespace GameFramework;

namespace {
class FlyForm : public UGuiForm {
public:
    void OnOpen(IReference* u) override {
        UGuiForm::OnOpen(u);
        // The cast gives null for user data of another type, so a test checks param before it uses
        // it.
        param = dynamic_cast<UIItemsFlyParam*>(u);
    }
    UIItemsFlyParam* param = nullptr;
};

class UIExtensionTest : public TestSupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Layout::RegisterComponent<FlyForm>("Quillo.TestFlyForm");
        WriteAsset("UI/Fly.json", R"({"name":"Fly","components":[{"type":"Quillo.TestFlyForm"}]})");
        GameEntry::UI()->AddUIGroup("Default", 1);
        GameEntry::UI()->AddUIGroup("Top", 2);
        // The lambda keeps a pointer to this fixture and reads multi when called, not when
        // installed. It is valid only while the fixture lives.
        ResourceRecordLookup::SetUIForm([this](int id) -> std::optional<UIFormRecord> {
            if (id != static_cast<int>(EnumUIForm::UIItemsFlyForm)) return std::nullopt;
            return UIFormRecord{"UI/Fly.json", "Default", 1, multi, false};
        });
    }
    // The callback writes through the pointer, so the counter has to outlive the record. Each call
    // takes a new record.
    UIItemsFlyParam* Param(int* calls) {
        return UIItemsFlyParam::Create(UIItemsFlyParam::ItemType::COIN, UIItemsFlyParam::FlyTrackType::SceneDropCoin, 1,
                                       [calls] { ++*calls; }, {Engine::Vector3{1, 2, 0}});
    }
    // Other users of the pool may hold records too, so tests compare this with a count taken
    // earlier, not with zero.
    int Using() { return ReferencePool::Info<UIItemsFlyParam>().usingCount; }
    bool multi = false;
};
}  // namespace

TEST_F(UIExtensionTest, ASingleInstanceFormIsRefusedWhileLoadingOrOpenAndReusedAfterClose) {
    UIComponent* ui = GameEntry::UI();
    int calls = 0;
    int before = Using();
    auto first = UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, Param(&calls));
    ASSERT_TRUE(first.has_value());
    // No frame has run since the first open, so that form is still loading. has_value() is false
    // for a refused open.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, Param(&calls)).has_value());  // loading
    Frames(3);
    ASSERT_TRUE(UIExtension::HasUIForm(ui, EnumUIForm::UIItemsFlyForm));
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, Param(&calls)).has_value());  // open
    // Three records were created: one is held by the open form and the two refused ones are
    // released, which leaves before + 1.
    EXPECT_EQ(Using(), before + 1);  // refused records went back at once
    EXPECT_EQ(calls, 0);

    UGuiForm* form = UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm);
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);  // the open fade of 0 s has ended
    EXPECT_FALSE(UIExtension::HasUIForm(ui, EnumUIForm::UIItemsFlyForm, "NoSuchGroup"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, EnumUIForm::UIItemsFlyForm, "Top"));
    EXPECT_TRUE(UIExtension::HasUIForm(ui, EnumUIForm::UIItemsFlyForm, "Default"));
    EXPECT_EQ(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm, "NoSuchGroup"), nullptr);
    EXPECT_EQ(UIExtension::UIFormsCount(ui), 1);

    UIExtension::CloseUIForm(ui, form);
    UIExtension::CloseUIForm(ui, form);  // a second close changes nothing
    // The closed form gives its record back within these frames, so the count returns to its start
    // value.
    Frames(3);
    EXPECT_EQ(Using(), before);
    auto again = UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, Param(&calls));
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(ui->HasUIForm(*again));  // the kept form, opened at once
    // The same pointer as before the close shows that the instance was reused, not built again.
    EXPECT_EQ(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm), form);
    ASSERT_NE(static_cast<FlyForm*>(form)->param, nullptr);
    static_cast<FlyForm*>(form)->param->CompetedCallback();
    // The count was 0 before this call, so neither the refusals nor the close ran a callback.
    EXPECT_EQ(calls, 1);
}

TEST_F(UIExtensionTest, MultiInstanceRowsOpenTwiceAndUnknownIdsWarn) {
    multi = true;
    UIComponent* ui = GameEntry::UI();
    int calls = 0;
    // The fixture's lookup has no row for any id but UIItemsFlyForm, so 128 has to be the number
    // of that enum value.
    auto a = UIExtension::OpenUIForm(ui, 128, Param(&calls));
    auto b = UIExtension::OpenUIForm(ui, 128, Param(&calls));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    Frames(3);
    EXPECT_EQ(UIExtension::UIFormsCount(ui), 2);

    Engine::LogCapture log;
    int before = ReferencePool::Info<VarInt32>().usingCount;
    // The record is acquired after the count was taken, so an equal count below means the failed
    // open released it.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, 999, ReferencePool::Acquire<VarInt32>()).has_value());
    EXPECT_TRUE(log.Contains("Can not load UI form '999' from data table."));
    EXPECT_EQ(ReferencePool::Info<VarInt32>().usingCount, before);
    EXPECT_FALSE(UIExtension::HasUIFormsActive(ui, {EnumUIForm::UIMainForm}));
    // One open form from the list is enough: UIMainForm is not open here, UIItemsFlyForm is.
    EXPECT_TRUE(UIExtension::HasUIFormsActive(ui, {EnumUIForm::UIMainForm, EnumUIForm::UIItemsFlyForm}));
}

TEST_F(UIExtensionTest, FadeToAlphaSteps) {
    auto* obj = Engine::GameObject::Create("Panel");
    auto* group = obj->AddComponent<Engine::CanvasGroup>();
    auto* runner = obj->AddComponent<Engine::Slider>();  // any component can run the routine

    group->SetAlpha(0);
    runner->StartCoroutine(UIExtension::FadeToAlpha(group, 1, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // at once, on its first step

    // The routine takes its first step inside StartCoroutine with the current frame time, so a
    // frame of 0.2 s has to run before it starts.
    Frame(0.2f);  // frame time 0.2 s from here on
    group->SetAlpha(1);
    runner->StartCoroutine(UIExtension::FadeToAlpha(group, 0, 0.5f));
    std::vector<float> seen{group->alpha()};
    for (int i = 0; i < 3; ++i) {
        Frame(0.2f);
        seen.push_back(group->alpha());
    }
    ASSERT_EQ(seen.size(), 4u);
    // With 0.2 s steps over 0.5 s the progress is 0.4, 0.8, then 1.2 held at 1, so alpha goes from
    // 1 to 0.6, 0.2 and 0. The fourth value is compared exactly because the fade must end on its
    // target.
    EXPECT_NEAR(seen[0], 0.6f, 1e-5);
    EXPECT_NEAR(seen[1], 0.2f, 1e-5);
    EXPECT_NEAR(seen[2], 0.0f, 1e-5);
    EXPECT_EQ(seen[3], 0.0f);

    runner->SetValueWithoutNotify(0);
    runner->StartCoroutine(UIExtension::SmoothValue(runner, 1, 0.4f));
    // The first step covers 0.2 of 0.4 s, which is half the way from 0 to 1.
    EXPECT_NEAR(runner->value(), 0.5f, 1e-5);
    Frames(2, 0.2f);
    EXPECT_EQ(runner->value(), 1.0f);
}
