/*
 * Takes the game from the catalogue's progress screen through the opening and the loading of the
 * save file to its four pages, of which one at a time is on the stage. Screens send actions as
 * names; routing turns each into a target page with its data, and then swaps pages at once or
 * through the loader's queue. The target must be set before loadScene runs, and unloadScene must
 * have parked the old page first. A page belongs to the display list while shown and to mParked
 * otherwise, while _scene keeps plain pointers to it in both states. Routes rely on init having
 * created the screens.
 */
#include "shell/SceneManager.h"

#include <utility>
#include <vector>

#include "catalog/CatalogModule.h"
#include "platform/display/GpuScene.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/Module.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

namespace {

using platform::display::Event;

// The services as given, with this scene's animation clock where they bring none.
SceneServices withClock(SceneServices services, platform::display::GpuScene& scene) {
    // A clock supplied by the caller wins. This runs before the services are wrapped as const and
    // shared, after which the pointer can no longer be filled in.
    if (!services.animationClock) {
        services.animationClock = &scene.juggler();
    }
    return services;
}

const std::string kCatalogLoader = "atlas_catalogloader";
const std::string kCatalogBG = "catalog_bg";
const std::string kLoadBar(Constant::ATLAS_LOADBAR);
constexpr double kSpinnerFps = 30;
// The catalogue's bar stands at this share of the design height.
constexpr double kPreloadBarY = 0.7;
constexpr int kCharacterTypes = 10;

template <class T>
std::function<std::unique_ptr<T>()> factory() {
    return [] { return std::make_unique<T>(); };
}

// With the pivot in the middle, setPosition places the picture's centre instead of its corner. A
// picture without a texture has no size to halve and keeps its pivot.
void centrePivot(platform::display::Image& image) {
    if (const auto& texture = image.texture()) {
        image.setPivot(texture->width() / 2, texture->height() / 2);
    }
}

// The level's ten character files, "" for the couple types it does not use.
std::vector<std::string> characterFiles() {
    std::vector<std::string> files = Constant::LATLAS_CHARACTER;
    // Pads a short list with empty names and cuts a longer one, so both loader queues have ten
    // character entries whatever the level uses.
    files.resize(kCharacterTypes);
    return files;
}

}  // namespace

SceneScreens SceneScreens::standard() {
    return {factory<TitleScene>(),  factory<LevelScene>(),   factory<SubLevelScene>(),
            factory<GameScene>(),   factory<SettingScene>(), factory<TutorScene>(),
            factory<CreditScene>(), factory<OpeningScene>()};
}

// ---- Start: the catalogue's progress screen -----------------------------------------------

SceneManager::SceneManager(platform::display::GpuScene& scene, SceneScreens screens,
                           SceneServices services)
    : mScreens(std::move(screens)),
      mServices(std::make_shared<const SceneServices>(withClock(std::move(services), scene))),
      mScene(scene) {
    // Comes before buildPreload, which loads atlases through Assets.
    Assets::attach(&scene.context());
    const auto scale = static_cast<float>(Constant::stageScale);
    setScaleX(scale);
    setScaleY(scale);
    buildPreload();

    CatalogModule::init(
        Constant::STAGE, std::string(APP_NAME),
        CatalogModule::serverAddress() + std::string(PRODUCT_LIST_PATH), [this] { onTipsClosed(); },
        scene.viewPort().x, scene.viewPort().y, Constant::stageScale, Constant::stageScale);
    // Progress is polled once a frame; onCatalogLoad drops this handle when the catalogue has
    // finished.
    mCatalogPoll = on(Event::kEnterFrame, [this](Event&) { onCatalogLoad(); });
}

SceneManager::~SceneManager() {
    // Comes first so that the load callback guarded in onDataLoad is cut off before the screens it
    // would work on are torn down.
    mLife.end();
    // The catalogue calls back into this object when its popup closes.
    CatalogModule::dispose();
    SceneManager::dispose();
    // The graphics context is let go last, after the screens and their pictures have been disposed
    // of.
    Assets::attach(nullptr);
}

