/*
 * Passes a file's bytes through FileLoader unchanged: the decoder moves them into a Bytes on the
 * worker, and accept moves them on into mData.
 */
#include "platform/runtime/BinaryLoader.h"

namespace platform {

struct BinaryLoader::Bytes final : Result {
    std::vector<std::uint8_t> data;
};

BinaryLoader::Decoder BinaryLoader::decoder() const {
    return [](std::vector<std::uint8_t> bytes, std::string&) -> std::unique_ptr<Result> {
        auto kept = std::make_unique<Bytes>();
        kept->data = std::move(bytes);
        return kept;
    };
}

void BinaryLoader::accept(std::unique_ptr<Result> result) {
    // The cast holds because decoder() makes no other kind of Result.
    mData = std::move(static_cast<Bytes&>(*result).data);
}

}  // namespace platform
