// The balance goals of the first timeline checked against real battles of the shipped tables:
// the first battle is won by steady play in one to two minutes and lost idle no sooner than half
// a minute; the next ages are won steady in one to three minutes, lost idle and won faster by the
// best play; each battle's coins buy something, each next enemy age is harder for the same
// profile and the first evolve is affordable after 3 to 6 battles. Later timelines bring skills.
#include <gtest/gtest.h>
#include <unistd.h>

#include "balance/BalancePlay.h"

namespace {

using Balance::Strategy;

TEST(Balance, TheFirstTimelineMeetsTheGoals) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole battles run in the release end-to-end build";
#endif
    Engine::Debug::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("quillo-balance-test-" + std::to_string(::getpid()));
    auto rows = Balance::PlayTimeline(1, 1, 3, dir, [](const Balance::Row&) {});
    Engine::Debug::SetEcho(true);
    ASSERT_EQ(rows.size(), 9u);
    auto at = [&](int age, Strategy s) -> const Balance::Row& { return rows[(age - 1) * 3 + static_cast<int>(s)]; };
    for (auto& r : rows) ASSERT_TRUE(r.outcome.started) << "age " << r.enemyAge << " " << Balance::Name(r.strategy);

    const auto& idle1 = at(1, Strategy::Idle).outcome;
    const auto& steady1 = at(1, Strategy::Steady).outcome;
    EXPECT_TRUE(steady1.won);
    EXPECT_GE(steady1.seconds, 60.0);
    EXPECT_LE(steady1.seconds, 120.0);
    EXPECT_FALSE(idle1.won);
    EXPECT_GE(idle1.seconds, 30.0);

    for (int age = 2; age <= 3; ++age) {
        const auto& steady = at(age, Strategy::Steady).outcome;
        const auto& best = at(age, Strategy::Best).outcome;
        EXPECT_TRUE(steady.won) << "age " << age;
        EXPECT_GE(steady.seconds, 60.0) << "age " << age;
        EXPECT_LE(steady.seconds, 180.0) << "age " << age;
        EXPECT_FALSE(at(age, Strategy::Idle).outcome.won) << "age " << age;
        EXPECT_TRUE(best.won) << "age " << age;
        EXPECT_LT(best.seconds, steady.seconds) << "age " << age;
    }
    for (int age = 1; age <= 3; ++age) {
        const auto& steady = at(age, Strategy::Steady);
        EXPECT_GE(steady.affordable, 1) << "the coins of age " << age << " buy nothing";
        // The same profile against the next enemy age: lost or longer.
        ASSERT_TRUE(steady.hasNextAge) << "age " << age;
        EXPECT_TRUE(steady.nextAge.started) << "age " << age + 1;
        EXPECT_TRUE(steady.harder) << "age " << age + 1 << " is no harder than age " << age;
    }
    // The first evolve, saved for by winning the first level again and again.
    const int64_t perBattle = std::max<int64_t>(1, steady1.coins);
    const int64_t evolve = Balance::EvolveCost(Balance::Profile{}, 1);
    const int64_t battlesToEvolve = (evolve + perBattle - 1) / perBattle;
    EXPECT_GE(battlesToEvolve, 3);
    EXPECT_LE(battlesToEvolve, 6);
}

}  // namespace

// From the second timeline on the player has skills; best play presses each equipped skill's button
// on the HUD, and timeline 2 has one skill at age 1 and two from age 2.
TEST(Balance, BestPlayUsesTheSkillsTheTimelineOpened) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "whole battles run in the release end-to-end build";
#endif
    Engine::Debug::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("quillo-balance-skills-" + std::to_string(::getpid()));
    // The profile the sheet plays timeline 2 age 2 with.
    const Balance::Profile first{1}, second{2, 13, 0, true};
    const auto steady = Balance::Play(dir, 2, 2, second, Strategy::Steady);
    const auto best =
        Balance::BestOf(2, [&](Balance::Mix m) { return Balance::Play(dir, 2, 2, second, Strategy::Best, m); });
    const auto ageOne = Balance::Play(dir, 2, 1, first, Strategy::Best);
    Engine::Debug::SetEcho(true);
    EXPECT_EQ(ageOne.skillsEquipped, 1);
    EXPECT_EQ(best.skillsEquipped, 2);
    EXPECT_EQ(best.skillsUsed, 2);
    EXPECT_EQ(steady.skillsUsed, 0);
    EXPECT_TRUE(best.won);
    EXPECT_LT(best.seconds, steady.seconds);
}
