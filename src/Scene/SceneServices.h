#pragma once

#include <functional>
#include <string>
#include <string_view>

// The shared services as the screens and the scene manager call them: the asset store's atlases
// and pictures, music and effects, the catalogue's panels and the save file. Every call a screen
// or a route makes to one of them goes through here, so that a test can put recorders in and see
// the calls in order among the screens' own. Reading textures (Assets::getTexture, getImage,
// getClip), the records of SaveManager and the values of Constant is not a call of this kind and
// is done directly.
//
// standard() fills every field with the real service; whoever puts other services in (the tests)
// fills every field too. A screen made by the scene manager is handed the manager's services
// (BaseScene::services); one made anywhere else uses standard().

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

    static SceneServices standard();
};

}  // namespace velmora
