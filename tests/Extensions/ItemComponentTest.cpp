// The item component over the real framework components: start-up checks, the objects it makes,
// load progress reaching the event component, and assets given back when instances go.
#include <gtest/gtest.h>

#include "Engine/Debug.h"
#include "Extensions/Item/ItemComponent.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Event/EventManager.h"
#include "support/FrameworkFixture.h"

namespace {
using namespace GameFramework;

class ItemComponentTest : public TestSupport::FrameworkTest {
protected:
    // Runs from the base fixture's set-up, so the settings are in place before the first frame of
    // a test. The update flag is turned on because the progress test depends on those events.
    void AddMore() override {
        item = Child<ItemComponent>("Item");
        item->m_EnableShowItemUpdateEvent = true;
        item->m_ItemGroups = {{"Coins", 60, 16, 60, 0}};
    }
    // The base set-up comes first because it provides the event component used for subscribing.
    // The asset is written here so that a later ShowItem has a file to load.
    void SetUp() override {
        FrameworkTest::SetUp();
        WriteAsset("Items/Coin.json", R"({"name":"Coin"})");
        event->Subscribe(ShowItemSuccessEventArgs::EventId, EventHandler::Bind(this, &ItemComponentTest::OnSuccess));
        event->Subscribe(ShowItemUpdateEventArgs::EventId, EventHandler::Bind(this, &ItemComponentTest::OnUpdate));
    }
    void OnSuccess(void*, ShowItemSuccessEventArgs& e) { shown.push_back(e.ItemId()); }
    void OnUpdate(void*, ShowItemUpdateEventArgs& e) { progress.push_back(e.Progress); }
    ItemComponent* item = nullptr;
    // Filled by the two handlers, so the tests can check both the values and how often each event
    // fired.
    std::vector<int> shown;
    std::vector<float> progress;
};

TEST_F(ItemComponentTest, StartMakesTheHelperTheInstanceRootAndTheConfiguredGroups) {
    Frame();
    Engine::Transform* t = item->gameObject()->transform();
    ASSERT_NE(t->Find("Item Helper"), nullptr);
    EXPECT_NE(t->Find("Item Helper")->gameObject()->GetComponent<DefaultItemHelper>(), nullptr);
    ASSERT_NE(t->Find("Item Instances"), nullptr);
    EXPECT_NE(t->Find("Item Instances")->Find("Item Group - Coins"), nullptr);
    EXPECT_TRUE(item->HasItemGroup("Coins"));
    // A repeated group name is refused with false, not with an exception.
    EXPECT_FALSE(item->AddItemGroup("Coins", 1, 1, 1, 0));
}

// Loading and event delivery take frames, so the results are read after three of them. One load
// gives a single progress value of 1 and one success. The shown coin then holds the one loaded
// asset that the later counts start from.
TEST_F(ItemComponentTest, ShowReportsProgressThenSuccessAndAReleasedInstanceGivesItsAssetBack) {
    Frame();
    item->ShowItem(3, ItemLogicType{}, "Items/Coin.json", "Coins");
    Frames(3);
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(shown, std::vector<int>{3});
    EXPECT_EQ(ResourceComponent::Manager()->LoadedAssetCount(), 1u);

    // The helper gives the asset back to the resource component when an instance goes.
    auto* helper =
        item->gameObject()->transform()->Find("Item Helper")->gameObject()->GetComponent<DefaultItemHelper>();
    // Captured by reference in the success callback, so it must stay in scope until the load has
    // finished.
    AssetPtr loaded;
    LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, AssetPtr a, float, void*) { loaded = a; };
    ResourceComponent::Manager()->LoadAsset("Items/Coin.json", 0, std::move(callbacks), nullptr);
    Frames(2);
    ASSERT_NE(loaded, nullptr);
    // Loading the same path again counts separately: one for the shown coin and one for this load.
    EXPECT_EQ(ResourceComponent::Manager()->LoadedAssetCount(), 2u);
    // A hand-made instance lets ReleaseItem be tried without touching the shown coin. Afterwards
    // the count drops from 2 to 1, and the remaining asset is the coin's.
    Engine::GameObject* instance = Engine::GameObject::CreateIn(scene, "Instance");
    helper->ReleaseItem(loaded, instance);
    Frame();
    EXPECT_EQ(ResourceComponent::Manager()->LoadedAssetCount(), 1u);
    EXPECT_EQ(Engine::GameObject::Find("Instance"), nullptr);
}

TEST_F(ItemComponentTest, UnknownHelperClassesAreLoggedAndNothingIsMade) {
    // A second component can not be made on the running object, so the first one's names are
    // checked through a fresh group.
    Frame();
    // Capture starts after the first frame, so the start-up messages are not part of it.
    Engine::LogCapture logs;
    // The type name is read when a group is added, so changing it now affects the next
    // AddItemGroup. A failure must leave neither a registered group nor a stray child object.
    item->m_ItemGroupHelperTypeName = "Nope.GroupHelper";
    EXPECT_FALSE(item->AddItemGroup("Gems", 60, 16, 60, 0));
    EXPECT_TRUE(logs.Contains("Can not create item group helper."));
    EXPECT_FALSE(item->HasItemGroup("Gems"));
    EXPECT_EQ(item->gameObject()->transform()->Find("Item Instances")->Find("Item Group - Gems"), nullptr);
}

// Uses the bare engine fixture, since each case has to build its own, deliberately incomplete, set
// of components.
class ItemComponentStartTest : public TestSupport::EngineTest {};

TEST_F(ItemComponentStartTest, MissingBaseOrEventComponentOrHelperStopsTheStart) {
    struct Case {
        bool base, event;
        const char* helper;
        const char* expected;
    };
    // Each case breaks one requirement and keeps the other two, so the expected message points to
    // a single cause.
    for (const Case& c : {Case{false, true, DefaultItemHelper::FullName, "Base component is invalid."},
                          Case{true, false, DefaultItemHelper::FullName, "Event component is invalid."},
                          Case{true, true, "Nope.Helper", "Can not create item helper."}}) {
        Engine::LogCapture logs;
        Engine::GameObject* root = Engine::GameObject::CreateIn(scene, "GameFramework");
        // The tree is built inactive so that no component begins before its siblings exist and its
        // fields are set. Activating the root and running a frame then starts them together.
        root->SetActive(false);
        if (c.base) Engine::GameObject::Create("Base", root)->AddComponent<BaseComponent>();
        if (c.event) Engine::GameObject::Create("Event", root)->AddComponent<EventComponent>();
        auto* component = Engine::GameObject::Create("Item", root)->AddComponent<ItemComponent>();
        component->m_ItemHelperTypeName = c.helper;
        component->m_ItemGroups = {{"Coins", 60, 16, 60, 0}};
        root->SetActive(true);
        Frame();
        EXPECT_TRUE(logs.Contains(c.expected)) << c.expected;
        EXPECT_FALSE(component->HasItemGroup("Coins")) << c.expected;
        // After a failed start, the configured groups are absent and adding one by hand is refused
        // too.
        EXPECT_FALSE(component->AddItemGroup("Other", 60, 16, 60, 0)) << c.expected;
        EXPECT_EQ(component->gameObject()->transform()->Find("Item Helper"), nullptr) << c.expected;
        // Removed at once so that the next case can not pick up this one's base or event
        // component.
        Engine::GameObject::DestroyImmediate(root);
        Frame();
    }
}

}  // namespace
