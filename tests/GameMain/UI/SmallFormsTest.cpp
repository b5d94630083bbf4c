// The reward fly form, the tips banner, the guide finger, the "adapt" rule and the agreement
// popup, opened through the real UI framework from their layout files.
#include <gtest/gtest.h>

#include "Engine/Loop.h"
#include "FormFixture.h"
#include "Framework/Components/EventComponent.h"
#include "Framework/Components/SettingComponent.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/UIAgreementForm.h"
#include "GameMain/Scripts/UI/UIGuideForm.h"
#include "GameMain/Scripts/UI/UIItemsFlyForm.h"
#include "GameMain/Scripts/UI/UITipsForm.h"
#include "Platform/BrowserOpener.h"

using namespace Quillo;
using Engine::Vector3;

namespace {

// Drives the forms by opening them with a parameter or by firing events at them, then steps frames
// and reads the state of their nodes. Sixty frames count as one second, so the frame counts stand
// for animation times, and an effect is read only after at least one frame. Icon flights report
// through callbacks that write to locals of the test. The agreement popup takes another path: a
// derived fixture builds it straight from its layout file, taps it through injected input and
// records the addresses it opens.
class SmallFormsTest : public TestSupport::FormTest {
protected:
    // Wraps one start point into the list that Create takes. Without an argument the flight gets
    // the zero vector.
    static UIItemsFlyParam* Fly(UIItemsFlyParam::ItemType type, UIItemsFlyParam::FlyTrackType track, int n,
                                std::function<void()> cb, Vector3 start = {}) {
        return UIItemsFlyParam::Create(type, track, n, std::move(cb), {start});
    }
    // Counts form instances, not icons: overlapping flights give two, and zero means that the last
    // one has closed.
    int OpenFlyForms() { return static_cast<int>(ui->GetUIForms(TestSupport::FormAsset("UIItemsFlyForm")).size()); }
    // Tests run a frame before they look at the result. Events fired together take effect in the
    // order they were fired.
    void Fire(GameFramework::GameEventArgs* e) { GameEntry::Event()->Fire(this, e); }
};

TEST_F(SmallFormsTest, TwentyCoinsGiveTwentyCallbacksAndCloseAfterTheLast) {
    int calls = 0;
    bool openAtLastCall = false;
    UIItemsFlyForm* form = nullptr;
    UIExtension::OpenUIForm(
        ui, EnumUIForm::UIItemsFlyForm,
        Fly(UIItemsFlyParam::ItemType::COIN, UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, 20, [&] {
            // Looked up inside the twentieth callback, because the form has to be still open at
            // that moment; a check after the loop could come too late.
            if (++calls == 20) openAtLastCall = OpenFlyForms() == 1;
        }));
    Frame();
    Frame();
    form = dynamic_cast<UIItemsFlyForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->FlyItems().size(), 20u);
    EXPECT_EQ(form->FlyItems()[0].item->transform()->GetSiblingIndex(), 19);  // icon 0 drawn on top
    // Icon 1 grows as icon 0 did, 0.05 s (three frames) later.
    Frame();
    // Icon 0's scale at this early moment of its growth is the reference that icon 1 must match
    // three frames later.
    float s0 = form->FlyItems()[0].item->transform()->localScale().x;
    EXPECT_GT(s0, 0);
    EXPECT_EQ(form->FlyItems()[1].item->transform()->localScale().x, 0);
    Frames(3);
    EXPECT_NEAR(form->FlyItems()[1].item->transform()->localScale().x, s0, 1e-4f);
    // The 4 added below stands for the one and the three frames already run since the form was
    // found. Nineteen gaps of 0.05 s make 0.95 s, and a flight of 1.7 s brings it to 2.65 s; the
    // tolerance of 0.1 s is six frames.
    int frames = RunUntil([&] { return calls == 20; }, 4);
    // The 20th icon arrives about 0.95 + 1.7 s after the open.
    EXPECT_NEAR((frames + 4) / 60.0f, 2.65f, 0.1f);
    EXPECT_TRUE(openAtLastCall);
    // The close runs on the frame after the last arrival; the frame after that recycles the form.
    Frames(2);
    EXPECT_EQ(OpenFlyForms(), 0);
    EXPECT_EQ(calls, 20);
    // A later open with fewer icons reuses the copies and leaves the rest inactive.
    int calls2 = 0;
    UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm,
                            Fly(UIItemsFlyParam::ItemType::GEM, UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack,
                                3, [&] { ++calls2; }));
    Frames(2);
    form = dynamic_cast<UIItemsFlyForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm));
    ASSERT_NE(form, nullptr);
    // Still twenty children for three icons, since the copies outlive the close. Counting down
    // from icon 0 at index 19, the three use 19, 18 and 17, so child 16 is the first that must be
    // inactive.
    EXPECT_EQ(form->ItemRoot()->childCount(), 20);
    EXPECT_FALSE(form->ItemRoot()->GetChild(16)->gameObject()->activeSelf());
    RunUntil([&] { return calls2 == 3; }, 3);
    EXPECT_EQ(calls2, 3);
}

