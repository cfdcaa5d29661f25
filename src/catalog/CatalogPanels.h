#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/classic/Bitmap.h"
#include "platform/classic/Sprite.h"

// What the catalogue module asks of its three panels. The module makes each panel once, through
// a CatalogPanelFactory, puts it on the catalogue's layer and keeps it for the whole run. A
// panel is a sprite of the classic display list: the module shows and hides it with its
// visibility, places it with its position and scale, and switches its pointer input with
// mouseEnabled and mouseChildren. The loading hands each panel its rows; every icon is a
// picture of its own that the panel keeps.
//
// The panels of the game (NewsList, MoreGamesList, TipsScene) implement these; tests put
// recording panels in their place.

namespace velmora {

using CatalogIcon = std::unique_ptr<platform::classic::Bitmap>;

// The news panel on the title screen.
class CatalogNewsPanel : public platform::classic::Sprite {
  public:
    // Appends a news row with up to three lines in the list's line form (a weight letter, a
    // separator, the text) and the product's link. Does nothing once the panel holds 15 rows.
    virtual void addList(CatalogIcon icon, const std::string& line1, const std::string& line2,
                         const std::string& line3, const std::string& link) = 0;
    // Appends the failure row, whatever the number of rows.
    virtual void setNoInternet() = 0;
    // The rows held, the failure row included.
    virtual int totalItem() const = 0;
    // Whether addList would add nothing more.
    virtual bool full() const = 0;
    // True plays the news button's notification; false stops it at rest.
    virtual void setPlayNotif(bool play) = 0;
    // Collapses the panel at once.
    virtual void reset() = 0;
};

// The more-games list.
class CatalogMoreGamesPanel : public platform::classic::Sprite {
  public:
    // Appends a product's icon with its link. Does nothing once the list holds 15 items.
    virtual void addList(CatalogIcon icon, const std::string& link) = 0;
    // Appends the no-connection picture, whatever the number of items.
    virtual void setNoInternet() = 0;
    virtual int totalItem() const = 0;
    // Whether addList would add nothing more.
    virtual bool full() const = 0;
};

// The tip-of-the-day popup. It starts hidden at scale 0 and is drawn around its origin.
class CatalogTipsPanel : public platform::classic::Sprite {
  public:
    // The tip product's icon and link; given at most once.
    virtual void setMoreGamesLink(CatalogIcon icon, const std::string& link) = 0;
    // Grows the popup; the module has made it visible and placed it.
    virtual void show() = 0;
    // Empties the popup for good; a second call only logs.
    virtual void dispose() = 0;
};

struct CatalogPanelFactory {
    // The news panel, its list at (11.4, 110), 312 x 165 visible, no spacing.
    std::function<std::unique_ptr<CatalogNewsPanel>()> news;
    // The more-games list, 565 x 635 visible, spacing 10.
    std::function<std::unique_ptr<CatalogMoreGamesPanel>()> moreGames;
    // The popup; onClose is called when its close button is clicked.
    std::function<std::unique_ptr<CatalogTipsPanel>(std::function<void()> onClose)> tips;

    // The game's panels.
    static CatalogPanelFactory standard();
};

}  // namespace velmora
