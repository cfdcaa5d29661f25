#include "platform/runtime/BinaryLoader.h"

namespace platform {

bool BinaryLoader::accept(std::vector<std::uint8_t> bytes, std::string&) {
    mData = std::move(bytes);
    return true;
}

}  // namespace platform
