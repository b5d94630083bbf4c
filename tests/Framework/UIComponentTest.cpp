/*
 * Checks how the UI component drives its forms through loading, opening, covering, closing, reuse
 * and a cancelled load. Forms are built from JSON assets the fixture writes, and each HookForm
 * callback appends a line with its object's name to the list behind g_hooks, so a test can compare
 * a whole call sequence at once. A first open needs frames to finish, so the tests run Frames
 * before they look at the form. User data travels as pooled VarInt32 references, and the pool's
 * using count shows whether they came back.
 */
#include <gtest/gtest.h>

#include "Framework/Layout/Layout.h"
#include "Framework/Variable.h"
#include "support/FrameworkFixture.h"

using namespace GameFramework;

namespace {
// Forms are created from a registered type name, so no test can hand them its list; this pointer
// is their way to it. While it is null, Note records nothing.
std::vector<std::string>* g_hooks = nullptr;

class HookForm : public UIFormLogic {
public:
    void OnInit(IReference* u) override {
        UIFormLogic::OnInit(u);
        Note("init");
    }
    void OnOpen(IReference* u) override {
        UIFormLogic::OnOpen(u);
        auto* v = dynamic_cast<VarInt32*>(u);
        // -1 stands for null user data or data of another type, since the cast gives null for
        // both. B is opened with nullptr and so notes "open -1".
        Note("open " + std::to_string(v ? v->Value() : -1));
    }
    void OnClose(bool s, IReference* u) override {
        UIFormLogic::OnClose(s, u);
        Note("close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Note("pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Note("resume");
    }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnRecycle() override { Note("recycle"); }
    void OnDepthChanged(int g, int d) override { Note("depth " + std::to_string(g) + " " + std::to_string(d)); }

private:
    void Note(const std::string& s) {
        if (g_hooks) g_hooks->push_back(gameObject()->name() + " " + s);
    }
};

class RecordingGroupHelper : public UIGroupHelperBase {
public:
    void SetDepth(int d) override { depths.push_back(d); }
    std::vector<int> depths;
};

class UIComponentTest : public TestSupport::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_hooks = &hooks;
        Layout::RegisterComponent<HookForm>("Test.HookForm");
        WriteAsset("UI/A.json",
                   R"({"name":"A","components":[{"type":"Test.HookForm"},{"type":"CanvasGroup","alpha":0.5}]})");
        WriteAsset("UI/B.json", R"({"name":"B","components":[{"type":"Test.HookForm"}]})");
        // Set before the group is added, so the group gets a recording helper and its first depth,
        // 2, is already in the list that the depth check reads.
        ui->SetUIGroupHelperFactory(
            [this](Engine::GameObject* g) { return helper = g->AddComponent<RecordingGroupHelper>(); });
        ASSERT_TRUE(ui->AddUIGroup("Default", 2));
        // A second group of the same name is refused and changes nothing: the hooks below still
        // report depth 2, not 5.
        EXPECT_FALSE(ui->AddUIGroup("Default", 5));
    }
    void TearDown() override {
        // Cut before the base teardown, so callbacks that run while the scene goes away add no
        // lines.
        g_hooks = nullptr;
        FrameworkTest::TearDown();
    }
    VarInt32* Box(int v) {
        // Acquiring raises the using count. The tests never release the box themselves; that is
        // left to the UI component.
        auto* b = ReferencePool::Acquire<VarInt32>();
        b->SetValue(v);
        return b;
    }
    std::vector<std::string> hooks;
    RecordingGroupHelper* helper = nullptr;
};
}  // namespace

