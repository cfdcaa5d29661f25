#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Texture.h"

// A texture with named regions, described by XML of the form
//   <TextureAtlas imagePath="..."><SubTexture name="..." x="" y="" width="" height=""
//       [frameX="" frameY="" frameWidth="" frameHeight=""]/>...</TextureAtlas>

namespace platform::display {

class TextureAtlas {
  public:
    explicit TextureAtlas(std::shared_ptr<Texture> texture);

    // Null, with the reason in *error, when the description does not parse. The caller logs.
    static std::unique_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> texture,
                                                 std::string_view xml, std::string* error);

    void addRegion(const std::string& name, const Rectangle& region,
                   std::optional<Rectangle> frame = std::nullopt);

    // The sub-texture of exactly that name; null when there is none.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Every sub-texture whose name begins with the prefix (case counts), in ascending order of
    // the lower-cased names, so that "Line_010" comes before "LineEmpty".
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix) const;
    std::vector<std::string> getNames(const std::string& prefix) const;

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Frees the atlas texture.
    void dispose();

  private:
    std::shared_ptr<Texture> mTexture;
    std::map<std::string, std::shared_ptr<Texture>> mRegions;
};

}  // namespace platform::display
