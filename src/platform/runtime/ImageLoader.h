#pragma once

#include "platform/runtime/FileLoader.h"
#include "platform/texture/Image.h"

// Loads a PNG or JPEG picture of a folder and decodes it to RGBA off the frame thread; a loader
// given a fitSide also scales a larger picture down to it there (ImageCodec::decode).

namespace platform {

class ImageLoader final : public FileLoader {
  public:
    // Larger than any texture the game draws; a bigger picture is refused before decoding.
    static constexpr int kDefaultMaxSide = 4096;

    ImageLoader(EventQueue& queue, const Clock& clock, int maxSide = kDefaultMaxSide,
                int fitSide = 0)
        : FileLoader(queue, clock), mMaxSide(maxSide), mFitSide(fitSide) {}

    const Image& image() const { return mImage; }
    Image takeImage() { return std::move(mImage); }

  private:
    struct Decoded;
    Decoder decoder() const override;
    void accept(std::unique_ptr<Result> result) override;
    int mMaxSide;
    int mFitSide;
    Image mImage;
};

}  // namespace platform
