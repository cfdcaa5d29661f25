#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Utils/LoadingBar.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// The loading screen: on top of the scene it works through a queue of calls and asset-folder
// files, one item per frame and a file only once the one before has loaded, and shows the share
// done on a bar. At the end it lets go of its pictures and atlases and hides. It takes no touches.

namespace velmora {

// A call, or the name of a file in the asset folder ("" and names of other kinds load nothing).
using LoaderItem = std::variant<std::function<void()>, std::string>;
using LoaderQueue = std::vector<LoaderItem>;

class LoaderAsset : public platform::display::Sprite {
  public:
    LoaderAsset();

    // Loads the screen's atlases and builds its pictures.
    void init();
    // Raises the screen and starts the queue, one item per frame from the next one on.
    void load(LoaderQueue queue);

    bool initReady() const { return _initReady; }
    // The index of the item taken last (-1 before the first) and of the queue's last item.
    int currentID() const { return mCurrentID; }
    int totalAsset() const { return mTotalAsset; }
    // How far the bar is drawn, in design units.
    double barFill() const;
    double barWidth() const { return _loaderBar.width(); }

    void dispose() override;

  private:
    void onLoadProgress();
    void take(const LoaderItem& item);
    void remove();
    void stopStep();
    template <class T>
    void drop(T*& picture);

    platform::display::Image* _loaderBG = nullptr;
    platform::display::Image* _loaderBGBawah = nullptr;
    LoadingBar _loaderBar;
    bool _initReady = false;
    LoaderQueue _asset;
    int mCurrentID = -1;
    int mTotalAsset = -1;
    platform::Connection mStep;
};

}  // namespace velmora
