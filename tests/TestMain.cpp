#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The log goes to captures only, so that test output stays readable.
    platform::Log::setStderr(false);
    return RUN_ALL_TESTS();
}
