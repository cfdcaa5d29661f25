/*
 * Start-up runs in one pass from the constructor: it fits the design size to the screen, publishes
 * the result in Constant, puts the splash and bands on the classic stage, shows the banner, then
 * creates and starts the GPU scene. From then on it only reacts to callbacks for frames, touches,
 * lost render contexts and application state. The stage, the scene and the Constant values are
 * shared with the game's root, so they are set up before the root can use them and torn down in a
 * fixed order. The free functions at the top are plain arithmetic and touch no shared state.
 */
#include "shell/Startup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/runtime/Log.h"
#include "shell/ClassicAssets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

using platform::classic::Bitmap;

// Logged in place of the banner figures when no adverts are available.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Default stream formatting keeps six significant digits, so 2.0 is written as "2" and 1234567 as
// "1.23457e+06". NaN is spelled out here because a stream's own text for it differs between
// platforms.
std::string number(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string pair(double a, double b) {
    return number(a) + " " + number(b);
}

}  // namespace

// ---- Layout
// --------------------------------------------------------------------------------------

platform::display::Rectangle ScreenFit::viewPort() const {
    return {static_cast<float>(offsetX), static_cast<float>(offsetY), static_cast<float>(width),
            static_cast<float>(height)};
}

// For example, a design of 640 by 960 on a screen of 1000 by 960 compares 960000 with 614400 and
// takes the height branch: scale 1, width 640, offsetX 180, offsetY 0.
ScreenFit fitScreen(double screenWidth, double screenHeight) {
    ScreenFit fit;
    // Compared crosswise, so that a screen of exactly the design's shape is not tipped into the
    // height branch by a rounded quotient.
    if (screenWidth * Constant::REAL_HEIGHT > screenHeight * Constant::REAL_WIDTH) {
        fit.scale = screenHeight / Constant::REAL_HEIGHT;
        fit.width = Constant::REAL_WIDTH * fit.scale;
        fit.height = screenHeight;
    } else {
        fit.scale = screenWidth / Constant::REAL_WIDTH;
        fit.width = screenWidth;
        fit.height = Constant::REAL_HEIGHT * fit.scale;
    }
    fit.offsetX = (screenWidth - fit.width) / 2;
    fit.offsetY = (screenHeight - fit.height) / 2;
    return fit;
}

// With offsetY 100, a fitted height of 800 and a band 150 high, upperY is -50, so the upper band
// ends at 100. lowerY is 1050: turned about that point the picture reaches up and left, covering
// 900 to 1050 and the same columns as the upper band.
BandPlacement placeBands(const ScreenFit& fit, double bandWidth, double bandHeight) {
    BandPlacement bands;
    bands.upperX = (fit.width - bandWidth) / 2;
    bands.upperY = fit.offsetY - bandHeight;
    bands.lowerX = bands.upperX + bandWidth;
    bands.lowerY = fit.offsetY + fit.height + bandHeight;
    return bands;
}

// One unit is a pixel at 160 dpi, so 1080 by 1920 pixels at 480 dpi give 360 by 640 units and a
// banner at x 20, y 590. Fractions of the position are cut off. The dpi must be above zero.
BannerPlacement placeBanner(const platform::ScreenInfo& screen) {
    BannerPlacement banner;
    banner.dpWidth = screen.resolutionX * 160.0 / screen.dpi;
    banner.dpHeight = screen.resolutionY * 160.0 / screen.dpi;
    const double x = std::max(0.0, (banner.dpWidth - BannerPlacement::kWidth) / 2);
    const double y = std::max(0.0, banner.dpHeight - BannerPlacement::kHeight);
    banner.rect = {static_cast<int>(x), static_cast<int>(y), BannerPlacement::kWidth,
                   BannerPlacement::kHeight};
    return banner;
}

// ---- Start-up
// ------------------------------------------------------------------------------------

Startup::Startup(platform::Runtime& runtime, AdService& ads, RootFactory makeRoot)
    : mRuntime(runtime), mAds(ads) {
    init(std::move(makeRoot));
}

// The lifeline ends first, so a splash removal still waiting in the event queue does nothing.
// Callbacks and frame hooks go before the stage and scene they use, and the touch handler before
// the input share it dereferences.
Startup::~Startup() {
    mLife.end();
    mActivate.reset();
    mDeactivate.reset();
    mRenderReset.reset();
    mRuntime.input().setTouchHandler(nullptr);
    mInputShare.reset();
    mClassicFrames = {};
    mSceneFrames = {};
    // The root goes first: it may still reach for the stage through Constant while it is torn down.
    mScene.reset();
    mSplashBG = mRepeaterUpperBG = mRepeaterBottomBG = nullptr;
    // Cleared only if it still points at this stage; another one may have been published since.
    if (Constant::STAGE == mStage.get()) {
        Constant::STAGE = nullptr;
    }
    mStage.reset();
}

