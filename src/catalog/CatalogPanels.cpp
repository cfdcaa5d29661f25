/*
 * Builds the game's own three panels: each factory call makes a new panel with a fixed layout, and
 * the tips panel receives the close callback it is given.
 */
#include "catalog/CatalogPanels.h"

#include <utility>

#include "MoreGamesScene/MoreGamesList.h"
#include "NewsScene/NewsList.h"
#include "TipsOfTheDayScene/TipsScene.h"

namespace velmora {

CatalogPanelFactory CatalogPanelFactory::standard() {
    CatalogPanelFactory f;
    f.news = [] { return std::make_unique<NewsList>(11.4, 110, 312, 165, 0); };
    f.moreGames = [] { return std::make_unique<MoreGamesList>(565, 635, 10); };
    f.tips = [](std::function<void()> onClose) {
        return std::make_unique<TipsScene>(std::move(onClose));
    };
    return f;
}

}  // namespace velmora
