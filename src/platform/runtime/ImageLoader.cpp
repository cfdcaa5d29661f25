#include "platform/runtime/ImageLoader.h"

#include <SDL_image.h>

#include "platform/runtime/ImageCodec.h"

namespace platform {

struct ImageLoader::Decoded final : Result {
    Image image;
};

ImageLoader::Decoder ImageLoader::decoder() const {
    // The picture decoders set themselves up at their first use; that happens here, on the frame
    // thread, so that a worker and a picture decoded on the frame thread never race over it.
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
    return [maxSide = mMaxSide](std::vector<std::uint8_t> bytes,
                                std::string& error) -> std::unique_ptr<Result> {
        auto decoded = std::make_unique<Decoded>();
        if (!ImageCodec::decode(bytes, maxSide, decoded->image, error)) {
            return nullptr;
        }
        return decoded;
    };
}

void ImageLoader::accept(std::unique_ptr<Result> result) {
    mImage = std::move(static_cast<Decoded&>(*result).image);
}

}  // namespace platform
