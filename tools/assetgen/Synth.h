#pragma once

#include <cstdint>
#include <vector>

#include "Inventory.h"

// Synthesises the game's music and effects and encodes them as 16-bit mono WAV.

namespace assetgen {

inline constexpr int kSampleRate = 44100;

std::vector<float> synthesise(const SoundSpec& spec);
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples);

}  // namespace assetgen
