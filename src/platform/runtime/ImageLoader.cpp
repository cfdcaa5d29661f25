#include "platform/runtime/ImageLoader.h"

#include "platform/runtime/ImageCodec.h"

namespace platform {

bool ImageLoader::accept(std::vector<std::uint8_t> bytes, std::string& error) {
    mImage = Image{};
    return ImageCodec::decode(bytes, mMaxSide, mImage, error);
}

}  // namespace platform
