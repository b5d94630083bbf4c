// The service test panel: its layout arithmetic, the log it keeps, the rows it lays out, the
// transfer-code chain and what never reaches the log in the clear.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Renderer.h"
#include "Engine/UI/RectTransform.h"
#include "ParloomSDK/BridgeFixture.h"
#include "ParloomSDK/demo/ParloomSDKDemo.h"

using namespace Parloom;

class ServicePanelTest : public BridgeFixture {
protected:
    // Puts up the receiver for native answers before the panel, then returns the panel after its
    // first frame. Its log may already hold lines by then, so tests that count lines clear it
    // first.
    ParloomSDKDemo* MakePanel(bool web = false) {
        MakeReceiver();
        auto* demo = Engine::GameObject::Create("ParloomSDKDemo")->AddComponent<ParloomSDKDemo>();
        demo->hasTestWeb = web;
        Frame();  // starts it
        return demo;
    }
    // Runs the action of the first row with this label directly, without going through OnGUI. An
    // unknown label is recorded as a failure instead of being passed over.
    static void Press(ParloomSDKDemo* demo, const std::string& label) {
        for (auto& row : demo->Rows())
            if (row.label == label) return row.action();
        ADD_FAILURE() << "no row " << label;
    }
    // Compares whole lines, so a line that merely contains the text does not count.
    static bool Has(const ParloomSDKDemo* demo, const std::string& line) {
        return std::find(demo->logs.begin(), demo->logs.end(), line) != demo->logs.end();
    }
    void TearDown() override {
        // The pixel size is global and one test changes it, so it is put back before the base
        // fixture is torn down.
        Engine::UIScreen::SetPixelSize({Engine::kLayoutWidth, Engine::kLayoutHeight});
        BridgeFixture::TearDown();
    }
};

TEST_F(ServicePanelTest, ColumnArithmeticFollowsTheScreenSize) {
    struct Case {
        int w, h, bw, bh, top, step;
    } cases[] = {{1080, 1920, 540, 147, 642, 157}, {750, 1560, 375, 120, 525, 130}};
    // The expected numbers fit together: half the width, a thirteenth of the height with the
    // fraction dropped (1920 / 13 gives 147), and a step 10 larger than the button height. The
    // first top also fits a quarter of the height plus one button plus 15: 480 + 147 + 15 = 642
    // and 390 + 120 + 15 = 525.
    for (const auto& c : cases) {
        auto l = ParloomSDKDemo::LayoutFor(c.w, c.h);
        EXPECT_EQ(l.buttonWidth, c.bw);
        EXPECT_EQ(l.buttonHeight, c.bh);
        EXPECT_EQ(l.firstTop, c.top) << c.w << "x" << c.h;
        EXPECT_EQ(l.step, c.step);
    }
    Engine::UIScreen::SetPixelSize({1080, 1920});
    auto* demo = MakePanel();
    EXPECT_EQ(demo->buttonWith, 540);
    EXPECT_EQ(demo->buttonHeight, 147);
}

TEST_F(ServicePanelTest, LogKeepsThirtyLinesNewestFirst) {
    auto* demo = MakePanel();
    demo->logs.clear();
    for (int i = 1; i <= 31; ++i) demo->log("line " + std::to_string(i));
    Engine::NullRenderer r;
    demo->OnGUI(&r, {});
    ASSERT_EQ(demo->logs.size(), 30u);
    EXPECT_EQ(demo->logs.front(), "line 2");
    const std::string text = demo->LogText();
    EXPECT_EQ(text.rfind("line 31\n*************\n", 0), 0u);
    EXPECT_EQ(text.find("line 1\n"), std::string::npos);
}

TEST_F(ServicePanelTest, WebRowsOnlyWithTheWebTestAndTapsRunTheirRow) {
    auto* plain = MakePanel(false);
    auto rows = plain->Rows();
    // Gives the row's index, or rows.size() if the label is absent, which is how the missing web
    // row is checked below. It holds rows by reference, so it also works on the list assigned
    // later.
    auto at = [&](const std::string& l) {
        return std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.label == l; }) - rows.begin();
    };
    EXPECT_EQ(at("showAppOpenAdWithTimeout"), at("logThirdEventWithCustomEvent") + 1);
    EXPECT_EQ(at("isWebAdReady"), static_cast<long>(rows.size()));
    plain->hasTestWeb = true;
    rows = plain->Rows();
    EXPECT_EQ(at("isWebAdReady"), at("logThirdEventWithCustomEvent") + 1);
    EXPECT_EQ(rows.size(), 54u);

    // A tap on the third row's button (press and release inside it) runs that row once.
    plain->hasTestWeb = false;
    Engine::NullRenderer r;
    auto l = ParloomSDKDemo::LayoutFor(plain->screenWidth, plain->screenHeight);
    // Rows count from 0, so the third starts two steps below the first; 5 more pixels put the
    // point inside the button.
    Engine::Vector2 p{10, static_cast<float>(l.firstTop + 2 * l.step + 5)};
    plain->logs.clear();
    plain->OnGUI(&r, {p, true, false, true, {}});
    // The press alone does nothing. The release runs the row and writes its two lines, and a
    // further pass without input adds none.
    EXPECT_TRUE(plain->logs.empty());
    plain->OnGUI(&r, {p, false, true, false, {}});
    EXPECT_EQ(plain->logs, (std::vector<std::string>{"call IsPrivacyOptionsRequired", "isRequired: False"}));
    plain->OnGUI(&r, {p, false, false, false, {}});
    EXPECT_EQ(plain->logs.size(), 2u);
}