void Startup::init(RootFactory makeRoot) {
    mRuntime.tweens().setDefaultEasing(platform::Easing::Linear);

    // The classic list works in screen pixels from the top-left corner, unscaled; bitmaps are
    // drawn without smoothing.
    mStage = std::make_unique<platform::classic::Stage>(mRuntime.renderer());
    Constant::STAGE = mStage.get();

    const platform::ScreenInfo& screen = mRuntime.screen();
    mFit = fitScreen(screen.width, screen.height);
    Constant::stageScale = mFit.scale;
    Constant::STG_WIDTH = mFit.width;
    Constant::STG_HEIGHT = mFit.height;

    placeSplash();
    placeBandBitmaps();

    // Textures of both lists are rebuilt from their sources when the renderer loses them.
    mRenderReset = mRuntime.onRenderReset([this] {
        // The scene is checked because this callback is registered before the scene is made.
        mStage->handleContextLoss();
        if (mScene) {
            mScene->handleContextLoss();
        }
    });

    Constant::ISACTIVATE = true;

    setUpBanner();
    const bool banner = mAds.available();
    platform::Log::write("Real Resolution     = " + pair(screen.resolutionX, screen.resolutionY));
    platform::Log::write("Screen DPI = " + number(screen.dpi));
    platform::Log::write("Inch Size = " +
                         (banner ? pair(mBanner.dpWidth, mBanner.dpHeight) : pair(kNaN, kNaN)));
    platform::Log::write("Ads Position = " +
                         (banner ? pair(mBanner.rect.x, mBanner.rect.y) : pair(kNaN, kNaN)));

    mScene = std::make_unique<platform::display::GpuScene>(mRuntime.renderer(), makeRoot,
                                                           mFit.viewPort());
    mScene->setMultiTouch(false);
    mScene->start();
    mSceneFrames = platform::display::attachToFrameLoop(*mScene, mRuntime.frameLoop());
    // Registered after the scene's, so the classic list is drawn above it.
    mClassicFrames = platform::classic::attachToFrameLoop(*mStage, mRuntime.frameLoop());
    // The classic list lies on top: what it takes does not reach the game.
    mInputShare = std::make_unique<platform::classic::InputShare>(*mStage, *mScene);
    mRuntime.input().setTouchHandler(
        [this](const platform::TouchPoint& point) { mInputShare->dispatch(point); });

    mActivate = mRuntime.lifecycle().onActivate([this] { activate(); });
    mDeactivate = mRuntime.lifecycle().onDeactivate([this] { deactivate(); });

    mContextListener = mScene->on(platform::display::Event::kContextCreated,
                                  [this](platform::display::Event&) { context3dCreated(); });
}

std::shared_ptr<platform::display::Texture> Startup::loadPicture(const std::string& name) {
    return ClassicAssets::getTexture(*mStage, mRuntime.builtin(), name);
}

void Startup::placeSplash() {
    auto texture = loadPicture("splash_BG");
    if (!texture) {
        return;
    }
    // The stage takes ownership of the bitmap; the member is only a pointer for removing it later.
    auto splash = std::make_unique<Bitmap>(std::move(texture));
    const auto scale = static_cast<float>(mFit.scale);
    splash->setScale(scale, scale);
    splash->setPosition(static_cast<float>(mFit.offsetX), static_cast<float>(mFit.offsetY));
    mSplashBG = mStage->addChild(std::move(splash));
}

void Startup::placeBandBitmaps() {
    // Both bands draw the one picture.
    auto texture = loadPicture("repeater_BG");
    if (!texture) {
        return;
    }
    auto upper = std::make_unique<Bitmap>(texture);
    auto lower = std::make_unique<Bitmap>(std::move(texture));
    const auto scale = static_cast<float>(mFit.scale);
    upper->setScale(scale, scale);
    lower->setScale(scale, scale);
    // Measured after scaling, because placeBands expects the size as drawn.
    const BandPlacement bands = placeBands(mFit, upper->width(), upper->height());
    upper->setPosition(static_cast<float>(bands.upperX), static_cast<float>(bands.upperY));
    lower->setRotation(180);
    lower->setPosition(static_cast<float>(bands.lowerX), static_cast<float>(bands.lowerY));
    mRepeaterUpperBG = mStage->addChild(std::move(upper));
    mRepeaterBottomBG = mStage->addChild(std::move(lower));
}

// Without adverts mBanner keeps its zeros, which is why init logs NaN instead of them.
void Startup::setUpBanner() {
    if (!mAds.available()) {
        return;
    }
    mBanner = placeBanner(mRuntime.screen());
    mAds.setUnitId(mRuntime.settings().adUnit);
    mAds.setAdMode(true);
    mAds.createBanner({0, 0, BannerPlacement::kWidth, BannerPlacement::kHeight});
    mAds.showBanner(mBanner.rect);
}

// ---- Lifecycle
// -----------------------------------------------------------------------------------

void Startup::context3dCreated() {
    // Dropped at the first context, so a later one does not post another removal.
    mContextListener.reset();
    // The scene announces its context from inside its first render, before the classic list is
    // drawn; taking the splash away between frames lets that first frame still show it.
    mRuntime.events().post(mLife.guard([this] { removeSplash(); }));
}

void Startup::removeSplash() {
    if (!mSplashBG) {
        return;
    }
    // Both calls need the bitmap, so the pointer is cleared last; a repeated call then returns
    // early.
    mSplashBG->dispose();
    mStage->removeChild(mSplashBG);
    mSplashBG = nullptr;
}

// An unset hook counts as music off.
bool Startup::musicEnabled() const {
    return mMusic.musicEnabled && mMusic.musicEnabled();
}

void Startup::deactivate() {
    if (musicEnabled() && mMusic.pauseAllBGM) {
        mMusic.pauseAllBGM();
        mMusicPaused = true;
    }
    mScene->stop();
    Constant::ISACTIVATE = false;
    mRuntime.tweens().pauseAll(Constant::PAUSE_BY_APPLICATION);
}

void Startup::activate() {
    mRuntime.lifecycle().bringToFront();
    // The exchange stands first so that the flag is cleared on every activation, even when the
    // music was switched off meanwhile; otherwise a later activation could act on an old pause.
    if (std::exchange(mMusicPaused, false) && musicEnabled() && mMusic.resumeAllBGM) {
        mMusic.resumeAllBGM();
    }
    mScene->start();
    Constant::ISACTIVATE = true;
    mRuntime.tweens().resumeAll(Constant::PAUSE_BY_APPLICATION);
}

}  // namespace velmora
