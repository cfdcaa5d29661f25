/*
 * Supplies the decoding step for pictures: decoder() makes a function that runs on a worker, and
 * accept() later takes the finished image into the loader.
 */
#include "platform/net/HttpImageLoader.h"

#include "platform/runtime/ImageCodec.h"

namespace platform::net {

struct HttpImageLoader::Decoded final : Result {
    Image image;
};

HttpLoader::Decoder HttpImageLoader::decoder() const {
    ImageCodec::prepareDecoders();
    // Copies the limit, so the worker never touches the loader.
    return [maxSide = mMaxSide](std::vector<std::uint8_t> body,
                                std::string& error) -> std::unique_ptr<Result> {
        auto decoded = std::make_unique<Decoded>();
        if (!ImageCodec::decode(body, maxSide, decoded->image, error)) {
            return nullptr;
        }
        return decoded;
    };
}

void HttpImageLoader::accept(std::unique_ptr<Result> result) {
    // The cast holds because decoder() yields only Decoded.
    mImage = std::move(static_cast<Decoded&>(*result).image);
}

}  // namespace platform::net
