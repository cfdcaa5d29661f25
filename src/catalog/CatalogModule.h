#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog/CatalogPanels.h"

// The cross-promotion catalogue as the rest of the game sees it: started once at start-up, it
// loads in the background one step per frame, reports how far it has come and when it is done,
// shows and hides its news panel and more-games list, and offers its tip of the day once. Its
// panels lie on the classic display list above the GPU scene, on a layer of their own that works
// in design units.
//
// The loading fetches the product list from the catalogue server (the --catalog-url setting),
// compares it with the list cached by the previous start, caches the list and one icon per
// product in the storage folder, and hands the products to the panels until they are full. It
// always ends: when the server cannot be reached, on a failed step, after ten seconds of outages
// in all, and at the latest 20 seconds after init on the runtime's clock (the machine's in a
// window, however long its frames run; the virtual one headless), whatever it is doing then.
// Without a server address it ends at the first frame, as for an unreachable server. Icons are
// kept at most 1024 pixels a side (IconCache::kMaxSide).

namespace platform::classic {
class DisplayObject;
class Sprite;
class Stage;
}  // namespace platform::classic
namespace platform::net {
class ReachabilityMonitor;
}  // namespace platform::net

namespace velmora {

// What the module is built from; tests put their own parts in.
struct CatalogSetup {
    CatalogPanelFactory panels = CatalogPanelFactory::standard();
    // Makes the monitor of the server's root address. Empty: one on the runtime's network with
    // the monitor's own probe spacing.
    std::function<std::unique_ptr<platform::net::ReachabilityMonitor>(const std::string& address)>
        monitor;
};

class CatalogModule {
  public:
    CatalogModule() = delete;

    using TipsClosed = std::function<void()>;

    // Needs a live runtime and the classic stage. x and y place the catalogue's layer in screen
    // pixels, the scales turn its design units into them. A second init first forgets the
    // first.
    static void init(platform::classic::Stage* stage, const std::string& appName,
                     const std::string& listUrl, TipsClosed onTipsClosed, double x = 0,
                     double y = 0, double scaleX = 1, double scaleY = 1);
    // Stops the loading, takes the layer off the stage and forgets every state, as before init.
    static void dispose();
    // Used by every init from now on; the default setup is the game's.
    static void configure(CatalogSetup setup);

    // 0..100; 100 once the loading has ended.
    static int percentage();
    // False until the loading has ended, then true.
    static bool finishProgress();

    // Shows the news panel collapsed, wherever it stood.
    static void showNews();
    static void hideNews();
    static void showMoreGames();
    static void hideMoreGames();
    // Shows the tip popup over a dark layer and returns true when tips are still on; otherwise
    // shows nothing and returns false. The popup shows once: later calls return false.
    static bool showTipsOftheDay();
    // The popup's close: the callback given to init runs first, then the dark layer goes.
    static void tipsClosed();

    // Places an object of the layer at an anchor of CatalogConstant, from its size and the
    // catalogue space's.
    static void setPosition(platform::classic::DisplayObject& object, int anchor);

    static bool newsVisible();
    static bool moreGamesVisible();
    static bool tipsShowing();
    // The classic display list's stage that the panels lie on.
    static platform::classic::Stage* stage();
    // The catalogue's layer; null before init.
    static platform::classic::Sprite* container();
    // The catalogue space in design units: the whole screen from the layer's origin.
    static double spaceWidth();
    static double spaceHeight();
    // The catalogue server's address from the settings, without a closing "/"; empty when
    // none is set.
    static std::string serverAddress();
    static const std::string& appName();
    static const std::string& listUrl();

    // The loading's inner state, for tests.
    struct Progress {
        int loadPhase = 0;
        bool timedOut = false;
        int retryTicks = 0;
        bool retryRunning = false;
        bool playNewsNotif = false;
    };
    static Progress progress();
};

}  // namespace velmora
