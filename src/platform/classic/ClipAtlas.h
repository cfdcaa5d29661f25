#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classic/MovieClip.h"
#include "platform/display/TextureAtlas.h"

// A classic clip described by a texture atlas whose XML also names the clip and its child
// clips:
//   <TextureAtlas imagePath="...">
//     <SubTexture name="panel_0001" .../> ...
//     <Clip name="panel" prefix="panel_" originX="0" originY="0" [frameRate="12"]/>
//     <Child name="button" prefix="button_" x="95" y="298" [frameRate="12"]/> ...
//   </TextureAtlas>
// A clip's frames are the sub-textures sharing its prefix, in name order; a child's x and y
// place its pictures' top-left corner in the clip's space.

namespace platform::classic {

class ClipAtlas {
  public:
    // Null, with the reason in *error, when the description does not parse, names no clip, or
    // names a clip or child without frames. The caller logs.
    static std::unique_ptr<ClipAtlas> fromXml(std::shared_ptr<display::Texture> texture,
                                              std::string_view xml, std::string* error);

    const std::string& name() const { return mClip.name; }
    int totalFrames() const { return int(mClip.frames.size()); }

    // A new instance named after the clip, and its children after theirs, each at frame 1 and
    // stopped. Instances share the atlas's texture.
    std::unique_ptr<MovieClip> makeClip() const;

    const display::TextureAtlas& atlas() const { return *mAtlas; }

  private:
    struct Part {
        std::string name;
        std::vector<std::shared_ptr<display::Texture>> frames;
        Point position;
        double frameRate = MovieClip::kDefaultFrameRate;
    };

    std::unique_ptr<display::TextureAtlas> mAtlas;
    Part mClip;
    std::vector<Part> mChildren;
};

}  // namespace platform::classic
