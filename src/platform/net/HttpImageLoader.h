#pragma once

#include "platform/net/HttpLoader.h"
#include "platform/runtime/ImageLoader.h"
#include "platform/texture/Image.h"

// Fetches a PNG or JPEG picture and decodes it to RGBA on a worker, as the image loader does a
// file: the picture's size is read from its header and a picture above the limit is refused
// before anything is decoded.

namespace platform::net {

class HttpImageLoader final : public HttpLoader {
  public:
    // Pictures are bigger than texts; the side limit is the image loader's.
    static HttpOptions defaultOptions() {
        HttpOptions options;
        options.maxBodyBytes = 16 * 1024 * 1024;
        return options;
    }

    explicit HttpImageLoader(HttpClient& client, const HttpOptions& options = defaultOptions(),
                             int maxSide = ImageLoader::kDefaultMaxSide)
        : HttpLoader(client, options), mMaxSide(maxSide) {}

    const Image& image() const { return mImage; }
    Image takeImage() { return std::move(mImage); }

  private:
    struct Decoded;
    Decoder decoder() const override;
    bool decodesOnWorker() const override { return true; }
    void accept(std::unique_ptr<Result> result) override;
    int mMaxSide;
    Image mImage;
};

}  // namespace platform::net
