// The game's entry point.
#include "platform/runtime/Log.h"

int main(int /*argc*/, char** /*argv*/) {
    platform::Log::write("Velmora");
    return 0;
}
