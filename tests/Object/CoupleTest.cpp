#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "Object/Couple.h"
#include "platform/display/Sprite.h"

namespace velmora {
namespace {

// A couple in an object layer of its own on the 5x5 board (140-unit cells).
class CoupleTest : public testing_board::BoardTestBase {
  protected:
    CoupleTest() { usePack(1); }

    // Female first, then male, both moved to the bottom as the level set-up does.
    void makeCouple(int maleColumn, int maleRow, int femaleColumn, int femaleRow) {
        female =
            layer.addChild(std::make_unique<Couple>(2, femaleColumn, femaleRow, Constant::FEMALE));
        female->setCHILDIDX(0);
        male = layer.addChild(std::make_unique<Couple>(2, maleColumn, maleRow, Constant::MALE,
                                                       female, [this](int column, int row) {
                                                           tested.push_back({column, row});
                                                           return objects.contains({column, row});
                                                       }));
        male->setCHILDIDX(0);
        male->addEventListener(Couple::DEPTH_CHANGE,
                               [this](platform::display::Event&) { ++depthChanges; });
    }
    // Hands the male a path of cells from the female's to his own.
    void walk(std::vector<std::pair<int, int>> cells) {
        std::vector<int> columns;
        std::vector<int> rows;
        for (auto [column, row] : cells) {
            columns.push_back(column);
            rows.push_back(row);
        }
        male->startWalk(columns, rows, [this] { ++arrivals; });
    }
    int count(const std::string& sound) const {
        const auto played = effects();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    static float centre(int cell) { return 50 + (cell + 0.5f) * 140; }
    static float centreY(int cell) { return 245 + (cell + 0.5f) * 140; }

    platform::display::Sprite layer;
    Couple* female = nullptr;
    Couple* male = nullptr;
    std::set<std::pair<int, int>> objects;
    std::vector<std::pair<int, int>> tested;
    int depthChanges = 0;
    int arrivals = 0;
};

TEST_F(CoupleTest, ACharacterStandsOnItsCellWithAPivotFromItsFrame) {
    makeCouple(0, 0, 3, 0);
    EXPECT_EQ(male->ACT(), Constant::STAND);
    EXPECT_FALSE(male->ANIMATE());
    EXPECT_EQ(male->animationName(), "STAND");
    EXPECT_FLOAT_EQ(male->x(), centre(0));
    EXPECT_FLOAT_EQ(male->y(), centreY(0));
    EXPECT_DOUBLE_EQ(male->SPivotX(), 5);
    EXPECT_DOUBLE_EQ(male->SPivotY(), 12);
    EXPECT_FLOAT_EQ(male->scaleX(), 1);
    EXPECT_FALSE(male->touchable());
    EXPECT_EQ(layer.getChildIndex(male), 0);
    EXPECT_TRUE(failures().empty()) << failures()[0];
}

// Three plain steps of 0.4 s; the first entry, his own cell, makes no step and no sound. On the
// 6x6 board a cell's centre is no exact float, so only a comparison of cells finds his own.
TEST_F(CoupleTest, AWalkOfThreeCellsTakesOnePointTwoSeconds) {
    for (int pack : {1, 2}) {
        SCOPED_TRACE(pack);
        usePack(pack);
        layer.removeChildren(0, -1, true);
        harness.log().clear();
        arrivals = 0;
        tested.clear();
        makeCouple(0, 0, 3, 0);
        const auto startEffects = effects().size();
        walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
        EXPECT_EQ(male->ACT(), Constant::WALK);
        EXPECT_TRUE(male->ANIMATE());
        EXPECT_EQ(male->animationName(), "WALKRIGHT");
        EXPECT_EQ(effects().size(), startEffects);
        runSeconds(0.4);
        EXPECT_FLOAT_EQ(male->x(), static_cast<float>(Module::conv2COORDX(1)));
        harness.stepFrames(47);
        EXPECT_EQ(arrivals, 0);
        EXPECT_EQ(male->ACT(), Constant::WALK);
        harness.stepFrames(1);
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(male->ACT(), Constant::GANDENG);
        EXPECT_TRUE(male->ANIMATE());
        EXPECT_FALSE(female->visible());
        EXPECT_EQ(male->animationName(), "GANDENG");
        EXPECT_FLOAT_EQ(male->x(), static_cast<float>(Module::conv2COORDX(3)));
        EXPECT_FLOAT_EQ(male->pivotX(), 8);
        EXPECT_EQ(effects().back(), "SFX_couple_arrived");
        EXPECT_EQ(effects().size(), startEffects + 1);
        EXPECT_EQ(depthChanges, 0);
        EXPECT_EQ(tested.size(), 4u);
        EXPECT_EQ(harness.log().countStartingWith("Start Animate"), 5);
        EXPECT_TRUE(harness.log().contains("Start Animate 0"));
        EXPECT_TRUE(harness.log().contains("Ini Pas Terakhir ?"));
    }
}

// Into a board object (shrinking, in 0.2 s), straight on into a second one (no new pose), then
// out into a plain cell with the walk animation.
TEST_F(CoupleTest, AWalkThroughTwoNeighbouringObjects) {
    makeCouple(0, 1, 4, 1);
    objects = {{1, 1}, {2, 1}};
    walk({{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}});
    EXPECT_EQ(male->ACT(), Constant::SEDOTIN);
    EXPECT_EQ(male->animationName(), "SEDOTRIGHTIN");
    runSeconds(0.2);
    EXPECT_NEAR(male->scaleX(), 0.05, 1e-6);
    EXPECT_EQ(male->ACT(), Constant::SEDOTOUT);
    EXPECT_EQ(male->animationName(), "SEDOTRIGHTIN");
    runSeconds(0.2);
    EXPECT_EQ(male->ACT(), Constant::WALK);
    EXPECT_EQ(male->animationName(), "WALKRIGHT");
    runSeconds(0.2);
    EXPECT_NEAR(male->scaleX(), 1, 1e-6);
    EXPECT_EQ(arrivals, 0);
    runSeconds(0.4);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(count("SFX_passedby_shop"), 3);
}

// Cut 140 units from home, he flies two legs of 140 / 150 x 0.25 s, at 1.5 x his scale halfway,
// lands standing and takes his place by y again.
TEST_F(CoupleTest, TheFlightHomeHasTwoLegsAndGrowsHalfway) {
    makeCouple(0, 0, 3, 0);
    walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
    runSeconds(0.4);
    male->stopAnimate();
    EXPECT_EQ(male->ACT(), Constant::FLY);
    EXPECT_FALSE(male->ANIMATE());
    EXPECT_TRUE(female->visible());
    EXPECT_EQ(layer.getChildIndex(male), 1);
    EXPECT_EQ(count("SFX_couple_fling"), 1);
    male->stopAnimate();
    EXPECT_EQ(count("SFX_couple_fling"), 1);
    harness.stepFrames(14);
    EXPECT_NEAR(male->x(), centre(0) + 70, 1e-3);
    EXPECT_NEAR(male->scaleX(), 1.5, 1e-6);
    EXPECT_EQ(male->ACT(), Constant::FLY);
    harness.stepFrames(14);
    EXPECT_EQ(male->ACT(), Constant::STAND);
    EXPECT_EQ(male->animationName(), "STAND");
    EXPECT_FLOAT_EQ(male->x(), centre(0));
    EXPECT_FLOAT_EQ(male->scaleX(), 1);
    EXPECT_EQ(depthChanges, 1);
    EXPECT_EQ(arrivals, 0);
}

// A path finished while he flies waits for the landing; when his path is cut meanwhile the
// engine drops it, and he stays home.
TEST_F(CoupleTest, AQueuedWalkIsWalkedAfterTheLandingUnlessDropped) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop);
        layer.removeChildren(0, -1, true);
        arrivals = 0;
        makeCouple(0, 0, 3, 0);
        walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
        runSeconds(0.4);
        male->stopAnimate();
        walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
        EXPECT_EQ(male->ACT(), Constant::FLY);
        EXPECT_EQ(male->PATHX().size(), 4u);
        if (drop) {
            male->dropQueuedWalk();
        }
        runSeconds(0.5);
        EXPECT_EQ(male->ACT(), drop ? Constant::STAND : Constant::WALK);
        EXPECT_EQ(male->ANIMATE(), !drop);
        runSeconds(1.2);
        EXPECT_EQ(arrivals, drop ? 0 : 1);
    }
}

