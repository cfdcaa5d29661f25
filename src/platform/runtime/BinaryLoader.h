#pragma once

#include "platform/runtime/FileLoader.h"

// Loads a file's bytes as they are, read off the frame thread.

namespace platform {

class BinaryLoader final : public FileLoader {
  public:
    using FileLoader::FileLoader;
    const std::vector<std::uint8_t>& data() const { return mData; }
    std::vector<std::uint8_t> takeData() { return std::move(mData); }

  private:
    struct Bytes;
    Decoder decoder() const override;
    void accept(std::unique_ptr<Result> result) override;
    std::vector<std::uint8_t> mData;
};

}  // namespace platform