TEST_F(SmallFormsTest, OverlappingFlightsBothDeliverEveryCallback) {
    int a = 0, b = 0;
    UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm,
                            Fly(UIItemsFlyParam::ItemType::COIN,
                                UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, 20, [&] { ++a; }));
    // Half a second in, the first flight of about 2.65 s is still under way, so the second open
    // needs a form of its own. Separate counters show that neither flight loses callbacks or hands
    // them to the other.
    Frames(30);
    UIExtension::OpenUIForm(
        ui, EnumUIForm::UIItemsFlyForm,
        Fly(UIItemsFlyParam::ItemType::GEM, UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, 20, [&] { ++b; }));
    Frames(3);
    EXPECT_EQ(OpenFlyForms(), 2);
    RunUntil([&] { return a == 20 && b == 20; }, 5);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 20);
    Frame();
    EXPECT_EQ(OpenFlyForms(), 0);
}

// The parameter asks for three icons, but this track flies one and calls back once.
TEST_F(SmallFormsTest, DropCoinFliesOneIconFromTheWorldPointAndCallsOnce) {
    int calls = 0;
    UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm,
                            Fly(UIItemsFlyParam::ItemType::BATTLECOIN, UIItemsFlyParam::FlyTrackType::SceneDropCoin, 3,
                                [&] { ++calls; }, {1.5f, -2, 0}));
    UIItemsFlyForm* form = nullptr;
    RunUntil(
        [&] { return (form = dynamic_cast<UIItemsFlyForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm))); },
        1);
    ASSERT_NE(form, nullptr);
    // Its first frame of flight leaves from the world point (x 100 in layout units).
    Engine::Transform* coin = form->FlyItems()[0].item->transform();
    // World units become layout units at 100 to 1, so (1.5, -2) is (150, -200).
    const Vector3 start(150, -200, 0), first = coin->localPosition();
    EXPECT_FALSE(form->FlyItems()[1].item->activeSelf());
    Vector3 last = first;
    RunUntil(
        [&] {
            // Follows the coin only until the callback has run, so that last keeps a position from
            // the flight and not one set by the close.
            if (calls == 0) last = coin->localPosition();
            return calls > 0;
        },
        1);
    // A flight that began elsewhere would show a large first distance from the drop point. Less
    // than a tenth of the whole way means that it left from there.
    float whole = (last - start).magnitude(), firstStep = (first - start).magnitude();
    EXPECT_GT(whole, 100);
    EXPECT_LT(firstStep, 0.1f * whole);
    // Leaves time for the close, and for a second callback to show itself if there were one.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OpenFlyForms(), 0);
}

// With no icons there is no last arrival to end the form, so it has to close by itself.
TEST_F(SmallFormsTest, FlyFormWithoutParameterClosesAtOnce) {
    UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm, nullptr);
    Frames(3);
    EXPECT_EQ(OpenFlyForms(), 0);
}

TEST_F(SmallFormsTest, AdaptRuleShrinksOnlyShortScreens) {
    struct Case {
        float w, h, scale;
    };
    // The shape of the screen decides, not its pixel count: 1080x1920 and 720x1280 share one ratio
    // and one scale. 1920/1080 = 1.778 divided by 1560/750 = 2.08 gives 0.8547. 2340/1080 = 2.167
    // lies above 2.08, and the scale stays at 1 instead of growing.
    for (Case c : {Case{1080, 1920, 0.8547f}, Case{1080, 2340, 1}, Case{750, 1560, 1}, Case{720, 1280, 0.8547f}}) {
        Engine::UIScreen::SetPixelSize({c.w, c.h});
        auto* node = Engine::GameObject::Create("adapt");
        UGuiForm::ApplyAdapt(node->transform());
        EXPECT_NEAR(node->transform()->localScale().x, c.scale, 1e-4) << c.w << "x" << c.h;
    }
    // The fly form scales its "adapt" node and the icon template's image child.
    Engine::UIScreen::SetPixelSize({1080, 1920});
    UIExtension::OpenUIForm(
        ui, EnumUIForm::UIItemsFlyForm,
        Fly(UIItemsFlyParam::ItemType::COIN, UIItemsFlyParam::FlyTrackType::SceneDropCoin, 1, nullptr));
    Frame();
    auto* form = UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm);
    ASSERT_NE(form, nullptr);
    EXPECT_NEAR(form->transform()->Find("adapt")->localScale().x, 0.8547f, 1e-4);
    EXPECT_NEAR(form->transform()->Find("adapt/Item/icon")->localScale().x, 0.8547f, 1e-4);
}

