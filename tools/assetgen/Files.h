#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/texture/Image.h"

// Writing generated files. Failures end the run: a half-written asset set must not pass as done.

namespace assetgen {

std::vector<std::uint8_t> encodePng(const platform::Image& image);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void writeText(const std::filesystem::path& path, const std::string& text);
void writePng(const std::filesystem::path& path, const platform::Image& image);
// Baseline JPEG at the given quality; alpha is dropped.
void writeJpeg(const std::filesystem::path& path, const platform::Image& image, int quality);

// Escapes a string for an XML attribute value.
std::string xmlEscape(const std::string& s);

}  // namespace assetgen
