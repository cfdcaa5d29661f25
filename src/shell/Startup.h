#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/classic/Bitmap.h"
#include "platform/classic/InputShare.h"
#include "platform/classic/Stage.h"
#include "platform/display/Event.h"
#include "platform/display/GpuScene.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Signal.h"
#include "shell/AdService.h"

// The application's start: fits the design screen to the device, shows the splash until the GPU
// scene has drawn, frames the fitted area with the two bands, places the advert banner, starts the
// GPU scene with the game's root, and holds and resumes everything around the background.

namespace velmora {

// The design screen fitted to a screen: the fit scale and the view-port in screen pixels.
struct ScreenFit {
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    double width = 0;
    double height = 0;

    platform::display::Rectangle viewPort() const;
};

// A relatively wider screen is fitted by its height, any other (equal ratios too) by its width;
// the view-port is centred, fractions kept.
ScreenFit fitScreen(double screenWidth, double screenHeight);

// Where the two bands go; bandWidth and bandHeight are the band picture's size after scaling. The
// lower band is the upper one turned by 180 degrees about its top-left corner, so that each one's
// bottom edge touches the view-port.
struct BandPlacement {
    double upperX = 0;
    double upperY = 0;
    double lowerX = 0;
    double lowerY = 0;
};
BandPlacement placeBands(const ScreenFit& fit, double bandWidth, double bandHeight);

// The advert banner: centred at the bottom of the screen, in density-independent units.
struct BannerPlacement {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 50;

    // The screen's size in density-independent units.
    double dpWidth = 0;
    double dpHeight = 0;
    // The banner's place, never left of or above the screen.
    AdRect rect;
};
BannerPlacement placeBanner(const platform::ScreenInfo& screen);

// What going to the background does to the music. The sound and save managers own these; whoever
// wires them in fills the functions, and an empty one counts as "music off" / "nothing to do".
struct MusicHooks {
    std::function<bool()> musicEnabled;
    std::function<void()> pauseAllBGM;
    std::function<void()> resumeAllBGM;
};

class Startup {
  public:
    using RootFactory = platform::display::GpuScene::RootFactory;

    // Runs the whole start-up at once. The runtime and the advert service must outlive it.
    Startup(platform::Runtime& runtime, AdService& ads, RootFactory makeRoot);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    void setMusicHooks(MusicHooks hooks) { mMusic = std::move(hooks); }

    const ScreenFit& fit() const { return mFit; }
    platform::display::GpuScene& scene() { return *mScene; }
    platform::classic::Stage& stage() { return *mStage; }
    // Null when the picture could not be loaded; the splash also once the scene has drawn.
    platform::classic::Bitmap* splash() const { return mSplashBG; }
    platform::classic::Bitmap* upperBand() const { return mRepeaterUpperBG; }
    platform::classic::Bitmap* lowerBand() const { return mRepeaterBottomBG; }

  private:
    void init(RootFactory makeRoot);
    void placeSplash();
    void placeBandBitmaps();
    void setUpBanner();
    void context3dCreated();
    void removeSplash();
    void deactivate();
    void activate();
    bool musicEnabled() const;

    // A built-in picture as a texture of the classic list; null, with one log line, when missing.
    std::shared_ptr<platform::display::Texture> loadPicture(const std::string& name);

    platform::Runtime& mRuntime;
    AdService& mAds;
    ScreenFit mFit;
    BannerPlacement mBanner;
    MusicHooks mMusic;
    // Set only by a pause of ours, so that an activation with nothing paused (the one platforms
    // send at launch) cannot start a second copy of a playing track.
    bool mMusicPaused = false;

    std::unique_ptr<platform::classic::Stage> mStage;
    platform::classic::Bitmap* mSplashBG = nullptr;
    platform::classic::Bitmap* mRepeaterUpperBG = nullptr;
    platform::classic::Bitmap* mRepeaterBottomBG = nullptr;
    std::unique_ptr<platform::display::GpuScene> mScene;

    platform::display::SceneFrameHooks mSceneFrames;
    platform::classic::StageFrameHooks mClassicFrames;
    std::unique_ptr<platform::classic::InputShare> mInputShare;
    platform::Connection mContextListener;
    platform::Connection mActivate;
    platform::Connection mDeactivate;
    platform::Connection mRenderReset;
    // Reports posted to the event queue find out through this whether the start-up still exists.
    platform::Lifeline mLife;
};

}  // namespace velmora
