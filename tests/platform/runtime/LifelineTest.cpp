#include "platform/runtime/Lifeline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
namespace {

TEST(Lifeline, WorkWatchingAnObjectIsDroppedOnceItsLifeEnds) {
    std::vector<std::function<void(int)>> posted;
    std::vector<int> ran;
    auto owner = std::make_unique<Lifeline>();
    const Lifeline::Watch first = owner->watch();
    posted.push_back(owner->guard([&ran](int n) { ran.push_back(n); }));
    EXPECT_TRUE(first.alive());

    // Ended early: what was watched before is dropped, what is watched after lives.
    owner->end();
    EXPECT_FALSE(first.alive());
    const Lifeline::Watch second = owner->watch();
    posted.push_back(owner->guard([&ran](int n) { ran.push_back(n); }));
    EXPECT_TRUE(second.alive());
    for (std::size_t i = 0; i < posted.size(); ++i) {
        posted[i](int(i));
    }
    EXPECT_EQ(ran, std::vector<int>{1});

    // Destroyed: nothing runs any more.
    owner.reset();
    EXPECT_FALSE(second.alive());
    posted[1](7);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(Lifeline::Watch().alive());
}

}  // namespace
}  // namespace platform
