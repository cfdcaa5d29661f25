#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/texture/Image.h"

// Decoding of PNG and JPEG pictures into RGBA and encoding back. The size is read from the header
// before anything is decoded, so a picture above the limit costs no memory.

namespace platform {

struct ImageSize {
    int width = 0;
    int height = 0;
};

class ImageCodec {
  public:
    // Width and height from a PNG or JPEG header; nothing for other data.
    static std::optional<ImageSize> peekSize(std::span<const std::uint8_t> bytes);

    // Sets the picture decoders up once. Called on the frame thread before a decode is handed to
    // a worker, so that a worker and a picture decoded on the frame thread never race over it.
    static void prepareDecoders();

    // Decodes a PNG or JPEG picture whose sides are both at most maxSide. With a fitSide, a
    // picture with a side above it comes out scaled down as fitWithin does, and its pixels at
    // their whole size are let go before the call returns.
    static bool decode(std::span<const std::uint8_t> bytes, int maxSide, Image& out,
                       std::string& error, int fitSide = 0);

    // The picture scaled down, its proportions kept, until neither side is above `side`: each
    // pixel the average of the area it covers, in which clear pixels lend no colour. A picture
    // within the side comes back as it is.
    static Image fitWithin(const Image& image, int side);

    // 8-bit RGBA PNG without row filters.
    static std::vector<std::uint8_t> encodePng(const Image& image);
    // Baseline JPEG; alpha is dropped.
    static std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality);
};

}  // namespace platform
