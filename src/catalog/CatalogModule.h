#pragma once

#include <functional>
#include <string>

// The cross-promotion catalogue as the rest of the game sees it: started once at start-up, it
// loads in the background one step per frame, reports how far it has come and when it is done,
// shows and hides its news panel and more-games list, and offers its tip of the day once. Its
// panels lie on the classic display list above the GPU scene.
//
// The product list is not fetched yet, so the catalogue server always counts as unreachable:
// the loading ends at the first frame after the reachability report, tips are switched off, and
// the panels show their no-connection forms.

namespace platform::classic {
class Stage;
}  // namespace platform::classic

namespace velmora {

class CatalogModule {
  public:
    CatalogModule() = delete;

    using TipsClosed = std::function<void()>;

    // Needs a live runtime. x and y place the catalogue's layer in screen pixels, the scales
    // turn its design units into them. A second init first forgets the first.
    static void init(platform::classic::Stage* stage, const std::string& appName,
                     const std::string& listUrl, TipsClosed onTipsClosed, double x = 0,
                     double y = 0, double scaleX = 1, double scaleY = 1);
    // Stops the loading and forgets every state, as before init.
    static void dispose();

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
    // shows nothing and returns false.
    static bool showTipsOftheDay();
    // The popup's close: the callback given to init runs first, then the dark layer goes.
    static void tipsClosed();

    static bool newsVisible();
    static bool moreGamesVisible();
    static bool tipsShowing();
    // The classic display list's stage that the panels lie on.
    static platform::classic::Stage* stage();
    static const std::string& appName();
    static const std::string& listUrl();
};

}  // namespace velmora
