#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// The save file's XML document with handles on the elements the game reads and writes, so that
// a save updates the document in place. Elements the game does not know stay as they are and are
// written back with the rest.

namespace velmora {

class SaveDocument {
  public:
    static constexpr int kPacks = 6;
    static constexpr int kLevels = 60;
    static constexpr int kMedals = 3;

    template <typename T>
    using Grid = std::array<std::array<T, kLevels>, kPacks>;

    // The built-in template: every element in its order, the counter "5", both switches "true",
    // level index 0 of every pack unlocked and the rest locked, every number 0.
    static std::unique_ptr<SaveDocument> makeTemplate();
    // Nothing, and the reason in error, when the markup does not parse or an element the game
    // reads is missing. Children are found by name, `b` and `c` by their position among the
    // siblings of that name, so order and white space do not matter.
    static std::unique_ptr<SaveDocument> parse(std::string_view markup, std::string& error);

    // The root element with everything inside it, without a declaration or line breaks.
    std::string markup() const;

    pugi::xml_node totalHintLeft;
    pugi::xml_node soundEnabled;
    pugi::xml_node musicEnabled;
    pugi::xml_node tutorPlayed;
    std::array<pugi::xml_node, kMedals> achievement;
    Grid<pugi::xml_node> levelBestTime;
    Grid<pugi::xml_node> levelHighScore;
    Grid<pugi::xml_node> levelStatus;

  private:
    SaveDocument() = default;
    // Finds the handles under the root; false and the reason in error when one is missing.
    bool index(std::string& error);

    pugi::xml_document mDoc;
};

}  // namespace velmora
