/*
 * Plays scripted runs through the game by tapping buttons and drawing paths, and keeps them in a
 * table that is searched by name. A journey that plays a level gets past the opening, then calls
 * openLevel, startLevel and solveLevel in that order, because each step begins on the screen the
 * one before it leaves. The steps wait for a state of the game, such as a button that can be
 * pressed, before going on. The paths come from the game's own level and hint tables, so no
 * drawing is stored here. Saved progress isn't set up here: a journey for a returning player needs
 * it in place beforehand.
 */
#include "Journeys.h"

#include <array>

#include "Scene/GameScene.h"
#include "Scene/TitleScene.h"
#include "Scene/TutorScene.h"
#include "Utils/ExtendedButton.h"
#include "Utils/LoaderAsset.h"
#include "data/Hint.h"
#include "data/Level.h"
#include "puzzle/LevelString.h"
#include "shell/Game.h"
#include "shell/SceneManager.h"

namespace touchgen {

using velmora::GameScene;
using velmora::SceneManager;

namespace {

// Indexed by pack - 1. Its size is also the highest pack number openLevel accepts.
constexpr std::array<const char*, 6> kPackButtons{"Level5x5", "Level6x6", "Level7x7",
                                                  "Level8x8", "Level9x9", "Level10x10"};
// The level page's arrow to the winter page.
constexpr const char* kWinterArrow = "salju";
// Indexes 0 to 29 are on the level page that opens first, 30 to 59 on the winter page.
constexpr int kFirstWinterLevel = 30;

// Packs count from 1 here but from 0 in LevelKey, so pack 2, index 29 becomes LevelKey{1, 29}.
std::string levelKey(int pack, int index) {
    return velmora::LevelKey{pack - 1, index}.text();
}

// Each couple's stored path of a level, in couple order.
std::vector<std::vector<puzzle::PathCell>> solutionPaths(int pack, int index) {
    const std::string where = std::to_string(pack) + "_" + std::to_string(index);
    // The pack is checked first because the later conditions use it as an index. The tables are
    // indexed by the pack number itself, with no - 1, so entry 0 is refused.
    if (pack < 1 || pack >= static_cast<int>(::Level::LEVELSTRING.size()) || index < 0 ||
        index >= static_cast<int>(::Level::LEVELSTRING[pack].size()) ||
        index >= static_cast<int>(Hint::HINTSTRING[pack].size())) {
        throw PlayError("no level " + where + " in the tables");
    }
    const puzzle::ParsedLevel parsed = puzzle::parseLevel(::Level::LEVELSTRING[pack][index]);
    if (!parsed.level) {
        throw PlayError("level " + where + ": " + parsed.error);
    }
    puzzle::SolutionPaths solution =
        puzzle::solutionPaths(*parsed.level, Hint::HINTSTRING[pack][index]);
    if (!solution.error.empty()) {
        throw PlayError("the solution of level " + where + ": " + solution.error);
    }
    // The paths are a member of a local, which a plain return would copy.
    return std::move(solution.paths);
}

// Either page counts as having left the level.
bool onMenuPage(SceneManager& manager) {
    return manager.page() == SceneManager::MENUSCENE || manager.page() == SceneManager::LEVELSCENE;
}

void waitForTitle(Player& player) {
    player.waitFor("the title's Play", [&] { return player.pressable("play") != nullptr; });
}

// ---- The journeys -------------------------------------------------------------------------------

void titleShown(Player& player, velmora::Game&) {
    skipOpening(player);
}

void levelPackShown(Player& player, velmora::Game&) {
    skipOpening(player);
    player.tap("play");
    player.waitFor("the level-pack page", [&] { return player.pressable(kPackButtons[0]); });
}

void firstLaunch(Player& player, velmora::Game& game) {
    waitOutOpening(player);
    openLevel(player, game, 1, 0);
    startLevel(player, game);
    solveLevel(player, game);
    player.tap("NextLevel");
    startLevel(player, game);
    solveLevel(player, game);
    player.tap("BackToLevelPack");
    player.tap("BackToTitleScreen");
    waitForTitle(player);
}

// Needs the progress firstLaunch leaves: with levels 0 and 1 won, the tile at index 2 is open.
void secondLaunch(Player& player, velmora::Game&) {
    skipOpening(player);
    player.tap("play");
    player.tap(kPackButtons[0]);
    player.waitFor("the third level's tile",
                   [&] { return player.pressable(levelKey(1, 2)) != nullptr; });
}

// Starts from 60 levels won in the first pack and 29 in the second (indexes 0 to 28), 89 in all;
// winning index 29 is the ninetieth.
void bronzeMedal(Player& player, velmora::Game& game) {
    SceneManager& manager = game.sceneManager();
    skipOpening(player);
    openLevel(player, game, 2, 29);
    startLevel(player, game);
    solveLevel(player, game);
    // The picture must be seen before its end is awaited: it is also null before the award starts,
    // so the second wait alone could pass too early.
    player.waitFor("the medal award on the title", [&] {
        return manager.page() == SceneManager::MENUSCENE &&
               manager.title()->medalPicture() != nullptr;
    });
    player.waitFor("the end of the medal award",
                   [&] { return manager.title()->medalPicture() == nullptr; });
    player.tap("play");
    player.tap(kPackButtons[1]);
    player.tap(kWinterArrow);
    player.waitFor("the winter page's first tile",
                   [&] { return player.pressable(levelKey(2, kFirstWinterLevel)) != nullptr; });
}

void levelInPlay(Player& player, velmora::Game& game) {
    skipOpening(player);
    openLevel(player, game, 2, 0);
    startLevel(player, game);
    // With a count given, solveLevel doesn't wait for a win, which can't come while the third
    // couple is unjoined.
    solveLevel(player, game, 2);
    // Half of the third couple's path, the finger still down.
    const GameScene& scene = *game.sceneManager().game();
    std::vector<puzzle::PathCell> path = solutionPaths(scene.LEVEL, scene.SUBLEVEL).at(2);
    // Rounds up, so a path of 5 cells keeps 3 and a path of 1 keeps its only cell.
    path.resize((path.size() + 1) / 2);
    player.note("half the path of couple 2");
    player.drawPath(path, false);
    player.wait(30);
}

}  // namespace

// Built on the first call and kept until the program ends, so references and the pointers from
// findJourney stay valid.
const std::vector<Journey>& journeys() {
    static const std::vector<Journey> all = {
        {"title", "The opening skipped: the title page.", titleShown},
        {"level-pack", "The opening skipped, then the title's Play: the level-pack page.",
         levelPackShown},
        {"first-launch",
         "A new player's first launch: the opening waited out; the title, Play, the 5x5 pack and\n"
         "its first level, the tutorial read page by page to Finish; the level won, Next level,\n"
         "the second level won; then level selection and Back to the title.",
         firstLaunch},
        {"second-launch",
         "The same player's next launch: the opening skipped; the title, Play and the 5x5 pack,\n"
         "whose level page shows the third level open.",
         secondLaunch},
        {"bronze",
         "A player with 89 levels won, up to level index 29 of the 6x6 pack: the opening\n"
         "skipped; that level won, which earns the bronze medal and returns to the title for its\n"
         "award; then Play, the 6x6 pack and its winter page, which that win opened.",
         bronzeMedal},
        {"level-in-play",
         "A new player's first level of the 6x6 pack in play, for a picture: the opening\n"
         "skipped, the tutorial read, two couples joined and the third couple's path half drawn,\n"
         "the finger still down.",
         levelInPlay},
    };
    return all;
}

// Matches the whole name exactly and returns null for an unknown one.
const Journey* findJourney(std::string_view name) {
    for (const Journey& journey : journeys()) {
        if (journey.name == name) {
            return &journey;
        }
    }
    return nullptr;
}

// ---- Steps ------------------------------------------------------------------------------------

bool inPlay(SceneManager& manager) {
    // May be null outside a level, so it is tested before its phase is read. A loader or black
    // layer that doesn't exist counts as not covering the board.
    const GameScene* game = manager.game();
    return manager.page() == SceneManager::GAMESCENE && game &&
           !(manager.loader() && manager.loader()->visible()) &&
           game->gamePhase() == GameScene::PLAY &&
           !(game->blackLayer() && game->blackLayer()->visible());
}

void waitOutOpening(Player& player) {
    waitForTitle(player);
}

void skipOpening(Player& player) {
    player.tap("Skip");
    waitForTitle(player);
}

// Must start on the title page. The numbers are checked before the first tap, so a bad level fails
// without moving the game. Index 29 is tapped directly; index 30 needs the winter arrow first.
void openLevel(Player& player, velmora::Game&, int pack, int index) {
    if (pack < 1 || pack > static_cast<int>(kPackButtons.size()) || index < 0 || index >= 60) {
        throw PlayError("no level " + std::to_string(pack) + "_" + std::to_string(index));
    }
    player.tap("play");
    player.tap(kPackButtons[pack - 1]);
    if (index >= kFirstWinterLevel) {
        player.tap(kWinterArrow);
    }
    player.tap(levelKey(pack, index));
}

// Works with or without a tutorial: when none shows, the loop is passed over and only the final
// wait remains.
void startLevel(Player& player, velmora::Game& game) {
    SceneManager& manager = game.sceneManager();
    velmora::TutorScene& tutor = *manager.tutorial();
    player.waitFor("the level's start", [&] { return inPlay(manager) || tutor.showing(); });
    while (tutor.showing()) {
        player.waitFor("a page of the tutorial", [&] {
            return !tutor.showing() || player.pressable(tutor.btnNext()) ||
                   player.pressable(tutor.btnFinish());
        });
        // The wait above also ends when the tutorial closes, and then there is no button left to
        // tap.
        if (!tutor.showing()) {
            break;
        }
        if (player.pressable(tutor.btnFinish())) {
            player.tap("the tutorial's Finish",
                       [&] { return player.pressable(tutor.btnFinish()); });
            // Leaves at once, since a tutorial still showing after the tap would send the loop
            // round again to look for a button.
            break;
        }
        player.tap("the tutorial's Next", [&] { return player.pressable(tutor.btnNext()); });
    }
    player.waitFor("the end of the ready sign", [&] { return inPlay(manager); });
}

// Reads the level from the scene rather than from the caller, so after NextLevel it draws the new
// level's paths. A negative count draws every couple and waits for the win; 2 draws couples 0 and
// 1 and returns.
void solveLevel(Player& player, velmora::Game& game, int couples) {
    const GameScene& scene = *game.sceneManager().game();
    const std::vector<std::vector<puzzle::PathCell>> paths =
        solutionPaths(scene.LEVEL, scene.SUBLEVEL);
    const int count = couples < 0 ? static_cast<int>(paths.size()) : couples;
    for (int c = 0; c < count && c < static_cast<int>(paths.size()); ++c) {
        player.note("the path of couple " + std::to_string(c) + " of level " +
                    std::to_string(scene.LEVEL) + "_" + std::to_string(scene.SUBLEVEL));
        player.drawPath(paths[c]);
    }
    if (couples < 0) {
        waitForWin(player, game);
    }
}

// A win may offer NextLevel or go straight back to a menu page, as the medal win does, so either
// ends the wait.
void waitForWin(Player& player, velmora::Game& game) {
    SceneManager& manager = game.sceneManager();
    player.waitFor("the win to be counted",
                   [&] { return player.pressable("NextLevel") != nullptr || onMenuPage(manager); });
}

}  // namespace touchgen
