#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

struct EasingCase {
    Easing easing;
    double progress;
    double expected;
};

// Points where the elastic curves take round values: sin is 0 or +-1 there (period 0.4, amplitude
// 1), so the expected values follow from the powers of two alone.
const EasingCase kCases[] = {
    {Easing::Linear, 0.3, 0.3},       {Easing::QuadOut, 0.5, 0.75},
    {Easing::QuadOut, 0.1, 0.19},     {Easing::ElasticOut, 0.05, 0.5},
    {Easing::ElasticOut, 0.1, 1.0},   {Easing::ElasticOut, 0.2, 1.25},
    {Easing::ElasticOut, 0.3, 1.0},   {Easing::ElasticOut, 0.4, 0.9375},
    {Easing::ElasticIn, 0.6, 0.0625}, {Easing::ElasticIn, 0.8, -0.25},
    {Easing::ElasticIn, 0.95, 0.5},   {Easing::ElasticInOut, 0.4, -0.125},
    {Easing::ElasticInOut, 0.5, 0.5}, {Easing::ElasticInOut, 0.6, 1.125},
};

TEST(Easing, TakesKnownValues) {
    for (const auto& c : kCases) {
        EXPECT_NEAR(ease(c.easing, c.progress), c.expected, 1e-12)
            << "easing " << static_cast<int>(c.easing) << " at " << c.progress;
    }
}

TEST(Easing, EndsAreExactAndOutsideIsClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Easing e : {Easing::Linear, Easing::QuadOut, Easing::ElasticIn, Easing::ElasticOut,
                     Easing::ElasticInOut}) {
        EXPECT_EQ(ease(e, 0.0), 0.0);
        EXPECT_EQ(ease(e, 1.0), 1.0);
        EXPECT_EQ(ease(e, -0.5), 0.0);
        EXPECT_EQ(ease(e, 1.5), 1.0);
        EXPECT_EQ(ease(e, nan), 0.0);
    }
}

TEST(Easing, ElasticOutSettlesNearItsEnd) {
    // The swing has all but died out in the last fifth, so a bounce-back visibly comes to rest.
    for (double t = 0.8; t < 1.0; t += 0.01) {
        EXPECT_NEAR(ease(Easing::ElasticOut, t), 1.0, 0.01) << t;
    }
}

}  // namespace
}  // namespace platform
