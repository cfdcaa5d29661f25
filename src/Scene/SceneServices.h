#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::display {
class Juggler;
}

// The shared services as the screens and the scene manager call them: the asset store's atlases
// and pictures, music and effects, the catalogue's panels and the save file. Every call a screen
// or a route makes to one of them goes through here, so that a test can put recorders in and see
// the calls in order among the screens' own. Reading textures (Assets::getTexture, getImage,
// getClip), the records of SaveManager and the values of Constant is not a call of this kind and
// is done directly.
//
// standard() fills every field with the real service; whoever puts other services in (the tests)
// fills every field too. A screen made by the scene manager is handed the manager's services
// (BaseScene::services); one made anywhere else uses standard(). The animation clock is the one
// field standard() cannot know: the scene manager puts its GPU scene's in.

namespace velmora {

struct SceneServices {
    // ---- Asset store ------------------------------------------------------------------------
    std::function<void(const std::string& atlas)> loadAtlas;
    std::function<void(const std::string& atlas)> unloadAtlas;
    std::function<void(const std::string& picture)> removeImage;

    // ---- Sound ------------------------------------------------------------------------------
    std::function<void(int id, bool loop, std::string_view mode)> playBGM;
    std::function<void()> stopAllBGM;
    std::function<void(int id)> playSFX;
    // SoundManager::playSFXKeepingVolume: a change of the master volume leaves this effect as it
    // started.
    std::function<void(int id)> playSFXKeepingVolume;
    std::function<void(double seconds)> fadeIn;
    std::function<void(double seconds)> fadeOut;
    // The master volumes, 0 or 1.
    std::function<void(int value)> BGMVolume;
    std::function<void(int value)> SFXVolume;

    // ---- Catalogue --------------------------------------------------------------------------
    std::function<void()> showNews;
    std::function<void()> hideNews;
    std::function<void()> showMoreGames;
    std::function<void()> hideMoreGames;
    std::function<bool()> showTipsOftheDay;

    // ---- Save file --------------------------------------------------------------------------
    std::function<void()> save;
    // SaveManager::reset: back to no progress, then saved.
    std::function<void()> resetProgress;

    // ---- Animation clock --------------------------------------------------------------------
    // The GPU scene's clock, which advances the screens' clips from their load to their unload.
    // None: the clips stand on their first frame.
    platform::display::Juggler* animationClock = nullptr;

    static SceneServices standard();
};

}  // namespace velmora
