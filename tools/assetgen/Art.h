#pragma once

#include "Inventory.h"
#include "platform/texture/Image.h"

// Draws one frame of an inventory entry at the entry's size.

namespace assetgen {

platform::Image drawFrame(const Entry& entry, int frame);

}  // namespace assetgen
