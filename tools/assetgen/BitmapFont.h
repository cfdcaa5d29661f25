#pragma once

#include <string>

#include "Inventory.h"
#include "platform/texture/Image.h"

// Renders a bitmap font (printable ASCII) into a texture with an AngelCode BMFont XML description.

namespace assetgen {

struct BuiltFont {
    platform::Image texture;
    std::string xml;
};

BuiltFont buildFont(const FontSpec& spec);

}  // namespace assetgen
