#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/HttpLoader.h"

// Fetches one product's icon and makes the bytes of its cache file, all of it on a worker so that
// no frame waits for it: the picture is decoded, scaled down to IconCache::kMaxSide when it is
// larger, and encoded again in the format the cache name's ending gives. The frame thread only
// writes the bytes. A body that is no PNG or JPEG picture, or one whose header declares more
// than the image loader's limit, is an error of the download.

namespace velmora {

class IconDownload final : public platform::net::HttpLoader {
  public:
    enum class Format { Png, Jpeg };
    // The cached file's quality for JPEG.
    static constexpr int kJpegQuality = 50;

    IconDownload(platform::net::HttpClient& client, Format format);

    // The encoded picture of the last load; empty when the picture could not be encoded.
    std::vector<std::uint8_t> takeBytes() { return std::move(mBytes); }

  private:
    struct Encoded;
    Decoder decoder() const override;
    bool decodesOnWorker() const override { return true; }
    void accept(std::unique_ptr<Result> result) override;

    Format mFormat;
    std::vector<std::uint8_t> mBytes;
};

}  // namespace velmora
