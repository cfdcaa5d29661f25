#pragma once

#include <memory>

#include "platform/classic/DisplayObject.h"
#include "platform/display/Texture.h"

// A picture on the classic display list, drawn at its own size times its scale. It takes no
// pointer input of its own: a press on it goes to the sprite that holds it.

namespace platform::classic {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<display::Texture> texture);

    const std::shared_ptr<display::Texture>& texture() const { return mTexture; }
    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool on) { mSmoothing = on; }

    // Releases the picture's memory; the bitmap draws nothing afterwards.
    void dispose();

    Rectangle contentBounds() const override;
    void render(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    std::shared_ptr<display::Texture> mTexture;
    bool mSmoothing = false;
};

// Where a texture's pixels lie in the space of whatever shows it: the region inside its frame
// when it has one (a trimmed picture), else the whole texture from the origin.
Rectangle pictureRect(const display::Texture& texture);
// Draws a texture at `rect` of the space that `matrix` maps to the output.
void drawPicture(Painter& painter, const display::Texture& texture, const Matrix& matrix,
                 const Rectangle& rect, float alpha, bool smoothing);

}  // namespace platform::classic
