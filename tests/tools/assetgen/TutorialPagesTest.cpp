// The tutorial as the player reads it: the pages the overlay shows for each tutorial progress,
// each with the page number the generator draws on its picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../Scene/OverlayWorld.h"
#include "Inventory.h"
#include "Scene/TutorScene.h"
#include "Utils/ExtendedButton.h"

namespace velmora {
namespace {

using scene_testing::OverlayWorld;

// The number the generator draws on a page picture; "" for none.
std::string numberOn(const std::string& picture) {
    for (const assetgen::Entry& e : assetgen::pictures()) {
        if (e.name == picture) {
            EXPECT_EQ(e.art, assetgen::Art::Tutorial) << picture;
            return e.label;
        }
    }
    ADD_FAILURE() << "no picture " << picture;
    return "?";
}

std::vector<std::string> outOfEight() {
    std::vector<std::string> numbers;
    for (int page = 1; page <= 8; ++page) {
        numbers.push_back(std::to_string(page) + " / 8");
    }
    return numbers;
}

std::vector<std::string> withTheShopPage() {
    std::vector<std::string> numbers = outOfEight();
    numbers.push_back("");
    return numbers;
}

struct ReadCase {
    const char* caller;
    int startPage;
    int progress;
    // The numbers of the pages shown in turn; Finish comes on the last.
    std::vector<std::string> numbers;
};

TEST(TutorialPages, EachProgressShowsItsPagesNumberedAsTheyAreRead) {
    const ReadCase cases[] = {
        {"setting", 0, 0, outOfEight()},
        {"setting", 0, 1, withTheShopPage()},
        {"setting", 0, 2, withTheShopPage()},
        {"game", 0, 0, outOfEight()},
        {"game", 8, 1, {""}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " from page " + std::to_string(c.startPage) +
                     ", progress " + std::to_string(c.progress));
        OverlayWorld world;
        SaveManager::tutorPlayed = c.progress;
        TutorScene* t = world.add(std::make_unique<TutorScene>());
        t->load(c.startPage, c.caller);
        world.stepSeconds(0.7);  // past the growth over a game

        std::vector<std::string> numbers;
        std::string finishedOn = "none";
        for (int turn = 0; turn < 10 && t->showing(); ++turn) {
            const std::string number = numberOn(t->tutorialName().front());
            numbers.push_back(number);
            if (t->btnFinish()->visible()) {
                finishedOn = number;
                world.tap(t->btnFinish());
            } else {
                world.tap(t->btnNext());
            }
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(finishedOn, c.numbers.back());
    }
}

// The number stands in a band at the top of the page, in its own brown; the shop page's band is
// bare.
TEST(TutorialPages, OnlyNumberedPicturesCarryANumber) {
    const std::filesystem::path builtin = std::filesystem::path(VELMORA_BUILD_ROOT) / "builtin";
    for (const assetgen::Entry& e : assetgen::pictures()) {
        if (e.art != assetgen::Art::Tutorial) {
            continue;
        }
        SCOPED_TRACE(e.name);
        SDL_Surface* loaded = IMG_Load((builtin / (e.name + ".png")).c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        int brown = 0;
        for (int y = 40; y < 82; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = rgba->w / 2 - 80; x < rgba->w / 2 + 80; ++x) {
                const Uint8* p = row + 4 * x;
                brown += p[0] > 0x90 && p[1] > 0x50 && p[1] < 0x90 && p[2] < 0x40;
            }
        }
        SDL_FreeSurface(rgba);
        if (e.label.empty()) {
            EXPECT_EQ(brown, 0);
        } else {
            EXPECT_GT(brown, 100);
        }
    }
}

}  // namespace
}  // namespace velmora