// A message that arrives while the banner shows is dropped, not queued: once the banner is gone,
// the next text is "Third" and not "Second".
TEST_F(SmallFormsTest, TipsShowOneMessageAtATime) {
    auto* tips = Open<UITipsForm>(EnumUIForm::UITipsForm);
    ASSERT_NE(tips, nullptr);
    auto* banner = tips->transform()->Find("fullTipsBg")->gameObject();
    auto* label = banner->transform()->Find("tipText")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_FALSE(banner->activeSelf());
    Fire(TipsEventArgs::Create("Not enough coins"));
    Fire(TipsEventArgs::Create("Second"));
    Frame();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(label->text(), "Not enough coins");
    Vector3 start = banner->transform()->position();
    // 0.75 s in, the banner is still rising; after 50 more frames, about 1.6 s in all, it is gone.
    Frames(45);
    EXPECT_GT(banner->transform()->position().y, start.y + 100);  // moving up
    Frames(50);
    EXPECT_FALSE(banner->activeSelf());
    // True with the banner already hidden, so this flag does not mean that a banner is visible.
    // The form takes the next message in this state.
    EXPECT_TRUE(tips->IsShowTips());
    Fire(TipsEventArgs::Create("Third"));
    Frame();
    EXPECT_EQ(label->text(), "Third");
}

TEST_F(SmallFormsTest, GuideFingerFollowsShowHideAndTemporaryHide) {
    auto* guide = Open<UIGuideForm>(EnumUIForm::UIGuideForm);
    ASSERT_NE(guide, nullptr);
    auto* target = Engine::GameObject::Create("battle_btn");
    EXPECT_FALSE(guide->FingerShown());
    // The finger stands at the position given here, while the target decides how long it may stay.
    Fire(ShowGuidePrintFingerEventArgs::Create(target, Engine::Vector2{300, 400}));
    Frame();
    EXPECT_TRUE(guide->FingerShown());
    Vector3 p = guide->Finger()->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, 400);
    // A popup hides it and brings it back at the same place.
    Fire(TempHideGuideEventArgs::Create());
    Frame();
    EXPECT_FALSE(guide->FingerShown());
    Fire(TempRecoverGuideEventArgs::Create());
    Frame();
    EXPECT_TRUE(guide->FingerShown());
    EXPECT_FLOAT_EQ(guide->Finger()->transform()->position().x, 300);
    // A recover without a hide changes nothing; a hide while hidden clears the target.
    Fire(TempRecoverGuideEventArgs::Create());
    Frame();
    EXPECT_TRUE(guide->FingerShown());
    Fire(TempHideGuideEventArgs::Create());
    // The plain hide falls between the temporary hide and its recover. It has to clear the target
    // as well, or the recover would bring the finger back.
    Fire(HideGuidePrintFingerEventArgs::Create());
    Fire(TempRecoverGuideEventArgs::Create());
    Frame();
    EXPECT_FALSE(guide->FingerShown());
    EXPECT_EQ(guide->CurrentTarget(), nullptr);
    // An inactive (or destroyed) target hides the finger at the next update.
    Fire(ShowGuidePrintFingerEventArgs::Create(target, Engine::Vector2{1, 1}));
    Frame();
    // No event is fired here: the guide has to notice the inactive target in its own update.
    target->SetActive(false);
    Frame();
    EXPECT_FALSE(guide->FingerShown());
    target->SetActive(true);
    // Afterwards CurrentTarget has to read null rather than point at the destroyed object.
    Engine::GameObject::Destroy(target);
    Frames(2);
    EXPECT_EQ(guide->CurrentTarget(), nullptr);
}