void SceneManager::dispose() {
    if (_catalogPreloadAnime) {
        // The juggler holds a plain pointer to the spinner, so it must forget it before
        // Sprite::dispose disposes of the children.
        mScene.juggler().remove(_catalogPreloadAnime);
    }
    Sprite::dispose();
    // Parked pages are not children, so Sprite::dispose does not reach them. The slot of the page
    // on the stage is empty and is skipped.
    for (auto& page : mParked) {
        if (page) {
            page->dispose();
        }
    }
}

template <class T>
std::unique_ptr<T> SceneManager::make(const std::function<std::unique_ptr<T>()>& factory) {
    std::unique_ptr<T> screen = factory();
    // The services are set before init, so a screen can already use them while it builds itself.
    // All screens share the one services object.
    screen->setServices(mServices);
    screen->init();
    return screen;
}

void SceneManager::buildPreload() {
    Assets::loadAtlas(kLoadBar);
    Assets::loadAtlas(kCatalogLoader);

    _catalogPreloadBG =
        addChild(std::make_unique<platform::display::Image>(Assets::getImage(kCatalogBG)));

    auto frames = Assets::getClip(kCatalogLoader, "load");
    // When the atlas has no such clip, the spinner gets an empty list of frames rather than
    // stopping the start.
    auto spinner = std::make_unique<platform::display::MovieClip>(
        frames.value_or(decltype(frames)::value_type{}), kSpinnerFps);
    centrePivot(*spinner);
    spinner->setPosition(Constant::REAL_WIDTH / 2, Constant::REAL_HEIGHT / 2);
    _catalogPreloadAnime = addChild(std::move(spinner));
    mScene.juggler().add(_catalogPreloadAnime);

    mCatalogBar = LoadingBar::add(*this, static_cast<float>(Constant::REAL_WIDTH / 2),
                                  static_cast<float>(Constant::REAL_HEIGHT * kPreloadBarY),
                                  LoadingBar::Anchor::Centre);
}

double SceneManager::preloadFill() const {
    return mCatalogBar.fill();
}

void SceneManager::onCatalogLoad() {
    // At 45 percent and a bar 333 wide the product is 149.85, so the fill is set to 149.
    if (!CatalogModule::finishProgress()) {
        // Whole units: the fraction is dropped.
        mCatalogBar.setFill(
            static_cast<int>(CatalogModule::percentage() / 100.0 * mCatalogBar.width()));
        return;
    }
    // Ends the polling; otherwise every later frame would create another opening scene.
    mCatalogPoll.reset();

    auto opening = make(mScreens.opening);
    opening->play();
    opening->setOnComplete([this] { onDataLoad(); });
    _openingScene = addChild(std::move(opening))->handle();
    // The opening is already on the stage at this point, so no frame is drawn with neither of the
    // two screens.
    removePreload();
}

void SceneManager::removePreload() {
    if (_catalogPreloadAnime) {
        mScene.juggler().remove(_catalogPreloadAnime);
    }
    for (platform::display::DisplayObject* picture :
         std::initializer_list<platform::display::DisplayObject*>{_catalogPreloadBG,
                                                                  _catalogPreloadAnime}) {
        if (picture) {
            removeChild(picture, true);
        }
    }
    // Cleared because both pictures are gone: dispose tests the spinner's pointer and would
    // otherwise hand a dead object to the juggler.
    _catalogPreloadBG = nullptr;
    _catalogPreloadAnime = nullptr;
    mCatalogBar.remove();
    // The atlases go only after the pictures that draw from them have been removed.
    Assets::unloadAtlas(kLoadBar);
    Assets::unloadAtlas(kCatalogLoader);
    Assets::removeImage(kCatalogBG);
}

// ---- Records and the screens ----------------------------------------------------------------