// Only a walk that waits for a landing is dropped: one under way goes on, step by step, to his
// partner's cell, where he arrives on time.
TEST_F(CoupleTest, DroppingAQueuedWalkLeavesAWalkUnderWay) {
    makeCouple(0, 0, 3, 0);
    walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
    runSeconds(0.2);
    male->dropQueuedWalk();
    harness.stepFrames(36);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(male->ACT(), Constant::WALK);
    EXPECT_FLOAT_EQ(male->x(), static_cast<float>(Module::conv2COORDX(2)));
    harness.stepFrames(23);
    EXPECT_EQ(arrivals, 0);
    harness.stepFrames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(male->ACT(), Constant::GANDENG);
    EXPECT_FLOAT_EQ(male->x(), static_cast<float>(Module::conv2COORDX(3)));
}

// Vertical steps send "depthChange" at their start; going up he is drawn in front of his
// partner, going down behind her.
TEST_F(CoupleTest, VerticalStepsReorderThePartners) {
    makeCouple(0, 2, 0, 0);
    ASSERT_LT(layer.getChildIndex(male), layer.getChildIndex(female));
    walk({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(depthChanges, 1);
    EXPECT_GT(layer.getChildIndex(male), layer.getChildIndex(female));
    EXPECT_EQ(male->animationName(), "WALKUP");

    layer.removeChildren(0, -1, true);
    depthChanges = 0;
    makeCouple(0, 0, 0, 2);
    layer.swapChildren(male, female);
    ASSERT_GT(layer.getChildIndex(male), layer.getChildIndex(female));
    walk({{0, 2}, {0, 1}, {0, 0}});
    EXPECT_EQ(depthChanges, 1);
    EXPECT_LT(layer.getChildIndex(male), layer.getChildIndex(female));
    EXPECT_EQ(male->animationName(), "WALKDOWN");
}

TEST_F(CoupleTest, ResetPutsEveryoneBackHomeStanding) {
    makeCouple(0, 0, 3, 0);
    walk({{3, 0}, {2, 0}, {1, 0}, {0, 0}});
    runSeconds(1.2);
    harness.runtime().tweens().reset();
    male->reset();
    female->reset();
    EXPECT_EQ(male->ACT(), Constant::STAND);
    EXPECT_FALSE(male->ANIMATE());
    EXPECT_TRUE(female->visible());
    EXPECT_FLOAT_EQ(male->x(), centre(0));
    EXPECT_EQ(male->animationName(), "STAND");
    EXPECT_TRUE(male->PATHX().empty());
}

}  // namespace
}  // namespace velmora
