/*
 * Builds a headless runtime on a virtual clock inside its own temporary folder, then drives it
 * frame by frame. Settings are filled from the options before the runtime is made, and the folder
 * is deleted after the runtime is gone.
 */
#include "platform/runtime/Harness.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace platform {

namespace {
std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder for a test");
    }
    return pattern;
}
}  // namespace

Harness::Harness(const HarnessOptions& options) : mDataDir(makeTempDir()) {
    Settings settings;
    settings.headless = true;
    settings.dataDir = (mDataDir / "data").string();
    settings.assetsDir =
        options.assetsDir.empty() ? (mDataDir / "no-assets").string() : options.assetsDir;
    settings.builtinDir =
        options.builtinDir.empty() ? (mDataDir / "no-builtin").string() : options.builtinDir;
    settings.catalogUrl = options.catalogUrl;
    settings.seed = options.seed;
    settings.screen = ScreenOverride{options.width, options.height, options.dpi};
    mRuntime = std::make_unique<Runtime>(settings, std::make_unique<VirtualClock>());
    // From here the member names the data subfolder; the destructor goes back up with
    // parent_path().
    mDataDir /= "data";
}

Harness::~Harness() {
    mRuntime.reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(mDataDir.parent_path(), ec);
}

void Harness::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        mRuntime->stepFrame();
    }
}

void Harness::touch(float x, float y, TouchPhase phase) {
    mRuntime->input().inject({Input::kTouchId, phase, x, y});
}

Image Harness::captureFrame() {
    Image frame;
    mRuntime->capture(frame);
    return frame;
}

}  // namespace platform
