#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Player.h"

namespace velmora {
class Game;
class SceneManager;
}  // namespace velmora

// What a player does in one launch of the game, from its first frame: the journeys that the
// end-to-end tests play through the program, and the steps they are made of, which the level
// replay shares. Levels are played from their stored solutions: each couple's path drawn cell by
// cell, in couple order.

namespace touchgen {

struct Journey {
    std::string name;
    // One or more lines: what the launch expects to find and what the player does.
    std::string description;
    std::function<void(Player&, velmora::Game&)> play;
};

const std::vector<Journey>& journeys();
// Null for a name that is no journey.
const Journey* findJourney(std::string_view name);

// ---- Steps ------------------------------------------------------------------------------------

// The board takes touches: the level's page is shown, nothing lies over it and play runs.
bool inPlay(velmora::SceneManager& manager);

// The opening runs to its end; the title's Play can be pressed.
void waitOutOpening(Player& player);
// Skip is pressed as soon as it is there; the title's Play can be pressed.
void skipOpening(Player& player);
// From the title: Play, the pack's button and, for a winter level, the arrow to the winter page;
// then the level's tile. Pack 1..6, level index 0..59.
void openLevel(Player& player, velmora::Game& game, int pack, int index);
// From a level being loaded: through the in-game tutorial when it opens (every page, then
// Finish), to the end of the ready sign.
void startLevel(Player& player, velmora::Game& game);
// Draws every couple's stored path of the level in play, the first `couples` of them when given,
// and for a whole level waits until the win is counted.
void solveLevel(Player& player, velmora::Game& game, int couples = -1);
// Until the game has counted the win: the victory panel's buttons can be pressed, or a new medal
// or the game's last level took it to a menu page.
void waitForWin(Player& player, velmora::Game& game);

}  // namespace touchgen
