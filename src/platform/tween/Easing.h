#pragma once

// The easing curves a tween may follow. Each maps the tween's progress (0 at its start, 1 at its
// end) to the fraction of the way from start to end value; elastic curves overshoot outside [0, 1].

namespace platform {

enum class Easing { Linear, QuadOut, ElasticIn, ElasticOut, ElasticInOut };

// Exact at both ends: ease(e, 0) == 0 and ease(e, 1) == 1 for every curve, so a finished tween
// lands on its end value. Progress outside [0, 1] is clamped.
double ease(Easing easing, double progress);

}  // namespace platform
