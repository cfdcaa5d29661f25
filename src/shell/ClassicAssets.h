#pragma once

#include <memory>
#include <string>

#include "platform/classic/Bitmap.h"
#include "platform/classic/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Folder.h"

namespace platform::classic {
class Stage;
}  // namespace platform::classic

// Built-in art of the classic display list (the splash, the bands and the catalogue's panels):
// pictures and clips made in the classic stage's own render context from the built-in folder,
// and made again from it when the renderer loses its textures. Every request makes a picture of
// its own, so that releasing one (Bitmap::dispose) leaves the others whole. What is missing
// gives nothing and one log line.

namespace velmora {

class ClassicAssets {
  public:
    ClassicAssets() = delete;

    // The picture (NAME.png or NAME.jpg) as a texture of that stage.
    static std::shared_ptr<platform::display::Texture> getTexture(platform::classic::Stage& stage,
                                                                  const platform::Folder& builtin,
                                                                  const std::string& name);

    // The same on the stage in Constant::STAGE and the live runtime's built-in folder.
    static std::shared_ptr<platform::display::Texture> getTexture(const std::string& name);
    // A new picture; it draws nothing when the art is missing.
    static std::unique_ptr<platform::classic::Bitmap> getImage(const std::string& name);
    // A new instance of the clip described by NAME_XML over the picture NAME, at frame 1 and
    // stopped; an empty clip of that name when the art is missing.
    static std::unique_ptr<platform::classic::MovieClip> getClip(const std::string& name);
};

}  // namespace velmora
