#pragma once

#include "platform/runtime/FileLoader.h"
#include "platform/texture/Image.h"

// Loads compressed texture data (an ".atf" file) of a folder and decodes its largest level to
// RGBA off the frame thread, noting whether the data carries mipmaps.

namespace platform {

class AtfLoader final : public FileLoader {
  public:
    using FileLoader::FileLoader;

    const Image& image() const { return mImage; }
    Image takeImage() { return std::move(mImage); }
    // Whether the data carries levels below the largest one.
    bool mipmaps() const { return mMipmaps; }

  private:
    struct Decoded;
    Decoder decoder() const override;
    void accept(std::unique_ptr<Result> result) override;
    Image mImage;
    bool mMipmaps = false;
};

}  // namespace platform