TEST_F(UIComponentTest, OpenCoverPauseAndCloseInTheFrameworkOrder) {
    int a = ui->OpenUIForm("UI/A.json", "Default", 0, false, Box(1));
    EXPECT_TRUE(ui->IsLoadingUIForm(a));
    EXPECT_TRUE(ui->IsLoadingUIForm("UI/A.json"));
    Frames(3);
    ASSERT_TRUE(ui->HasUIForm(a));
    // The depth pair is the group's depth, then the form's place in the group: 2 from AddUIGroup
    // and 1 for the first form. B, opened above it, gets "2 2".
    EXPECT_EQ((std::vector<std::string>{"A init", "A open 1", "A depth 2 1", "A resume", "A reveal"}), hooks);

    hooks.clear();
    int b = ui->OpenUIForm("UI/B.json", "Default", 0, true, nullptr);
    Frames(3);
    ASSERT_TRUE(ui->HasUIForm(b));
    // B is on top and pauses what it covers.
    EXPECT_EQ((std::vector<std::string>{"B init", "B open -1", "B depth 2 2", "B resume", "B reveal", "A depth 2 1",
                                        "A cover", "A pause"}),
              hooks);
    EXPECT_EQ(ui->GetUIGroup("Default")->CurrentUIForm(), ui->GetUIForm(b));
    EXPECT_FALSE(ui->GetUIForm(a)->Handle()->activeSelf());

    hooks.clear();
    ui->CloseUIForm(b);
    // No frame runs after the close, so this whole sequence happens inside CloseUIForm: B is
    // covered and paused before it closes, then A gets its depth, resumes and is revealed.
    EXPECT_EQ((std::vector<std::string>{"B cover", "B pause", "B close", "A depth 2 1", "A resume", "A reveal"}),
              hooks);
    EXPECT_TRUE(ui->GetUIForm(a)->Handle()->activeSelf());

    // A group's new depth reaches its helper and its forms.
    hooks.clear();
    ui->GetUIGroup("Default")->SetDepth(4);
    EXPECT_EQ(helper->depths, (std::vector<int>{2, 4}));
    // A depth change alone must not resume or reveal the form again; A keeps its place 1.
    EXPECT_EQ(hooks, std::vector<std::string>{"A depth 4 1"});
}

TEST_F(UIComponentTest, ClosedFormsAreReusedAndTheOpenUserDataIsReleased) {
    // A baseline, not zero, because the pool is static and outlives a single test.
    int before = ReferencePool::Info<VarInt32>().usingCount;
    int first = ui->OpenUIForm("UI/A.json", "Default", 0, false, Box(7));
    Frames(3);
    Engine::GameObject* obj = ui->GetUIForm(first)->Handle();
    ui->CloseUIForm(first);
    Frames(3);
    EXPECT_EQ(ReferencePool::Info<VarInt32>().usingCount, before);

    hooks.clear();
    int second = ui->OpenUIForm("UI/A.json", "Default", 0, false, Box(8));
    // The serial id belongs to the opening, not to the object, so a reused form still gets a new
    // one.
    EXPECT_NE(second, first);
    // Taken from the pool: open at once, same object, no second init.
    ASSERT_TRUE(ui->HasUIForm(second));
    EXPECT_EQ(ui->GetUIForm(second)->Handle(), obj);
    EXPECT_EQ(hooks.front(), "A open 8");
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "A init"), 0);
    ui->CloseAllLoadedUIForms();
    Frames(3);
    EXPECT_EQ(ReferencePool::Info<VarInt32>().usingCount, before);
}

TEST_F(UIComponentTest, CloseWhileLoadingCancelsTheOpen) {
    int before = ReferencePool::Info<VarInt32>().usingCount;
    int s = ui->OpenUIForm("UI/A.json", "Default", 0, false, Box(1));
    // Closed before a frame has run, so the form never comes to exist. No hook runs, yet the box
    // must go back to the pool although no OnOpen received it.
    ui->CloseUIForm(s);
    Frames(4);
    EXPECT_FALSE(ui->HasUIForm(s));
    EXPECT_FALSE(ui->HasUIForm("UI/A.json"));
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(ReferencePool::Info<VarInt32>().usingCount, before);
    // The box is acquired before the call can throw, so the count below also proves that a refused
    // open releases its user data.
    EXPECT_THROW(ui->OpenUIForm("UI/A.json", "Nope", 0, false, Box(2)), GameFrameworkException);
    EXPECT_EQ(ReferencePool::Info<VarInt32>().usingCount, before);
}
