#pragma once

#include "platform/runtime/FileLoader.h"

// Loads a file's bytes as they are, between frames (compressed textures, for one).

namespace platform {

class BinaryLoader final : public FileLoader {
  public:
    using FileLoader::FileLoader;
    const std::vector<std::uint8_t>& data() const { return mData; }
    std::vector<std::uint8_t> takeData() { return std::move(mData); }

  private:
    bool accept(std::vector<std::uint8_t> bytes, std::string& error) override;
    std::vector<std::uint8_t> mData;
};

}  // namespace platform
