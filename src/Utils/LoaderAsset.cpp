/*
 * Drives a loading screen from frame events: load() builds the pictures if needed, stores the
 * queue and connects onLoadProgress(), which hands one item per frame to take() and then moves the
 * bar. mCurrentID walks from -1 up to mTotalAsset, which is the index of the last item and not the
 * count. Once the items are used up, a further frame disconnects the step and remove() tears the
 * pictures down, so the next load() runs init() again.
 */
#include "Utils/LoaderAsset.h"

#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

using platform::display::Image;

const std::string kLoading(Constant::ATLAS_LOADING);
const std::string kLoading2(Constant::ATLAS_LOADING2);
const std::string kLoadBar(Constant::ATLAS_LOADBAR);

template <class T>
T* addPicture(LoaderAsset& screen, std::unique_ptr<T> picture, float x, float y) {
    picture->setPosition(x, y);
    return screen.addChild(std::move(picture));
}

}  // namespace

// Takes the pointer by reference so that the member itself becomes null and a second call does
// nothing.
template <class T>
void LoaderAsset::drop(T*& picture) {
    if (picture) {
        removeChild(picture, true);
        picture = nullptr;
    }
}

LoaderAsset::LoaderAsset() {
    setTouchable(false);
}

void LoaderAsset::init() {
    if (_initReady) {
        return;
    }
    Assets::loadAtlas(kLoading);
    Assets::loadAtlas(kLoading2);
    Assets::loadAtlas(kLoadBar);
    _loaderBG = addPicture(
        *this, std::make_unique<Image>(Assets::getTexture(kLoading, "BGLoading_01")), 0, 0);
    _loaderBGBawah = addPicture(
        *this, std::make_unique<Image>(Assets::getTexture(kLoading2, "BGLoading_02")), 0, 1020);
    _loaderBar = LoadingBar::add(*this, 171, 1066, LoadingBar::Anchor::TopLeft);
    setTouchable(false);
    setVisible(true);
    _initReady = true;
}

void LoaderAsset::load(LoaderQueue queue) {
    if (!_initReady) {
        init();
    }
    raiseToTop();
    _asset = std::move(queue);
    // Three items give 2. An empty queue gives -1, so its first active frame goes straight to
    // remove().
    mTotalAsset = int(_asset.size()) - 1;
    mCurrentID = -1;
    // A queue given while one runs replaces it; the step is never registered twice.
    stopStep();
    mStep = on(platform::display::Event::kEnterFrame,
               [this](platform::display::Event&) { onLoadProgress(); });
}

double LoaderAsset::barFill() const {
    return _loaderBar.fill();
}

void LoaderAsset::onLoadProgress() {
    // Waiting returns before the increment, so no item is skipped.
    if (!Constant::ISACTIVATE || Assets::ONLOADPROGRESS()) {
        return;
    }
    ++mCurrentID;
    if (mCurrentID <= mTotalAsset) {
        // Copied: a call may hand the screen a new queue.
        LoaderItem item = _asset[std::size_t(mCurrentID)];
        take(item);
        // A queue of one item is done after it rather than dividing by zero.
        const double share = mTotalAsset > 0 ? double(mCurrentID) / mTotalAsset : 1.0;
        // With five items mTotalAsset is 4: item 0 leaves the bar empty, item 2 half full and item
        // 4 full.
        _loaderBar.setFill(share * _loaderBar.width());
        return;
    }
    stopStep();
    remove();
}

void LoaderAsset::take(const LoaderItem& item) {
    if (const auto* call = std::get_if<std::function<void()>>(&item)) {
        if (*call) {
            (*call)();
        }
        return;
    }
    const std::string& file = std::get<std::string>(item);
    if (file.size() < 3) {
        return;
    }
    const std::string ending = file.substr(file.size() - 3);
    // "ui/hero.png" gives the ending "png" and the name "ui/hero". The endings are compared
    // case-sensitively, so "PNG" loads nothing.
    const std::string name = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
    const std::string url = std::string(Constant::ASSET_BASE) + file;
    if (ending == "atf") {
        Assets::loadExtenalAsset(url, name, "ATF");
    } else if (ending == "png" || ending == "jpg") {
        Assets::loadExtenalAsset(url, name, "IMAGE");
    }
}

void LoaderAsset::remove() {
    Assets::unloadAtlas(kLoading);
    Assets::unloadAtlas(kLoading2);
    Assets::unloadAtlas(kLoadBar);
    drop(_loaderBG);
    drop(_loaderBGBawah);
    _loaderBar.remove();
    _initReady = false;
    setVisible(false);
}

void LoaderAsset::stopStep() {
    mStep.reset();
}

void LoaderAsset::dispose() {
    // The step's callback captures this, so it is disconnected before the base class is disposed.
    stopStep();
    Sprite::dispose();
}

}  // namespace velmora
