/*
 * Places, owns and draws the objects of a scene tree. Stage::render() starts a painter and walks
 * down the sprites, which chain their children's matrices onto their own, until a bitmap turns its
 * texture into a quad in output space. Sprites own their children through unique pointers, and a
 * child's parent pointer is set and cleared together with that ownership. The render context has
 * to outlive the textures, which fixes the order of the stage's teardown.
 */
#include <cmath>
#include <numbers>

#include "platform/classic/Bitmap.h"
#include "platform/classic/Stage.h"
#include "platform/display/Painter.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::classic {

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
    return mParent ? mParent->removeChild(this) : nullptr;
}

Matrix DisplayObject::transformationMatrix() const {
    double radians = mRotation * std::numbers::pi / 180.0;
    float cosR = float(std::cos(radians)), sinR = float(std::sin(radians));
    // Quarter turns stay exact, so that turned pictures land on whole pixels.
    if (std::fabs(cosR) < 1e-6f) {
        cosR = 0;
    }
    if (std::fabs(sinR) < 1e-6f) {
        sinR = 0;
    }
    // Scale comes first, then the turn, then the move: scales 2 and 3 with a rotation of 90 give
    // {0, 2, -3, 0, x, y}.
    return {mScaleX * cosR, mScaleX * sinR, -mScaleY * sinR, mScaleY * cosR, mX, mY};
}

Sprite::~Sprite() {
    // The children are destroyed after this body, with the member vector; by then none of them
    // points at the dying sprite.
    for (auto& child : mChildren) {
        child->mParent = nullptr;
    }
}

void Sprite::insert(std::unique_ptr<DisplayObject> child) {
    if (!child) {
        return;
    }
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

std::unique_ptr<DisplayObject> Sprite::removeChild(DisplayObject* child) {
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (it->get() == child) {
            // Ownership leaves the slot before the slot is erased, or erase() would destroy the
            // child. The remaining children keep their order.
            std::unique_ptr<DisplayObject> out = std::move(*it);
            mChildren.erase(it);
            out->mParent = nullptr;
            return out;
        }
    }
    return nullptr;
}

DisplayObject* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? mChildren[index].get() : nullptr;
}

void Sprite::render(Painter& painter, const Matrix& matrix, float alpha) {
    for (const auto& child : mChildren) {
        if (child->visible() && child->alpha() > 0) {
            // The child's own matrix applies first, then the one that maps this sprite to the
            // output.
            child->render(painter, child->transformationMatrix().then(matrix), alpha);
        }
    }
}

Bitmap::Bitmap(std::shared_ptr<display::Texture> texture) : mTexture(std::move(texture)) {}

float Bitmap::width() const {
    // A mirrored picture still has a positive size: 100 wide at a scale of -2 gives 200.
    return mTexture ? mTexture->width() * std::fabs(scaleX()) : 0;
}

float Bitmap::height() const {
    return mTexture ? mTexture->height() * std::fabs(scaleY()) : 0;
}

void Bitmap::dispose() {
    if (mTexture) {
        mTexture->dispose();
        mTexture.reset();
    }
}

void Bitmap::render(Painter& painter, const Matrix& matrix, float parentAlpha) {
    if (!mTexture) {
        return;
    }
    float w = mTexture->width(), h = mTexture->height();
    // Corners run top left, top right, bottom left, bottom right; positions and texture
    // coordinates must keep the same order.
    const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    display::Rgba8 color = display::toRgba(0xFFFFFF, parentAlpha * alpha());
    display::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Point p = matrix.apply(xs[i], ys[i]);
        quad[i] = {p.x, p.y, color, mTexture->rootU(us[i]), mTexture->rootV(vs[i])};
    }
    painter.addQuad(mTexture.get(), display::BlendMode::Normal, mSmoothing, quad);
}

Stage::Stage(SDL_Renderer* renderer)
    : mContext(std::make_unique<display::RenderContext>(
          std::make_unique<display::SdlRenderBackend>(renderer))) {}

Stage::~Stage() {
    // Children (and their textures) go before the context.
    while (numChildren() > 0) {
        removeChild(getChildAt(0));
    }
}

void Stage::render() {
    display::Painter painter(mContext->backend());
    render(painter, transformationMatrix(), alpha());
}

void Stage::handleContextLoss(bool simulate) {
    if (simulate) {
        // Simulating drops the textures first, so that the restore below has real work to do.
        mContext->loseTextures();
    }
    mContext->restoreTextures();
}

}  // namespace platform::classic
