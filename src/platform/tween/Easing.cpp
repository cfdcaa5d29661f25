#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Amplitude 1 and a period of 0.4 of the tween: one overshoot of almost the full distance that
// settles within the tween's length.
constexpr double kElasticPeriod = 0.4;
// With an amplitude of 1 the oscillation starts a quarter period in, so the curve leaves 0
// smoothly.
constexpr double kElasticShift = kElasticPeriod / 4.0;

double elasticOut(double t) {
    return std::pow(2.0, -10.0 * t) *
               std::sin((t - kElasticShift) * 2.0 * std::numbers::pi / kElasticPeriod) +
           1.0;
}

// The mirror image of elasticOut: the swing builds up before the curve leaves for its end.
double elasticIn(double t) {
    return 1.0 - elasticOut(1.0 - t);
}

}  // namespace

double ease(Easing easing, double progress) {
    if (!(progress > 0.0)) {
        return 0.0;  // also catches NaN
    }
    if (progress >= 1.0) {
        return 1.0;
    }
    const double t = progress;
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::QuadOut:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Easing::ElasticIn:
            return elasticIn(t);
        case Easing::ElasticOut:
            return elasticOut(t);
        case Easing::ElasticInOut:
            return t < 0.5 ? 0.5 * elasticIn(2.0 * t) : 0.5 + 0.5 * elasticOut(2.0 * t - 1.0);
    }
    return t;
}

}  // namespace platform
