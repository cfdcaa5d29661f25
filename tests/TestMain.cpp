#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/Log.h"

int main(int argc, char** argv) {
    // No display and no sound card: SDL uses its dummy drivers unless told otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // The log goes to captures only, so that test output stays readable.
    platform::Log::setStderr(false);
    return RUN_ALL_TESTS();
}
