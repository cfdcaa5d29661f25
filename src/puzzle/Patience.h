#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The couples' patience. Every couple starts at 100 and, once the level's grace period of frames
// of play is over, loses the level's drain at every frame step of play while its male stands on
// his cell or flies back to it. A face shows the couple's mood, and once the patience is gone the
// female's angry sign flickers. The game screen draws what this holds, and the love score of a
// win is counted from the values.

namespace puzzle {

// The grace period in frames of play and the patience lost per frame after it.
struct PatienceRules {
    double grace = 0;
    double drain = 0;
};

// By pack (1..6) and level index; the first twelve levels of the 5x5 pack are gentler. A pack
// outside 1..6 gets the 10x10 pack's rules.
PatienceRules patienceRules(int pack, int levelIndex);

class Patience {
  public:
    static constexpr double FULL = 100;
    // Frame steps between two pictures of an angry sign, less one.
    static constexpr int MAX_ANGRYDELAY = 10;
    static constexpr int SIGN_FRAMES = 6;
    // Faces.
    static constexpr int CALM = 0;
    static constexpr int UNEASY = 1;
    static constexpr int UPSET = 2;
    static constexpr int JOINED = 3;

    struct Bar {
        // Not limited below: it goes on falling past 0.
        double value = FULL;
        // The share of the bar still full as last drawn, 0..1: the bar's cover hides the rest.
        double remaining = 1;
        int face = CALM;
        bool signShown = false;
        int signFrame = 0;
        // Frame steps since the sign last changed.
        int angryDelay = MAX_ANGRYDELAY;
    };

    // A whole number from lo to hi, both included.
    using Random = std::function<int(int lo, int hi)>;

    // One full bar per couple.
    void setCouples(std::size_t couples);
    // Every bar full again, calm, its sign hidden (a retry).
    void refill();

    // One frame step of play. `playTime` counts the frames of play with this one; `maleStates`
    // holds each couple's male's state, in bar order. A bar falls only while its male stands or
    // flies home; while he walks, is inside a board object or is joined it stands still, his
    // partner's sign hidden, and once joined it shows the joined face.
    void step(double playTime, const PatienceRules& rules, const std::vector<int>& maleStates,
              const Random& random);

    const std::vector<Bar>& bars() const { return mBars; }

  private:
    std::vector<Bar> mBars;
};

}  // namespace puzzle
