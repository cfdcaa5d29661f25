#include "platform/display/Sprite.h"

namespace platform::display {

void Sprite::flatten() {
    Painter recorder(mCache);
    // Recorded in the sprite's own space at full opacity, with inherited blend modes left open;
    // the sprite's transform, opacity and blend mode are applied when the record is drawn.
    renderChildren(recorder, Matrix{}, 1.0f, BlendMode::Auto);
    recorder.flush();
    mFlattened = true;
}

void Sprite::unflatten() {
    mFlattened = false;
    mCache.batches.clear();
}

void Sprite::render(Painter& painter, const Matrix& matrix, float alpha, BlendMode blend) {
    if (!mFlattened) {
        DisplayObjectContainer::render(painter, matrix, alpha, blend);
        return;
    }
    painter.addCache(mCache, matrix, alpha * this->alpha(), resolveBlend(blend));
}

void Sprite::dispose() {
    unflatten();
    DisplayObjectContainer::dispose();
}

}  // namespace platform::display
