#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/texture/Image.h"

// Packs named pictures into one texture and writes its description:
// <TextureAtlas imagePath="..."><SubTexture name="..." x y width height/>...</TextureAtlas>

namespace assetgen {

struct NamedImage {
    std::string name;
    platform::Image image;
};

struct BuiltAtlas {
    platform::Image texture;
    std::string xml;
    std::vector<std::pair<int, int>> positions;  // top-left corner of each picture, in order
};

// Extra XML elements (already formatted) are placed after the sub-textures.
BuiltAtlas buildAtlas(const std::string& imagePath, const std::vector<NamedImage>& pictures,
                      const std::string& extraXml = {});

}  // namespace assetgen
