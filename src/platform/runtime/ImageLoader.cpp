/*
 * Supplies the picture-specific half of a FileLoader: decoder makes the function that turns file
 * bytes into a Decoded, and accept moves its image into the loader.
 */
#include "platform/runtime/ImageLoader.h"

#include "platform/runtime/ImageCodec.h"

namespace platform {

struct ImageLoader::Decoded final : Result {
    Image image;
};

ImageLoader::Decoder ImageLoader::decoder() const {
    ImageCodec::prepareDecoders();
    // Copies both limits instead of capturing this, so decoding touches no loader state.
    return [maxSide = mMaxSide, fitSide = mFitSide](std::vector<std::uint8_t> bytes,
                                                    std::string& error) -> std::unique_ptr<Result> {
        auto decoded = std::make_unique<Decoded>();
        if (!ImageCodec::decode(bytes, maxSide, decoded->image, error, fitSide)) {
            return nullptr;
        }
        return decoded;
    };
}

void ImageLoader::accept(std::unique_ptr<Result> result) {
    // The cast relies on decoder producing no other Result type; result must not be null.
    mImage = std::move(static_cast<Decoded&>(*result).image);
}

}  // namespace platform
