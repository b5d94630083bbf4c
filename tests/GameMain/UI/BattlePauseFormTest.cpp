// The pause popup: end asks to settle once per open, back closes only the popup, any battle
// state change closes it.
#include "GameMain/Scripts/UI/UIBattlePauseForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

class BattlePauseFormTest : public ScreensTest {
protected:
    // Gives null both when the path doesn't exist and when the object there has no button.
    Engine::Button* ButtonOf(UIBattlePauseForm* f, const char* path) {
        auto* t = f->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Engine::Button>() : nullptr;
    }
};

TEST_F(BattlePauseFormTest, EndAsksToSettleOncePerOpenAndTheStateChangeCloses) {
    // Lives outside the loop, so the count adds up over both opens: two presses give 1 after the
    // first open and 2 after the second. The limit of one request therefore starts afresh with
    // each open.
    EventLog<PauseSettleLevelEventArgs> settle;
    for (int open = 0; open < 2; ++open) {
        auto* pause = Open<UIBattlePauseForm>(EnumUIForm::UIBattlePauseForm);
        ASSERT_NE(pause, nullptr);
        auto* end = ButtonOf(pause, "popup_bg/end_battle_btn");
        ASSERT_TRUE(Press(end));
        ASSERT_TRUE(Press(end));
        Frames(2);
        EXPECT_EQ(settle.Count(), static_cast<size_t>(open + 1));
        EXPECT_TRUE(IsOpen(EnumUIForm::UIBattlePauseForm));  // up until the state changes
        // The first pass changes to Settlement and the second to Stop, which shows that closing
        // isn't tied to one target state.
        FireState(BattleState::Battling, open ? BattleState::Stop : BattleState::Settlement);
        Frames(2);
        EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePauseForm));
    }
}

TEST_F(BattlePauseFormTest, BackClosesOnlyThePopup) {
    auto* pause = Open<UIBattlePauseForm>(EnumUIForm::UIBattlePauseForm);
    ASSERT_NE(pause, nullptr);
    EventLog<PauseSettleLevelEventArgs> settle;
    ASSERT_TRUE(Press(ButtonOf(pause, "popup_bg/close_btn")));
    Frames(2);
    EXPECT_FALSE(IsOpen(EnumUIForm::UIBattlePauseForm));
    // The popup is gone, but no request to settle was sent, so the battle isn't ended by going
    // back.
    EXPECT_EQ(settle.Count(), 0u);
    // Reads the label through the pointer to the closed form, so this relies on the form object
    // outliving its close.
    auto* label = pause->transform()->Find("popup_bg/end_battle_btn/text")->gameObject()->GetComponent<Engine::Text>();
    EXPECT_EQ(label->text(), "End battle");
}

}  // namespace
