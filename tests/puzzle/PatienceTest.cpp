#include "puzzle/Patience.h"

#include <gtest/gtest.h>

#include <vector>

#include "puzzle/Codes.h"

namespace puzzle {
namespace {

TEST(PatienceRules, GraceAndDrainByPackWithTheFirstTwelve5x5LevelsGentler) {
    struct Case {
        int pack;
        int levelIndex;
        double grace;
        double drain;
    };
    const Case cases[] = {
        {1, 0, 720, 0.035},  {1, 11, 720, 0.035}, {1, 12, 360, 0.07},  {1, 59, 360, 0.07},
        {2, 0, 360, 0.07},   {2, 11, 360, 0.07},  {3, 5, 300, 0.085},  {4, 59, 300, 0.085},
        {5, 30, 600, 0.042}, {6, 0, 960, 0.028},  {6, 59, 960, 0.028},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " index " << c.levelIndex);
        const PatienceRules rules = patienceRules(c.pack, c.levelIndex);
        EXPECT_EQ(rules.grace, c.grace);
        EXPECT_EQ(rules.drain, c.drain);
    }
}

class PatienceTest : public testing::Test {
  protected:
    // Frame steps of play from `from`, each counting one frame; returns the play time reached.
    double play(double from, int steps, const std::vector<int>& states) {
        for (int i = 0; i < steps; ++i) {
            from += 1;
            patience.step(from, rules, states, random);
        }
        return from;
    }

    PatienceRules rules{10, 30};
    Patience patience;
    std::vector<int> draws;
    Patience::Random random = [this](int lo, int hi) {
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 5);
        draws.push_back(static_cast<int>(draws.size()) % 6);
        return draws.back();
    };
};

// A standing male keeps 100 on every step before the one on which the play time reaches the
// grace period; that step is the first to take the drain. A walking male keeps 100 after it too.
TEST_F(PatienceTest, NothingFallsBeforeTheGraceFrameNorWhileTheMaleWalks) {
    rules = {720, 0.035};
    patience.setCouples(2);
    double time = play(0, 719, {kStand, kWalk});
    EXPECT_EQ(patience.bars()[0].value, 100);
    EXPECT_EQ(patience.bars()[0].remaining, 1);
    time = play(time, 1, {kStand, kWalk});
    EXPECT_DOUBLE_EQ(patience.bars()[0].value, 100 - 0.035);
    EXPECT_DOUBLE_EQ(patience.bars()[0].remaining, (100 - 0.035) * 0.01);
    play(time, 100, {kFly, kSedotIn});
    EXPECT_NEAR(patience.bars()[0].value, 100 - 101 * 0.035, 1e-9);
    EXPECT_EQ(patience.bars()[1].value, 100);
    EXPECT_EQ(patience.bars()[1].face, Patience::CALM);
}

// Faces change as the bar passes 0.7 and 0.3 of itself; it goes on falling past 0.
TEST_F(PatienceTest, TheFaceFollowsTheShareLeftAndTheValueFallsPastZero) {
    rules = {0, 5};
    patience.setCouples(1);
    const struct {
        int steps;
        double value;
        int face;
    } expected[] = {
        {1, 95, Patience::CALM},   {4, 75, Patience::CALM},   {2, 65, Patience::UNEASY},
        {6, 35, Patience::UNEASY}, {2, 25, Patience::UPSET},  {5, 0, Patience::UPSET},
        {1, -5, Patience::UPSET},  {4, -25, Patience::UPSET},
    };
    double time = 0;
    for (const auto& e : expected) {
        time = play(time, e.steps, {kStand});
        SCOPED_TRACE(e.value);
        EXPECT_NEAR(patience.bars()[0].value, e.value, 1e-9);
        EXPECT_EQ(patience.bars()[0].face, e.face);
        EXPECT_NEAR(patience.bars()[0].remaining, e.value < 0 ? 0 : e.value / 100, 1e-9);
    }
}

// The sign shows on the first step with no patience left and takes a new picture every 11th step
// after; hidden while the male walks or is joined, its count goes on from where it stood.
TEST_F(PatienceTest, TheAngrySignFlickersEveryEleventhStepOnceThePatienceIsGone) {
    rules = {0, 50};
    patience.setCouples(1);
    double time = play(0, 1, {kStand});
    EXPECT_FALSE(patience.bars()[0].signShown);
    time = play(time, 1, {kStand});
    const Patience::Bar& bar = patience.bars()[0];
    EXPECT_TRUE(bar.signShown);
    EXPECT_EQ(bar.angryDelay, 0);
    EXPECT_EQ(draws.size(), 1u);
    time = play(time, 10, {kStand});
    EXPECT_EQ(draws.size(), 1u);
    time = play(time, 1, {kStand});
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(bar.signFrame, 1);

    // Joined: joined face, sign hidden, nothing counted.
    const double before = bar.value;
    EXPECT_EQ(before, -550);
    time = play(time, 5, {kGandeng});
    EXPECT_EQ(bar.face, Patience::JOINED);
    EXPECT_FALSE(bar.signShown);
    EXPECT_EQ(bar.value, before);
    EXPECT_EQ(bar.angryDelay, 0);
    // Cut while joined: upset again at once, the sign back when the count next passes 10.
    time = play(time, 1, {kFly});
    EXPECT_EQ(bar.face, Patience::UPSET);
    EXPECT_FALSE(bar.signShown);
    time = play(time, 9, {kFly});
    EXPECT_FALSE(bar.signShown);
    play(time, 1, {kStand});
    EXPECT_TRUE(bar.signShown);
    EXPECT_EQ(draws.size(), 3u);
}

TEST_F(PatienceTest, ARefillPutsEveryBarBackAsNew) {
    rules = {0, 60};
    patience.setCouples(3);
    play(0, 2, {kStand, kGandeng, kStand});
    patience.refill();
    ASSERT_EQ(patience.bars().size(), 3u);
    for (const Patience::Bar& bar : patience.bars()) {
        EXPECT_EQ(bar.value, 100);
        EXPECT_EQ(bar.remaining, 1);
        EXPECT_EQ(bar.face, Patience::CALM);
        EXPECT_FALSE(bar.signShown);
        EXPECT_EQ(bar.angryDelay, Patience::MAX_ANGRYDELAY);
    }
}

}  // namespace
}  // namespace puzzle
