#include "shell/AssetsDecoder.h"

#include <SDL_image.h>

#include <chrono>

#include "platform/texture/Atf.h"

namespace velmora {

namespace {

AssetsDecoder::Result decode(const TextureFile& file) {
    AssetsDecoder::Result result;
    if (file.kind == TextureFile::Kind::Compressed) {
        auto info = platform::readAtfInfo(file.bytes, &result.error);
        result.mipmaps = info && info->mipCount > 1;
    }
    result.image = decodeTextureFile(file, result.error);
    return result;
}

// The picture decoders set themselves up at their first use; that happens here, on the frame
// thread, so that the worker and the built-in pictures never race over it.
void prepareDecoders() {
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)ready;
}

}  // namespace

AssetsDecoder::~AssetsDecoder() {
    cancel();
}

void AssetsDecoder::start(TextureFile file) {
    cancel();
    prepareDecoders();
    mWork = std::async(std::launch::async, [file = std::move(file)]() mutable {
        Result result = decode(file);
        // Only the picture is kept once it is decoded.
        std::vector<std::uint8_t>().swap(file.bytes);
        return result;
    });
}

std::optional<AssetsDecoder::Result> AssetsDecoder::collect(bool wait) {
    if (!mWork.valid()) {
        return std::nullopt;
    }
    if (!wait && mWork.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    return mWork.get();
}

void AssetsDecoder::cancel() {
    if (mWork.valid()) {
        mWork.wait();
        mWork = {};
    }
}

}  // namespace velmora
