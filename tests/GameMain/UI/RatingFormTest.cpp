// The rating popup: the star rule, what a submit starts by the chosen star, the submit button
// that waits for a star, and the guide and popup events around it.
#include "GameMain/Scripts/UI/UIRatingForm.h"
#include "ScreensFixture.h"

using namespace Quillo;
using namespace QuilloTest;

namespace {

// Gives both tests a short way to read the stars and reach the submit button of an open popup; the
// running game comes from the base fixture.
class RatingFormTest : public ScreensTest {
protected:
    // One character per star in toggle order, so five stars with the first three lit read "***..".
    std::string Lit(UIRatingForm* f) {
        std::string s;
        for (auto* t : f->Toggles()) s += t->isOn() ? '*' : '.';
        return s;
    }
    Engine::Button* Submit(UIRatingForm* f) {
        return f->gameObject()->GetComponent<UIBehavior>()->FindButton("submitBtn");
    }
};

TEST_F(RatingFormTest, TappingAStarLightsItAndEveryStarBeforeIt) {
    // Cleared first, so the true value found below can only come from opening the form.
    player->userData.isRating = false;
    EventLog<TempHideGuideEventArgs> hide;
    auto* f = Open<UIRatingForm>(EnumUIForm::UIRatingForm);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Toggles().size(), 5u);
    EXPECT_TRUE(player->userData.isRating);
    EXPECT_EQ(hide.Count(), 1u);
    EXPECT_EQ(Lit(f), ".....");
    EXPECT_FALSE(Submit(f)->IsInteractable());
    EXPECT_FALSE(Press(Submit(f)));

    // Taps are zero-based and run on one open popup. Repeating 0 and 4 shows that a second tap on
    // a star does not switch it off, and going from 4 to 3 shows that a lower choice darkens the
    // stars after it.
    struct {
        int tap;
        const char* lit;
        int index;
    } taps[] = {{2, "***..", 2}, {0, "*....", 0}, {0, "*....", 0}, {4, "*****", 4}, {4, "*****", 4}, {3, "****.", 3}};
    for (auto& t : taps) {
        ASSERT_TRUE(Press(f->Toggles()[t.tap])) << t.tap;
        Frames(1);
        EXPECT_EQ(Lit(f), t.lit) << "after star " << t.tap;
        EXPECT_EQ(f->ClickToggleIndex(), t.index) << "after star " << t.tap;
    }
    EXPECT_TRUE(Submit(f)->IsInteractable());
}

TEST_F(RatingFormTest, SubmitStartsTheReviewFlowOfTheChosenStarAndCloses) {
    EXPECT_EQ(UIRatingForm::ReviewFor(4), UIRatingForm::Review::OpenReview);
    EXPECT_EQ(UIRatingForm::ReviewFor(3), UIRatingForm::Review::RequireRate);
    // Besides the three low stars, -1 and 5 lie just outside the five toggles and must start
    // nothing either.
    for (int i : {0, 1, 2, -1, 5}) EXPECT_EQ(UIRatingForm::ReviewFor(i), UIRatingForm::Review::None) << i;

    struct {
        int star;
        const char* started;  // the first line the review flow logs, or none
    } cases[] = {
        {4, "requestFlowOperation Start"}, {3, "playReviewInfoAsyncOperation start"}, {2, nullptr}, {0, nullptr}};
    // The event logs are created anew in each round, before the popup opens, so their counts cover
    // one open and one close.
    for (auto& c : cases) {
        EventLog<TempRecoverGuideEventArgs> recover;
        EventLog<UIPopupFormClosedEventArgs> closed;
        auto* f = Open<UIRatingForm>(EnumUIForm::UIRatingForm);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Lit(f), ".....") << "a new open starts with every star off";
        ASSERT_TRUE(Press(f->Toggles()[c.star]));
        // Drops what opening and tapping logged, so the lines checked below belong to the submit.
        log->Clear();
        ASSERT_TRUE(Press(Submit(f)));
        // Pressed again before a frame has run, with the result ignored: the counts of one below
        // must hold whether or not this press lands.
        Press(Submit(f));
        Frames(3);
        EXPECT_FALSE(IsOpen(EnumUIForm::UIRatingForm));
        EXPECT_TRUE(log->Contains("clickToggleIndex:" + std::to_string(c.star)));
        // Adding both start lines also catches the wrong flow starting next to the right one: the
        // sum is 1 for stars 4 and 3, and 0 for 2 and 0.
        EXPECT_EQ(log->Count("requestFlowOperation Start") + log->Count("playReviewInfoAsyncOperation start"),
                  c.started ? 1u : 0u)
            << "star " << c.star;
        if (c.started) {
            EXPECT_TRUE(log->Contains(c.started));
        }
        EXPECT_EQ(recover.Count(), 1u);
        EXPECT_EQ(closed.Count(), 1u);
    }
}

}  // namespace
