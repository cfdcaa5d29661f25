// The two-picture buttons of the title, level-pack and level pages under a hovering pointer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scene/LevelScene.h"
#include "Scene/SubLevelScene.h"
#include "Scene/TitleScene.h"
#include "ScreenFixture.h"
#include "Utils/ExtendedButton.h"
#include "shell/Assets.h"
#include "shell/Constant.h"
#include "shell/SaveManager.h"

namespace velmora {
namespace {

using platform::TouchPhase;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

// The button of that name anywhere below `parent`.
ExtendedButton* findButton(const DisplayObjectContainer& parent, const std::string& name) {
    for (int i = 0; i < parent.numChildren(); ++i) {
        DisplayObject* child = parent.getChildAt(i);
        if (auto* button = dynamic_cast<ExtendedButton*>(child); button && child->name() == name) {
            return button;
        }
        if (const DisplayObjectContainer* inner = child->asContainer()) {
            if (ExtendedButton* found = findButton(*inner, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

struct Pictures {
    const char* button;
    const char* up;
    const char* down;
};

struct HoverCase {
    const char* page;
    std::string_view atlas;
    // Loads the page and leaves the buttons to hover shown.
    std::function<void()> load;
    std::vector<Pictures> buttons;
};

class MenuHoverTest : public screen_testing::ScreenTest {
  protected:
    template <class Page>
    Page& put(const SceneData& data) {
        Page& page = add(std::make_unique<Page>());
        page.load(data);
        return page;
    }
    void hoverOver(const DisplayObject& object) {
        const auto bounds = object.getBounds(nullptr);
        touch(TouchPhase::Hover, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
};

TEST_F(MenuHoverTest, TwoPictureButtonsShowTheirDownPictureWhileAPointerHovers) {
    const std::vector<HoverCase> cases = {
        {"title",
         Constant::ATLAS_TITLESCENE,
         [this] { put<TitleScene>({std::string("NULL")}); },
         {{"play", "play_up", "play_down"}, {"SettingFromTitle", "setting0001", "setting0002"}}},
        {"title, more-games view",
         Constant::ATLAS_TITLESCENE,
         [this] {
             put<TitleScene>({std::string("NULL")});
             ExtendedButton* moreGames = findButton(root(), "MoreGames");
             ASSERT_NE(moreGames, nullptr);
             const auto bounds = moreGames->getBounds(nullptr);
             tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
         },
         {{"BackFromMoreGames", "back0001", "back0002"}}},
        {"level packs",
         Constant::ATLAS_LEVELSCENE,
         [this] {
             // Every pack open, so that no lock picture lies over a button.
             for (auto& pack : SaveManager::levelStatus) {
                 pack[30] = Constant::UNLOCKED;
             }
             Assets::loadAtlas(std::string(Constant::ATLAS_LEVELSCENE2));
             put<LevelScene>({});
         },
         {{"Level5x5", "level5x5_up", "level5x5_down"},
          {"Level6x6", "level6x6_up", "level6x6_down"},
          {"Level7x7", "level7x7_up", "level7x7_down"},
          {"Level8x8", "level8x8_up", "level8x8_down"},
          {"Level9x9", "level9x9_up", "level9x9_down"},
          {"Level10x10", "level10x10_up", "level10x10_down"},
          {"BackToTitleScreen", "back0001", "back0002"}}},
        {"levels of a pack",
         Constant::ATLAS_SUBLEVELSCENE,
         [this] {
             Assets::loadAtlas(std::string(Constant::ATLAS_SUBLEVELSCENE2));
             put<SubLevelScene>({1, 1});
         },
         {{"BackToLevelScreen", "back0001", "back0002"}}},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string atlas(c.atlas);
        Assets::loadAtlas(atlas);
        c.load();
        for (const Pictures& p : c.buttons) {
            SCOPED_TRACE(p.button);
            ExtendedButton* button = findButton(root(), p.button);
            ASSERT_NE(button, nullptr);
            const auto up = Assets::getTexture(atlas, p.up);
            const auto down = Assets::getTexture(atlas, p.down);
            ASSERT_TRUE(up && down);
            EXPECT_EQ(button->background()->texture(), up);
            hoverOver(*button);
            EXPECT_EQ(button->background()->texture(), down);
            // Away to the empty top of the page.
            touch(TouchPhase::Hover, 400, 20);
            EXPECT_EQ(button->background()->texture(), up);
        }
        root().removeChildren(0, -1, true);
        SaveManager::restoreDefaults();
    }
}

}  // namespace
}  // namespace velmora
