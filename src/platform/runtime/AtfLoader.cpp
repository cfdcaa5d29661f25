/*
 * Decodes ATF bytes into an image and a mipmap flag inside a lambda that captures nothing, so it
 * does not depend on the loader while it runs; accept() then moves the outcome in.
 */
#include "platform/runtime/AtfLoader.h"

#include "platform/texture/Atf.h"

namespace platform {

struct AtfLoader::Decoded final : Result {
    Image image;
    bool mipmaps = false;
};

AtfLoader::Decoder AtfLoader::decoder() const {
    return [](std::vector<std::uint8_t> bytes, std::string& error) -> std::unique_ptr<Result> {
        auto image = decodeAtf(bytes, &error);
        // A null result marks the load as failed.
        if (!image) {
            return nullptr;
        }
        auto decoded = std::make_unique<Decoded>();
        decoded->image = std::move(*image);
        // The decode has checked the header already.
        auto info = readAtfInfo(bytes, nullptr);
        // The count includes the largest level, so 1 means no mipmaps and 2 is the first count
        // that has them.
        decoded->mipmaps = info && info->mipCount > 1;
        return decoded;
    };
}

void AtfLoader::accept(std::unique_ptr<Result> result) {
    auto& decoded = static_cast<Decoded&>(*result);
    mImage = std::move(decoded.image);
    mMipmaps = decoded.mipmaps;
}

}  // namespace platform
