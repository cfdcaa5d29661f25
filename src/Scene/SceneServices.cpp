/*
 * Binds the services to the program's static managers: standard() makes a struct whose fields are
 * small forwarding lambdas, and the caller owns the copy it gets and can replace single fields in
 * it.
 */
#include "Scene/SceneServices.h"

#include "catalog/CatalogModule.h"
#include "shell/Assets.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace velmora {

// The lambdas capture nothing, so the result depends on no object's lifetime, and making it calls
// no service. animationClock keeps its null default here.
SceneServices SceneServices::standard() {
    SceneServices s;
    s.loadAtlas = [](const std::string& atlas) { Assets::loadAtlas(atlas); };
    s.unloadAtlas = [](const std::string& atlas) { Assets::unloadAtlas(atlas); };
    s.removeImage = [](const std::string& picture) { Assets::removeImage(picture); };

    s.playBGM = [](int id, bool loop, std::string_view mode) {
        SoundManager::playBGM(id, loop, mode);
    };
    s.stopAllBGM = [] { SoundManager::stopAllBGM(); };
    s.playSFX = [](int id) { SoundManager::playSFX(id); };
    s.playSFXKeepingVolume = [](int id) { SoundManager::playSFXKeepingVolume(id); };
    s.fadeIn = [](double seconds) { SoundManager::fadeIn(seconds); };
    s.fadeOut = [](double seconds) { SoundManager::fadeOut(seconds); };
    s.BGMVolume = [](int value) { SoundManager::BGMVolume(value); };
    s.SFXVolume = [](int value) { SoundManager::SFXVolume(value); };

    s.showNews = [] { CatalogModule::showNews(); };
    s.hideNews = [] { CatalogModule::hideNews(); };
    s.showMoreGames = [] { CatalogModule::showMoreGames(); };
    s.hideMoreGames = [] { CatalogModule::hideMoreGames(); };
    // The one service with an answer: the bool has to be handed back to the caller.
    s.showTipsOftheDay = [] { return CatalogModule::showTipsOftheDay(); };

    s.save = [] { SaveManager::save(); };
    s.resetProgress = [] { SaveManager::reset(); };
    return s;
}

}  // namespace velmora
