#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Scene/CreditScene.h"
#include "Scene/GameScene.h"
#include "Scene/LevelScene.h"
#include "Scene/OpeningScene.h"
#include "Scene/PageScene.h"
#include "Scene/SceneServices.h"
#include "Scene/SettingScene.h"
#include "Scene/SubLevelScene.h"
#include "Scene/TitleScene.h"
#include "Scene/TutorScene.h"
#include "Utils/LoaderAsset.h"
#include "Utils/LoadingBar.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Lifeline.h"

// The root of the GPU scene and the one router of the game. It shows a progress screen while
// the catalogue loads, then the opening, then reads the save file (or makes one), builds every
// screen once and opens the title page. From then on screens only send action names; the scene
// manager switches pages, shows overlays, runs the loading screen's queues and changes the music.
//
// How a screen gets its services: the scene manager is made with one SceneServices (the real
// ones unless a test gives recorders), calls every service through it itself, and hands it to
// each screen it makes (BaseScene::setServices) before the screen's init and before it is added
// or loaded, so a screen's services() are the scene manager's from the start. Services that
// bring no animation clock get the scene's.

namespace platform::display {
class GpuScene;
class Image;
class MovieClip;
}  // namespace platform::display

namespace velmora {

// How the screens are made; each is made once. Tests put screens of their own in.
struct SceneScreens {
    std::function<std::unique_ptr<TitleScene>()> title;
    std::function<std::unique_ptr<LevelScene>()> level;
    std::function<std::unique_ptr<SubLevelScene>()> subLevel;
    std::function<std::unique_ptr<GameScene>()> game;
    std::function<std::unique_ptr<SettingScene>()> setting;
    std::function<std::unique_ptr<TutorScene>()> tutor;
    std::function<std::unique_ptr<CreditScene>()> credit;
    std::function<std::unique_ptr<OpeningScene>()> opening;

    static SceneScreens standard();
};

class SceneManager : public platform::display::Sprite {
  public:
    // Page numbers: indices of the page list.
    static constexpr int MENUSCENE = 0;
    static constexpr int LEVELSCENE = 1;
    static constexpr int SUBLEVELSCENE = 2;
    static constexpr int GAMESCENE = 3;

    // The product list's place on the catalogue server.
    static constexpr std::string_view PRODUCT_LIST_PATH =
        "/pageDbMobile/v.2.1/productsEngPlayStore.txt";
    static constexpr std::string_view APP_NAME = "Velmora";

    // Attaches the asset store to the scene's render context for its own lifetime, builds the
    // catalogue's progress screen and starts the catalogue. Needs a live runtime.
    explicit SceneManager(platform::display::GpuScene& scene,
                          SceneScreens screens = SceneScreens::standard(),
                          SceneServices services = SceneServices::standard());
    ~SceneManager() override;

    // The catalogue's tip popup has closed: touches reach the screens again.
    void onTipsClosed();

    // The page now in the scene (-1: none) and the one the next loadScene shows.
    int page() const { return _page; }
    int targetPage() const { return _targetPage; }
    bool preloadShowing() const { return _catalogPreloadBG || mCatalogBar.shown(); }
    // How far the catalogue's bar is drawn, in design units.
    double preloadFill() const;
    bool initialised() const { return _loader != nullptr; }
    LoaderAsset* loader() const { return _loader; }

    TitleScene* title() const { return _menuScene; }
    LevelScene* levelPack() const { return _levelScene; }
    SubLevelScene* levels() const { return _sublevelScene; }
    GameScene* game() const { return _gameScene; }
    SettingScene* setting() const { return _settingScene; }
    TutorScene* tutorial() const { return _tutorialScene; }
    CreditScene* credit() const { return _creditScene; }

    // The loading screen's queues for entering a level from the level page (full) and for
    // going from one level to another (short), read from the level's names in Constant.
    LoaderQueue fullQueue();
    LoaderQueue shortQueue();

    void dispose() override;

  private:
    void buildPreload();
    void onCatalogLoad();
    void removePreload();
    void onDataLoad();
    void init();

    void loadScene();
    void unloadScene();
    // Target, unloadScene, the page's atlases, loadScene.
    void showPage(int page, SceneData data);
    void loadPageAtlases(int page);
    void showLevel(const std::string& key);

    void btnHandler(platform::display::Event& event);
    void backFromGame(platform::display::Event& event);
    void routeAction(const std::string& name);
    void routeBack(const std::string& value);
    void listenForActions(BaseScene& screen);

    // Makes a screen, hands it the services and runs its init.
    template <class T>
    std::unique_ptr<T> make(const std::function<std::unique_ptr<T>()>& factory);

    SceneScreens mScreens;
    std::shared_ptr<const SceneServices> mServices;
    platform::display::GpuScene& mScene;

    // Pages out of the scene are held here; the one in the scene belongs to the root.
    std::array<std::unique_ptr<PageScene>, 4> mParked;
    std::array<PageScene*, 4> _scene{};
    TitleScene* _menuScene = nullptr;
    LevelScene* _levelScene = nullptr;
    SubLevelScene* _sublevelScene = nullptr;
    GameScene* _gameScene = nullptr;
    SettingScene* _settingScene = nullptr;
    TutorScene* _tutorialScene = nullptr;
    CreditScene* _creditScene = nullptr;
    // The opening takes itself out of the scene when it ends, so it is only watched.
    platform::display::DisplayObject::Handle _openingScene;
    LoaderAsset* _loader = nullptr;

    int _page = -1;
    int _targetPage = -1;
    SceneData _targetData;

    platform::display::Image* _catalogPreloadBG = nullptr;
    platform::display::MovieClip* _catalogPreloadAnime = nullptr;
    LoadingBar mCatalogBar;
    platform::Connection mCatalogPoll;

    // Reports of the save manager find out through this whether the scene manager still exists.
    platform::Lifeline mLife;
};

}  // namespace velmora