TEST_F(ServicePanelTest, TouchScrollingSplitsAtTheTopQuarter) {
    auto* demo = MakePanel();
    const float H = static_cast<float>(demo->screenHeight);
    demo->btnScrollPosition = {0, 100};
    demo->logScrollPosition = {100, 100};
    // The height is measured from the bottom, so 0.5 H lies below the top quarter and 0.9 H inside
    // it. The movement is subtracted from the position: 100 - (-40) = 140.
    demo->ScrollBy({30, -40}, H * 0.5f);  // lower part, moving up
    EXPECT_EQ(demo->btnScrollPosition.y, 140);
    EXPECT_EQ(demo->logScrollPosition.x, 100);
    demo->ScrollBy({30, -40}, H * 0.9f);  // top quarter
    // In the top quarter the log scrolls both ways, 100 - 30 = 70 sideways and 140 down, while the
    // button list stays where the first swipe left it.
    EXPECT_EQ(demo->logScrollPosition.x, 70);
    EXPECT_EQ(demo->logScrollPosition.y, 140);
    EXPECT_EQ(demo->btnScrollPosition.y, 140);
}

TEST_F(ServicePanelTest, TransferCodeChainsMaskedAndNothingBeforeIt) {
    auto* demo = MakePanel();
    // No code has been generated yet, so neither row may send a bind request to the native side.
    Press(demo, "bind transfer code");
    Press(demo, "bind transfer code and relogin");
    Deliver();
    RunQueue();
    EXPECT_EQ(std::count_if(Native().WireLog().begin(), Native().WireLog().end(),
                            [](const std::string& s) { return s.find("bindTransferCode") != std::string::npos; }),
              0);

    Press(demo, "generate transfer code");
    Deliver();
    RunQueue();
    // The panel keeps the code only once the answer has been delivered and the queue has run; the
    // bind row then sends this kept code in full.
    ASSERT_EQ(demo->transferCode, "SIM-TRANSFER-CODE");
    Press(demo, "bind transfer code");
    Deliver();
    RunQueue();
    EXPECT_EQ(Native().WireLog().back(), R"(bindTransferCode("SIM-TRANSFER-CODE"))");
    // The panel's line shows only the length and the last two characters: SIM-TRANSFER-CODE has 17
    // characters and ends in DE. The full code must be absent from both the panel's lines and the
    // engine log.
    EXPECT_TRUE(Has(demo, R"(generate transfer code success, {"transferCode":"[17 characters, ends DE]"})"));
    for (const auto& line : demo->logs) EXPECT_EQ(line.find("SIM-TRANSFER-CODE"), std::string::npos) << line;
    EXPECT_FALSE(AnyLineContains("SIM-TRANSFER-CODE"));
}

TEST_F(ServicePanelTest, AnswersAreWrittenWithoutSecretsAndMissingFlagsAreFalse) {
    auto* demo = MakePanel();
    Press(demo, "login with device");
    Press(demo, "get accountid and token");
    Deliver();
    RunQueue();
    const std::string token = ParloomSDKUser::instance().getSessionToken();
    // An empty token would be found in any line, so the search below means something only once the
    // token is known to have text.
    ASSERT_FALSE(token.empty());
    for (const auto& line : demo->logs) EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_TRUE(Has(demo, "sessionToekn is " + std::to_string(token.size())));

    // An answer that is not JSON must not stop the row: it still writes its seven lines, with the
    // missing flag shown as False.
    Native().SetScenario({{"answers", {{"getUMPParameters", "not json"}}}});
    demo->logs.clear();
    Press(demo, "GetUMPParameters");
    EXPECT_TRUE(Has(demo, "isEuropean: False"));
    EXPECT_EQ(demo->logs.size(), 7u);

    demo->logs.clear();
    Press(demo, "share facebook image");
    const std::string& b64 = ParloomSDKDemo::SharePictureBase64();
    const auto bytes = ParloomSDKDemo::DecodeBase64(b64);
    ASSERT_GE(bytes.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second byte is 'P', so this shows that
    // the text decodes to the start of a picture. The log line gives the two lengths and not the
    // data.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(demo->logs.front(), "share facebook image bytes-length:" + std::to_string(bytes.size()) +
                                      "; base64String-length: " + std::to_string(b64.size()));
}
