#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Util/ScrollList.h"
#include "catalog/CatalogPanels.h"
#include "platform/classic/Bitmap.h"
#include "platform/classic/Sprite.h"

// The more-games list: the icons of the catalogue's other products over a background picture,
// in a drag list; a tap on an icon opens its product's link. The catalogue module owns it for
// the whole run and shows it from the title screen's more-games view.

namespace velmora {

class MoreGamesList : public CatalogMoreGamesPanel {
  public:
    static constexpr float kListX = 60;
    static constexpr float kListY = 120;
    static constexpr int kMaxItems = 15;

    MoreGamesList(double visibleWidth, double visibleHeight, double spacing);

    // Appends the icon, at its own size, with its product's link; with 15 icons already,
    // nothing happens.
    void addList(std::unique_ptr<platform::classic::Bitmap> icon,
                 const std::string& link = "") override;
    // Appends the picture that says nothing could be listed, whatever the number of items.
    void setNoInternet() override;
    int totalItem() const override { return itemList->totalItem(); }
    bool full() const override { return totalItem() >= kMaxItems; }

    platform::classic::Bitmap* moreGamesBG() const { return mMoreGamesBG; }
    ScrollList* list() const { return itemList; }
    const std::vector<platform::classic::Sprite*>& itemSprite() const { return mItemSprite; }

  private:
    void append(std::unique_ptr<platform::classic::Bitmap> picture, const std::string& link);

    platform::classic::Bitmap* mMoreGamesBG = nullptr;
    ScrollList* itemList = nullptr;
    std::vector<platform::classic::Sprite*> mItemSprite;
};

}  // namespace velmora