void SceneManager::onDataLoad() {
    platform::Runtime* runtime = platform::Runtime::current();
    // Anything in the save file's place, a folder too, is read as a save file; one that cannot be
    // read is kept aside before the fresh records are saved, rather than blocking every save.
    const bool saved = runtime && runtime->storage().occupied(Constant::SAVENAME);
    if (!saved) {
        // reset keeps the hint counter, so a first start sets it here. The save inside reset then
        // creates the file that the next start will find. Without a current runtime the same path
        // is taken.
        SaveManager::totalHintLeft = Module::encode(5);
        SaveManager::reset();
        init();
        return;
    }
    // init waits for the records, since the screens read them directly. The guard ties the
    // callback to this object's life, as the load may finish later.
    SaveManager::load(mLife.guard([this] { init(); }));
}

void SceneManager::init() {
    Assets::loadFont();

    auto title = make(mScreens.title);
    auto level = make(mScreens.level);
    auto subLevel = make(mScreens.subLevel);
    auto game = make(mScreens.game);
    auto setting = make(mScreens.setting);
    auto tutor = make(mScreens.tutor);
    auto credit = make(mScreens.credit);

    // These three screens stay children from here on and are opened by their own load, so they are
    // listened to once. Pages are attached and listened to afresh each time in loadScene.
    _settingScene = addChild(std::move(setting));
    listenForActions(*_settingScene);
    _tutorialScene = addChild(std::move(tutor));
    listenForActions(*_tutorialScene);
    _creditScene = addChild(std::move(credit));
    listenForActions(*_creditScene);

    auto loader = std::make_unique<LoaderAsset>();
    loader->init();
    _loader = addChild(std::move(loader));

    // The plain pointers are taken before the moves below empty the owners. The order in mParked
    // and _scene must match the page constants, which serve as indices into both.
    _menuScene = title.get();
    _levelScene = level.get();
    _sublevelScene = subLevel.get();
    _gameScene = game.get();
    mParked = {std::move(title), std::move(level), std::move(subLevel), std::move(game)};
    _scene = {_menuScene, _levelScene, _sublevelScene, _gameScene};

    if (mServices->showTipsOftheDay()) {
        // Touch stays off until the catalogue's popup closes and calls onTipsClosed.
        setTouchable(false);
    }

    _targetPage = MENUSCENE;
    _targetData = {std::string("NULL")};
    // -1 means that no page is on the stage, and unloadScene then does nothing.
    _page = -1;
    mServices->loadAtlas(std::string(Constant::ATLAS_TITLESCENE));
    loadScene();
    mServices->playBGM(SoundManager::BGM_CMENU, true, "default");
    _openingScene = {};
}

void SceneManager::onTipsClosed() {
    setTouchable(true);
}

void SceneManager::listenForActions(BaseScene& screen) {
    screen.addEventListener(BaseScene::BTN_HANDLER, [this](Event& event) { btnHandler(event); });
}

// ---- Pages ----------------------------------------------------------------------------------

void SceneManager::loadScene() {
    // An empty slot also means that the page is already on the stage, so showing it again without
    // unloadScene first is logged and refused.
    if (_targetPage < 0 || _targetPage >= int(mParked.size()) || !mParked[_targetPage]) {
        platform::Log::write("no page to show: " + std::to_string(_targetPage));
        return;
    }
    PageScene* page = addChild(std::move(mParked[_targetPage]));
    listenForActions(*page);
    if (page == _gameScene) {
        page->addEventListener(BaseScene::BACK_FROM_GAME,
                               [this](Event& event) { backFromGame(event); });
    }
    // Set before load, so that an unloadScene called while the page loads would act on this page.
    _page = _targetPage;
    page->load(_targetData);
}

void SceneManager::unloadScene() {
    if (_page < 0) {
        return;
    }
    PageScene* page = _scene[_page];
    // removeChild hands back ownership as a general display object, while mParked owns PageScene
    // pointers. Ownership is therefore released and taken up again through the typed pointer; the
    // page is not destroyed and the same object is loaded again later.
    auto held = removeChild(page);
    held.release();
    mParked[_page].reset(page);
    // Also what the page registered on itself: it registers again in its next load.
    page->removeEventListeners();
    page->unload();
    _page = -1;
    // A page lets go of its pictures and atlases in unload; nothing else is held for it.
}

