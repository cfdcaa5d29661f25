#pragma once

#include <cstdint>

namespace levelgen {

// SplitMix64: tiny, and the same numbers on every platform and standard library, which the
// generator needs to reproduce the committed tables byte for byte.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : mState(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound > 0. The modulo bias is negligible for board-sized bounds.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

  private:
    std::uint64_t mState;
};

}  // namespace levelgen
