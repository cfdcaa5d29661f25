#pragma once

#include <string>
#include <variant>
#include <vector>

#include "Scene/BaseScene.h"

// A page: one of the screens that take the whole view in turn (title, level packs, levels,
// game). A page is made once and reused. It builds its display objects and registers its own
// listeners in load, and releases them, with the atlases and pictures it used, in unload; the
// scene manager removes every listener of the page before it calls unload.

namespace velmora {

// The arguments a page is loaded with: texts ("NULL", a medal word) or numbers (pack, level).
using SceneArg = std::variant<int, std::string>;
using SceneData = std::vector<SceneArg>;

class PageScene : public BaseScene {
  public:
    virtual void load(const SceneData& data) = 0;
    virtual void unload() = 0;
};

}  // namespace velmora
