#pragma once

#include "platform/classic/DisplayObject.h"
#include "platform/classic/Graphics.h"

// Vector drawing on the classic display list: masks, hit areas, dark layers, scroll bars. Like a
// picture, it takes no pointer input of its own; a press on it goes to the sprite that holds it.

namespace platform::classic {

class Shape : public DisplayObject {
  public:
    Graphics& graphics() { return mGraphics; }
    const Graphics& graphics() const { return mGraphics; }

    Rectangle contentBounds() const override { return mGraphics.bounds(); }
    Hit hitTest(Point local, Point global) override;
    void render(Painter& painter, const Matrix& matrix, float alpha) override;

  private:
    Graphics mGraphics;
};

}  // namespace platform::classic
