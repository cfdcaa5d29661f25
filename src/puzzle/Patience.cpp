/*
 * Gives each couple a draining bar, a mood face and a flickering sign. patienceRules picks a
 * level's grace and drain, and step applies them to the bars in place. Bars and male states are
 * matched by index, so setCouples must size the bars first; with no bars, step changes nothing.
 */
#include "puzzle/Patience.h"

#include <array>

#include "puzzle/Codes.h"

namespace puzzle {

namespace {

// The first levels of the smallest pack give beginners twice the time at half the drain.
constexpr int kGentleLevels = 12;
constexpr PatienceRules kGentle{720, 0.035};
// By pack 1..6; entry 0 stands for packs out of range.
constexpr std::array<PatienceRules, kPackCount + 1> kByPack{{
    {960, 0.028},
    {360, 0.07},
    {360, 0.07},
    {300, 0.085},
    {300, 0.085},
    {600, 0.042},
    {960, 0.028},
}};

constexpr double kUneasyAbove = 0.3;
constexpr double kCalmAbove = 0.7;

}  // namespace

PatienceRules patienceRules(int pack, int levelIndex) {
    if (pack == kFirstPack && levelIndex >= 0 && levelIndex < kGentleLevels) {
        return kGentle;
    }
    if (pack < kFirstPack || pack > kPackCount) {
        return kByPack[kPackCount];
    }
    return kByPack[static_cast<std::size_t>(pack)];
}

void Patience::setCouples(std::size_t couples) {
    mBars.assign(couples, Bar{});
}

void Patience::refill() {
    setCouples(mBars.size());
}

void Patience::step(double playTime, const PatienceRules& rules, const std::vector<int>& maleStates,
                    const Random& random) {
    const bool graceOver = playTime >= rules.grace;
    for (std::size_t k = 0; k < mBars.size(); ++k) {
        Bar& bar = mBars[k];
        // A male missing from the list counts as standing, so his couple's bar still drains.
        const int state = k < maleStates.size() ? maleStates[k] : kStand;
        if (state != kStand && state != kFly) {
            if (state == kGandeng) {
                bar.face = JOINED;
            }
            bar.signShown = false;
            continue;
        }
        if (!graceOver) {
            bar.face = CALM;
            continue;
        }
        bar.value -= rules.drain;
        const double f = bar.value * 0.01 < 0 ? 0 : bar.value * 0.01;
        bar.remaining = f;
        // The count moves only while the bar is empty. It starts at 10, so the first empty step
        // makes 11 and shows the sign at once; from 0 it then takes eleven steps to the next
        // picture.
        if (f <= 0 && ++bar.angryDelay > MAX_ANGRYDELAY) {
            bar.angryDelay = 0;
            bar.signShown = true;
            bar.signFrame = random ? random(0, SIGN_FRAMES - 1) : 0;
        }
        bar.face = f <= kUneasyAbove ? UPSET : f <= kCalmAbove ? UNEASY : CALM;
    }
}

}  // namespace puzzle
