#pragma once

#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

// A textured quad. The colour tints the texture (white leaves it as it is). Corner positions and
// texture coordinates are writable, so an image can show part of its texture unstretched; with
// a repeating texture, coordinates beyond 0..1 wrap around within the texture's own region (an
// absurd number of repeats is drawn unwrapped, with one log line).

namespace platform::display {

class Image : public Quad {
  public:
    // A null texture gives an image that draws nothing until it gets one.
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    // Keeps the corners as they are; readjustSize() fits them to the new texture.
    void setTexture(std::shared_ptr<Texture> texture);
    // Corners back to the texture's full size, coordinates back to 0..1.
    void readjustSize();

    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool smoothing) { mSmoothing = smoothing; }

    Point texCoords(int corner) const;
    void setTexCoords(int corner, float u, float v);

    void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) override;

  private:
    void emit(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend,
              const Corner (&corners)[4]) const;
    void emitWrapped(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend,
                     const Corner (&corners)[4]) const;

    std::shared_ptr<Texture> mTexture;
    bool mSmoothing = true;
    bool mWrapRefusedLogged = false;
};

}  // namespace platform::display
