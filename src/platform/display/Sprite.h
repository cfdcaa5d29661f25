#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"

// The plain container of the display list. A sprite can be flattened: its subtree is recorded
// once as batches of triangles and drawn from that record, with the same pixels, until it is
// flattened again or unflattened. Changes below a flattened sprite show only after that.

namespace platform::display {

class Sprite : public DisplayObjectContainer {
  public:
    void flatten();
    void unflatten();
    bool isFlattened() const { return mFlattened; }

    void render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) override;
    void dispose() override;

  private:
    MeshCache mCache;
    bool mFlattened = false;
};

}  // namespace platform::display
