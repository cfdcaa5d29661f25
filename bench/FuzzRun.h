#pragma once

#include <cstdint>
#include <cstdlib>

// What the fuzz runs share: a fixed sequence of random numbers from a seed, and the run's length
// and seed from the environment (VELMORA_FUZZ_RUNS, VELMORA_FUZZ_SEED), so that a failure found
// in a long run can be run again.

namespace fuzz_run {

// xorshift64*: fixed sequences from a seed.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(next() >> 32); }
};

inline long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The sequence of VELMORA_FUZZ_SEED, or of seed 1.
inline Random seeded() {
    return Random{static_cast<std::uint64_t>(fromEnvironment("VELMORA_FUZZ_SEED", 1)) *
                      0x9E3779B97F4A7C15ull |
                  1};
}

// VELMORA_FUZZ_RUNS, or the run's own short length.
inline long runs(long fallback) {
    return fromEnvironment("VELMORA_FUZZ_RUNS", fallback);
}

}  // namespace fuzz_run
