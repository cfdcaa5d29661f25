#pragma once

#include <memory>
#include <string>
#include <vector>

#include "NewsScene/NewsItem.h"
#include "Util/ScrollList.h"
#include "catalog/CatalogPanels.h"
#include "platform/classic/Bitmap.h"
#include "platform/classic/MovieClip.h"
#include "platform/classic/Sprite.h"
#include "platform/tween/TweenEngine.h"

// The news panel hanging from the top edge of the title screen. Collapsed, only the strip with
// the news button shows; a click on the button slides the panel down to show up to 15 news
// rows in a drag list, another slides it back up. The news button's animation announces news.
// The catalogue module owns it for the whole run, shows and hides it and switches its input.

namespace velmora {

class NewsList : public CatalogNewsPanel {
  public:
    static constexpr float kCollapsedY = -285;
    static constexpr float kOpenY = -110;
    static constexpr double kSlideSeconds = 0.4;
    static constexpr int kMaxRows = 15;

    NewsList(double listX, double listY, double visibleWidth, double visibleHeight, double spacing);

    // Appends a row with the product's lines and link; with 15 rows already, nothing happens
    // and the icon is dropped.
    void addList(std::unique_ptr<platform::classic::Bitmap> icon, const std::string& line1 = "",
                 const std::string& line2 = "", const std::string& line3 = "",
                 const std::string& link = "") override;
    // Appends the row that says the news could not be loaded, whatever the number of rows.
    void setNoInternet() override;
    // On: the news button plays its notification from its first frame, over and over. Off: it
    // stands at its first frame.
    void setPlayNotif(bool play) override;
    int totalItem() const override { return itemList->totalItem(); }
    bool full() const override { return totalItem() >= kMaxRows; }
    // Collapses the panel at once, ending a slide that still runs.
    void reset() override;

    // Opens the panel when it rests collapsed, else slides it up from where it is.
    void newsSlider();
    // Whether the panel rests collapsed (no slide runs, and it stands at the collapsed place).
    bool collapsed() const;
    bool sliding() const;

    platform::classic::MovieClip* newsAnime() const { return mNewsAnime; }
    platform::classic::MovieClip* newsButton() const { return mButton; }
    ScrollList* list() const { return itemList; }
    const std::vector<NewsItem*>& itemHolder() const { return mItemHolder; }

  private:
    void slideTo(float y);

    platform::classic::MovieClip* mNewsAnime = nullptr;
    platform::classic::MovieClip* mButton = nullptr;
    ScrollList* itemList = nullptr;
    std::vector<NewsItem*> mItemHolder;
    platform::TweenId mSlide = 0;
};

}  // namespace velmora
