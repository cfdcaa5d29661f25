#pragma once

#include <vector>

// Animation clocks. A Juggler advances the objects added to it by the time it is given; the GPU
// scene has one of its own, and code may own and advance further ones. Nothing reads the wall
// clock. An animatable that is destroyed leaves every clock it was on.

namespace platform::display {

class Juggler;

class Animatable {
  public:
    Animatable() = default;
    virtual ~Animatable();
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual void advanceTime(double seconds) = 0;

    // Takes this object off every clock it is on.
    void removeFromJugglers();

  private:
    friend class Juggler;
    std::vector<Juggler*> mJugglers;
};

class Juggler : public Animatable {
  public:
    Juggler() = default;
    ~Juggler() override;

    // Adding an object twice keeps one entry. An object added while the clock advances is first
    // advanced by the next step; one removed then is not advanced again.
    void add(Animatable* object);
    void remove(Animatable* object);
    bool contains(const Animatable* object) const;
    // Removes every object.
    void purge();
    bool empty() const;

    void advanceTime(double seconds) override;
    // Seconds advanced in all.
    double elapsedTime() const { return mElapsed; }

  private:
    std::vector<Animatable*> mObjects;
    double mElapsed = 0;
    int mAdvancing = 0;
};

}  // namespace platform::display
