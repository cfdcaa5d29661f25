#pragma once

#include <memory>

#include "platform/classic/DisplayObject.h"
#include "platform/display/Texture.h"

// A picture on the classic display list, drawn at its own size times its scale.

namespace platform::classic {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<display::Texture> texture);

    const std::shared_ptr<display::Texture>& texture() const { return mTexture; }
    // The drawn size: the picture's size times the scale.
    float width() const;
    float height() const;
    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool on) { mSmoothing = on; }

    // Releases the picture's memory; the bitmap draws nothing afterwards.
    void dispose();

    void render(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    std::shared_ptr<display::Texture> mTexture;
    bool mSmoothing = false;
};

}  // namespace platform::classic
