/*
 * Builds a background picture with a scroll list over it. Both kinds of entry go through append(),
 * which wraps the picture in a sprite, hands the sprite to the list and keeps a raw pointer to it.
 */
#include "MoreGamesScene/MoreGamesList.h"

#include "shell/ClassicAssets.h"

namespace velmora {

using platform::classic::Bitmap;
using platform::classic::Sprite;

MoreGamesList::MoreGamesList(double visibleWidth, double visibleHeight, double spacing) {
    mMoreGamesBG = addChild(ClassicAssets::getImage("MoreGamesBG"));
    mMoreGamesBG->setName("moreGamesBG");
    itemList = addChild(std::make_unique<ScrollList>(visibleWidth, visibleHeight, spacing));
    itemList->setName("itemList");
    itemList->setPosition(kListX, kListY);
}

void MoreGamesList::addList(std::unique_ptr<Bitmap> icon, const std::string& link) {
    // The limit is tested here and not in append(), so the notice from setNoInternet() still gets
    // in at 15 items.
    if (totalItem() >= kMaxItems) {
        return;
    }
    append(std::move(icon), link);
}

void MoreGamesList::setNoInternet() {
    append(ClassicAssets::getImage("internetconnection_timeout"), "");
}

void MoreGamesList::append(std::unique_ptr<Bitmap> picture, const std::string& link) {
    auto item = std::make_unique<Sprite>();
    if (picture) {
        picture->setPosition(0, 0);
        item->addChild(std::move(picture));
    }
    // The pointer is taken before the move below, which leaves item null. An entry without a
    // picture is still recorded, as an empty sprite.
    mItemSprite.push_back(item.get());
    itemList->addList(std::move(item), link);
}

}  // namespace velmora