// Adds the popup and a recording opener to the base fixture. The opener is in place before the
// popup exists, so no tap can start a real browser.
class AgreementTest : public SmallFormsTest {
protected:
    void SetUp() override {
        SmallFormsTest::SetUp();
        Platform::BrowserOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        std::ifstream in(std::string(QUILLO_CONTENT_DIR) + "/" + TestSupport::FormAsset("UIAgreementForm"));
        std::stringstream ss;
        ss << in.rdbuf();
        // Built with no parent and without the UI component. One frame runs before a test reads
        // its texts or taps it.
        popup = GameFramework::Layout::Instantiate(ss.str(), nullptr, "UIAgreementForm");
        Frame();
    }
    void TearDown() override {
        // The opener captures this fixture. Left in place, it would let a later test write into a
        // destroyed object.
        Platform::BrowserOpener::SetOpener(nullptr);
        SmallFormsTest::TearDown();
    }
    // Taps are injected in layout coordinates, so the centre of the world rectangle is converted
    // first: x 100 with width 40 gives 120 before the conversion. The path must name a node with a
    // RectTransform.
    Engine::Vector2 LayoutCentre(const std::string& path) {
        Engine::Rect w =
            popup->transform()->Find(path)->gameObject()->GetComponent<Engine::RectTransform>()->WorldRect();
        return Engine::UIScreen::ToLayout({w.x + w.width / 2, w.y + w.height / 2});
    }
    void Tap(Engine::Vector2 p) {
        Engine::Input::InjectTap(p);
        Frames(3);
    }
    Engine::GameObject* popup = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AgreementTest, FillsItsTextsAndAcceptStoresTheSettingOnly) {
    auto* form = popup->GetComponent<UIAgreementForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->titleText && form->acceptText && form->des);
    EXPECT_EQ(form->titleText->text(), "Welcome");
    EXPECT_EQ(form->acceptText->text(), "Accept");
    EXPECT_NE(form->des->text().find("<link="), std::string::npos);
    EXPECT_FALSE(GameEntry::Setting()->GetBool("Agreement", false));
    Tap(LayoutCentre("popup_bg/Accept"));
    EXPECT_TRUE(GameEntry::Setting()->GetBool("Agreement", false));
    EXPECT_FALSE(Engine::Loop::Instance().QuitRequested());
    EXPECT_TRUE(popup->activeSelf());  // the start-up removes it
}

TEST_F(AgreementTest, DeclineQuitsWithoutWritingTheSetting) {
    Tap(LayoutCentre("popup_bg/btnCancel"));
    EXPECT_TRUE(Engine::Loop::Instance().QuitRequested());
    EXPECT_FALSE(GameEntry::Setting()->GetBool("Agreement", false));
    // The loop is a single shared instance, so a quit request left set would carry over into later
    // tests.
    Engine::Loop::Instance().ResetQuit();
}

TEST_F(AgreementTest, LinksOpenOnlyWebAddresses) {
    Tap(LayoutCentre("popup_bg/PrivacyPolicy"));
    Tap(LayoutCentre("popup_bg/TermsService"));
    // Exactly two: each tap reached its button and opened one address.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://quillo.example/privacy");
    // A link in the description opens its own address; one that is not a web address is refused.
    auto* form = popup->GetComponent<UIAgreementForm>();
    form->des->SetText("<link=\"https://quillo.example/terms\">terms</link> <link=\"file:///etc/passwd\">x</link>");
    Engine::PointerEventData e;
    Engine::Rect w = form->des->rectTransform()->WorldRect();
    // Ten units in from the left and down from the top edge, which is y + height as y grows
    // upwards. That point lies on "terms", the first link.
    e.position = {w.x + 10, w.y + w.height - 10};
    form->OnPointerClick(e);
    // Null measuring: half the font size a character; "terms " is six characters.
    e.position = {w.x + form->des->fontSize * 0.5f * 6.5f, w.y + w.height - 10};
    // Aims at the middle of character 6, counted from 0: "terms " fills 0 to 5, so 6.5 half-sizes
    // land on the "x". Its file address is refused, and the count stays at three: two buttons and
    // one link.
    form->OnPointerClick(e);
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.back(), "https://quillo.example/terms");

    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme must be http or https in either case, with something after the slashes. A space
    // or a quote refuses the whole address even behind https, and so does an empty string.
    for (Case c :
         {Case{"https://a.example/x?y=1", true}, Case{"HTTP://a.example", true}, Case{"http://", false},
          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"https://a.example/ --x", false},
          Case{"https://a.example/\"; rm -rf ~", false}, Case{"ftp://a.example", false}, Case{"", false}})
        EXPECT_EQ(Platform::BrowserOpener::IsSafeWebAddress(c.url), c.ok) << c.url;
}

}  // namespace
