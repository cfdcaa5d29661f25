/*
 * Builds a loading bar from two pictures added to a parent, the second a fill clipped from the
 * right, and returns a small object that refers to them. The parent owns the pictures, while the
 * object keeps raw pointers for moving the fill and removing both. Those pointers are null in an
 * empty bar, which its methods accept.
 */
#include "Utils/LoadingBar.h"

#include <memory>
#include <string>

#include "Utils/ScrollImage.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

template <class T>
T* place(platform::display::DisplayObjectContainer& parent, std::unique_ptr<T> picture, float x,
         float y, LoadingBar::Anchor anchor) {
    const auto& texture = picture->texture();
    if (anchor == LoadingBar::Anchor::Centre && texture) {
        // A 200 by 40 texture gets the pivot (100, 20), so x and y name its middle.
        picture->setPivot(texture->width() / 2, texture->height() / 2);
    }
    picture->setPosition(x, y);
    return parent.addChild(std::move(picture));
}

}  // namespace

LoadingBar LoadingBar::add(platform::display::DisplayObjectContainer& parent, float x, float y,
                           Anchor anchor) {
    const std::string atlas(Constant::ATLAS_LOADBAR);
    LoadingBar bar;
    bar.mParent = &parent;
    auto picture = Assets::getTexture(atlas, "BarLoading");
    bar.mWidth = picture ? picture->width() : 0;
    bar.mBar = place(parent, std::make_unique<platform::display::Image>(picture), x, y, anchor);
    // Without this texture mFill stays null: fill() gives 0 and setFill() does nothing.
    if (auto fill = Assets::getTexture(atlas, "BarLoadingMask")) {
        bar.mFill = place(parent, std::make_unique<ScrollImage>(fill), x, y, anchor);
        bar.mFill->setClipMaskRight(0);
    }
    return bar;
}

double LoadingBar::fill() const {
    return mFill ? mFill->clipMaskRight() : 0;
}

void LoadingBar::setFill(double drawnWidth) {
    if (mFill) {
        mFill->setClipMaskRight(drawnWidth);
    }
}

void LoadingBar::remove() {
    for (platform::display::DisplayObject* picture :
         {static_cast<platform::display::DisplayObject*>(mFill),
          static_cast<platform::display::DisplayObject*>(mBar)}) {
        if (picture && mParent) {
            mParent->removeChild(picture, true);
        }
    }
    *this = LoadingBar();
}

}  // namespace velmora
