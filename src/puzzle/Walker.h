#pragma once

#include <functional>
#include <vector>

// A male character as the path engine drives him: it reads whether he is on a walk and his
// state, hands him a finished path, sends him home and drops a path that waits for his landing.
// The game's couples implement it; the engine's tests use a fake.

namespace puzzle {

class Walker {
  public:
    virtual ~Walker() = default;

    // Set from the first step of a walk until he is sent home, so also while joined.
    virtual bool ANIMATE() const = 0;
    // His state, one of kStand .. kSedotOut.
    virtual int ACT() const = 0;
    virtual int GENDER() const = 0;

    // His path becomes these cells, the female's first and his own last, and the walk starts
    // (or, while he flies home, waits for his landing); `onArrival` runs when he reaches her.
    virtual void startWalk(std::vector<int> columns, std::vector<int> rows,
                           std::function<void()> onArrival) = 0;
    // Stops him and sends him flying home; ignored while he flies.
    virtual void stopAnimate() = 0;
    // Forgets a path that waits for the end of his flight home, so that he does not walk a path
    // that has been cut meanwhile. A walk under way is not touched.
    virtual void dropQueuedWalk() = 0;
};

}  // namespace puzzle
