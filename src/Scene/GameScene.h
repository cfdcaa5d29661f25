#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Scene/PageScene.h"

// The game page, on which every level is played. Before each level the scene manager calls
// setLevel, runs the load queue and loads the page; the page leaves for a menu by sending
// "backFromGame" with where to.

namespace velmora {

// A level's name, "p_s": the pack index p (0..5) and the level index s (0..59), written as
// plain decimal numbers.
struct LevelKey {
    int packIndex = 0;
    int levelIndex = 0;

    // Nothing for any other text.
    static std::optional<LevelKey> parse(std::string_view text);
    std::string text() const;
};

class GameScene : public PageScene {
  public:
    // A key chooses that level; no key keeps the level held (already moved on for next level
    // and skip level). A text that is no level key is logged and changes nothing.
    virtual void setLevel(const std::string& key = "");
    void load(const SceneData& data) override;
    void unload() override;
    // Play goes on after the settings overlay (no mode) or after the in-game tutorial ("tutor").
    virtual void resume(const std::string& mode = "");
    // Moves on to the next level, then sends "backFromGame" "skiplevel".
    virtual void skipLevel();
    // Leaves the page and sends "backFromGame" with `type`.
    virtual void fadeScreenTo(const std::string& type);

    // The level held: pack 1..6 and level index 0..59.
    int LEVEL = 1;
    int SUBLEVEL = 0;

  protected:
    void sendBack(const std::string& type);
};

}  // namespace velmora