void SceneManager::loadPageAtlases(int page) {
    switch (page) {
        case MENUSCENE:
            mServices->loadAtlas(std::string(Constant::ATLAS_TITLESCENE));
            break;
        case LEVELSCENE:
            mServices->loadAtlas(std::string(Constant::ATLAS_LEVELSCENE));
            mServices->loadAtlas(std::string(Constant::ATLAS_LEVELSCENE2));
            break;
        case SUBLEVELSCENE:
            mServices->loadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE));
            mServices->loadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE2));
            break;
        // The game page needs nothing here, because its files come through the loader queues.
        default:
            break;
    }
}

// The order matters: the old page is parked first, which also lets a page be replaced by itself
// with new data, and the new page's atlases are in place before its load runs.
void SceneManager::showPage(int page, SceneData data) {
    _targetPage = page;
    _targetData = std::move(data);
    unloadScene();
    loadPageAtlases(page);
    loadScene();
}

// Entries are either files to load or steps to run, in order: the old page leaves first, then 15
// file entries follow, and the target page enters last. loadScene reads _targetPage only when its
// step runs, so the caller sets the target before starting the queue.
LoaderQueue SceneManager::fullQueue() {
    LoaderQueue queue;
    queue.emplace_back([this] { unloadScene(); });
    queue.emplace_back(std::string(Constant::LATLAS_GAMESCENE));
    for (std::string& file : characterFiles()) {
        queue.emplace_back(std::move(file));
    }
    queue.emplace_back(std::string(Constant::LATLAS_FIREWORK));
    queue.emplace_back(std::string(Constant::LATLAS_GAMELEAF));
    queue.emplace_back(Constant::ATLAS_BGGAMESCENE);
    queue.emplace_back(std::string(Constant::LATLAS_BG02));
    queue.emplace_back([this] { loadScene(); });
    return queue;
}

// Used when the game page follows itself with a next, repeated or skipped level. It leaves out the
// game scene, firework and leaf files of fullQueue, which brings it to 12 file entries.
LoaderQueue SceneManager::shortQueue() {
    LoaderQueue queue;
    queue.emplace_back([this] { unloadScene(); });
    for (std::string& file : characterFiles()) {
        queue.emplace_back(std::move(file));
    }
    queue.emplace_back(Constant::ATLAS_BGGAMESCENE);
    queue.emplace_back(std::string(Constant::LATLAS_BG02));
    queue.emplace_back([this] { loadScene(); });
    return queue;
}

// ---- Routing --------------------------------------------------------------------------------

void SceneManager::btnHandler(Event& event) {
    platform::display::DisplayObject* named = event.dataObject();
    if (!named) {
        platform::Log::write("action without a name ignored");
        return;
    }
    // Copied: the route may dispose the object that carries the name.
    const std::string name = named->name();
    routeAction(name);
}

void SceneManager::backFromGame(Event& event) {
    const std::string* value = event.dataText();
    if (!value) {
        platform::Log::write("return from the game without a value ignored");
        return;
    }
    // Copied so that the value does not depend on the event's data while routeBack unloads the
    // page that sent it.
    const std::string copy = *value;
    routeBack(copy);
}

