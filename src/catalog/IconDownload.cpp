#include "catalog/IconDownload.h"

#include <utility>

#include "catalog/IconCache.h"
#include "platform/net/HttpImageLoader.h"
#include "platform/runtime/ImageCodec.h"
#include "platform/runtime/ImageLoader.h"

namespace velmora {

struct IconDownload::Encoded final : Result {
    std::vector<std::uint8_t> bytes;
};

IconDownload::IconDownload(platform::net::HttpClient& client, Format format)
    : HttpLoader(client, platform::net::HttpImageLoader::defaultOptions()), mFormat(format) {}

IconDownload::Decoder IconDownload::decoder() const {
    platform::ImageCodec::prepareDecoders();
    return [format = mFormat](std::vector<std::uint8_t> body,
                              std::string& error) -> std::unique_ptr<Result> {
        platform::Image image;
        if (!platform::ImageCodec::decode(body, platform::ImageLoader::kDefaultMaxSide, image,
                                          error, IconCache::kMaxSide)) {
            return nullptr;
        }
        body = {};
        auto encoded = std::make_unique<Encoded>();
        encoded->bytes = format == Format::Png
                             ? platform::ImageCodec::encodePng(image)
                             : platform::ImageCodec::encodeJpeg(image, kJpegQuality);
        return encoded;
    };
}

void IconDownload::accept(std::unique_ptr<Result> result) {
    mBytes = std::move(static_cast<Encoded&>(*result).bytes);
}

}  // namespace velmora
