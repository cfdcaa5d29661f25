#pragma once

#include "platform/runtime/FileLoader.h"
#include "platform/texture/Image.h"

// Loads a PNG or JPEG picture of a folder and decodes it to RGBA between frames.

namespace platform {

class ImageLoader final : public FileLoader {
  public:
    // Larger than any texture the game draws; a bigger picture is refused before decoding.
    static constexpr int kDefaultMaxSide = 4096;

    explicit ImageLoader(EventQueue& queue, int maxSide = kDefaultMaxSide)
        : FileLoader(queue), mMaxSide(maxSide) {}

    const Image& image() const { return mImage; }
    Image takeImage() { return std::move(mImage); }

  private:
    bool accept(std::vector<std::uint8_t> bytes, std::string& error) override;
    int mMaxSide;
    Image mImage;
};

}  // namespace platform