void SceneManager::routeAction(const std::string& name) {
    static constexpr std::array<std::string_view, 6> kPacks{"Level5x5", "Level6x6", "Level7x7",
                                                            "Level8x8", "Level9x9", "Level10x10"};
    // The page takes pack numbers from 1, so "Level7x7", found at index 2, opens pack 3.
    for (int i = 0; i < int(kPacks.size()); ++i) {
        if (name == kPacks[i]) {
            // Level index 1 opens the pack's spring page.
            showPage(SUBLEVELSCENE, {i + 1, 1});
            return;
        }
    }
    if (name == "play") {
        mServices->hideNews();
        showPage(LEVELSCENE, {});
    } else if (name == "BackToTitleScreen") {
        showPage(MENUSCENE, {std::string("NULL")});
    } else if (name == "BackToLevelScreen") {
        showPage(LEVELSCENE, {});
    } else if (name == "NextLevel" || name == "PlayAgain") {
        _targetPage = GAMESCENE;
        _targetData = {};
        // The level is set before shortQueue is called, because the queue copies the character and
        // background names at the moment it is built.
        _gameScene->setLevel();
        _loader->load(shortQueue());
    } else if (name == "SettingFromGame") {
        // The game page is only hidden and stays loaded, so "BackInGame" can show it again and
        // resume the same level.
        _gameScene->setVisible(false);
        _settingScene->load(true);
    } else if (name == "SettingFromTitle") {
        mServices->hideNews();
        _menuScene->setVisible(false);
        _settingScene->load(false);
    } else if (name == "TutorFromGame1") {
        _tutorialScene->load(0, "game");
    } else if (name == "TutorFromGame2") {
        _tutorialScene->load(8, "game");
    } else if (name == "TutorFromSetting") {
        _tutorialScene->load(0, "setting");
    } else if (name == "CloseTutorInGame") {
        _gameScene->resume("tutor");
    } else if (name == "CloseTutorInSetting") {
        _settingScene->removeBlackScene();
    } else if (name == "BackInGame") {
        _gameScene->setVisible(true);
        _gameScene->resume();
    } else if (name == "BackInMenu") {
        mServices->showNews();
        _menuScene->refresh();
        _menuScene->setVisible(true);
    } else if (name == "GameToMenu") {
        // No page changes here; "titlescreen" is also one of the values routeBack accepts from the
        // game's BACK_FROM_GAME event.
        _gameScene->fadeScreenTo("titlescreen");
    } else if (name == "OpenCredit") {
        _creditScene->load();
    } else if (name == "CloseCredit") {
        _creditScene->unload();
        _settingScene->load(false);
    } else if (name == "SkipLevel") {
        _gameScene->skipLevel();
    } else {
        // Whatever matches no fixed name is tried as a level key; showLevel logs and drops it if
        // it does not parse.
        showLevel(name);
    }
}

void SceneManager::showLevel(const std::string& key) {
    // Only level buttons send other names; anything else would start a level that does not
    // exist.
    if (!LevelKey::parse(key)) {
        platform::Log::write("unknown action ignored: " + key);
        return;
    }
    mServices->stopAllBGM();
    mServices->playBGM(SoundManager::BGM_CGAME, true, "mute");
    _targetPage = GAMESCENE;
    _targetData = {};
    // As with the short queue, the level has to be chosen before the queue copies its file names.
    _gameScene->setLevel(key);
    _loader->load(fullQueue());
}

void SceneManager::routeBack(const std::string& value) {
    if (value == "titlescreen") {
        mServices->stopAllBGM();
        _targetPage = MENUSCENE;
        _targetData = {std::string("NULL")};
        unloadScene();
        loadPageAtlases(MENUSCENE);
        mServices->playBGM(SoundManager::BGM_CMENU, true, "default");
        loadScene();
    } else if (value == "BRONZE" || value == "SILVER" || value == "GOLD") {
        // The title page plays the award first and starts the menu music itself.
        _targetPage = MENUSCENE;
        _targetData = {value};
        unloadScene();
        loadPageAtlases(MENUSCENE);
        mServices->stopAllBGM();
        loadScene();
    } else if (value == "skiplevel") {
        _targetPage = GAMESCENE;
        _targetData = {};
        _gameScene->setLevel();
        _loader->load(shortQueue());
    } else if (value == "levelpack") {
        mServices->stopAllBGM();
        _targetPage = LEVELSCENE;
        _targetData = {std::string("levelpack")};
        unloadScene();
        loadPageAtlases(LEVELSCENE);
        loadScene();
        mServices->playBGM(SoundManager::BGM_CMENU, true, "default");
    } else if (value == "sublevel") {
        mServices->stopAllBGM();
        _targetPage = SUBLEVELSCENE;
        // Pack and level are copied before unloadScene runs, so the target does not depend on what
        // the game page keeps after its unload.
        _targetData = {_gameScene->LEVEL, _gameScene->SUBLEVEL};
        unloadScene();
        loadPageAtlases(SUBLEVELSCENE);
        mServices->playBGM(SoundManager::BGM_CMENU, true, "default");
        loadScene();
    } else {
        platform::Log::write("unknown return from the game ignored: " + value);
    }
}

}  // namespace velmora
