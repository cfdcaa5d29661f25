#pragma once

#include <future>
#include <optional>
#include <string>

#include "platform/texture/Image.h"
#include "shell/AssetsBuiltin.h"

// Decodes one texture file at a time on a worker thread, so that a large atlas of the asset
// folder does not hold up a frame; the frame thread collects the picture and uploads it.

namespace velmora {

class AssetsDecoder {
  public:
    struct Result {
        std::optional<platform::Image> image;
        // The data asked for mipmaps (compressed texture data carries its own).
        bool mipmaps = false;
        std::string error;
    };

    AssetsDecoder() = default;
    // Waits for a decode still running; its result is dropped.
    ~AssetsDecoder();
    AssetsDecoder(const AssetsDecoder&) = delete;
    AssetsDecoder& operator=(const AssetsDecoder&) = delete;

    // Starts decoding; a decode still running is waited for and dropped first.
    void start(TextureFile file);
    bool busy() const { return mWork.valid(); }
    // The result once the worker is done; nothing while it runs. With `wait`, blocks until done.
    std::optional<Result> collect(bool wait);
    // Waits for a decode still running and drops it.
    void cancel();

  private:
    std::future<Result> mWork;
};

}  // namespace velmora
