/*
 * Places the season's leaves in a layer and rocks them: build and swing both go through turn,
 * which carries an angle over to its picture. Angles and directions are kept apart from the
 * pictures, so they survive clear and the next build.
 */
#include "Scene/GameLeaves.h"

#include <string>

#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

namespace {

constexpr int kRising = 1;
constexpr int kFalling = 2;

// The leaves' centres, leaf 1 first.
constexpr std::array<std::array<float, 2>, GameLeaves::COUNT> kCentres{{
    {800, 268},
    {-12, 200},
    {-38, 435},
    {805, 710},
    {-50, 690},
    {-20, 800},
}};

}  // namespace

void GameLeaves::build(platform::display::Sprite& leafLayer, int season) {
    const std::string atlas(Constant::ATLAS_GAMELEAF);
    // Every season other than WINTER uses the second set; the first winter leaf is "daun1_salju".
    const char* suffix = season == Constant::WINTER ? "_salju" : "_semi";
    for (std::size_t k = 0; k < mLeaves.size(); ++k) {
        const std::string name = "daun" + std::to_string(k + 1) + suffix;
        auto texture = Assets::getTexture(atlas, name);
        if (!texture) {
            platform::Log::write("ERROR :: no picture " + name + " in " + atlas);
        }
        auto leaf = std::make_unique<platform::display::Image>(texture);
        if (texture) {
            leaf->setPivot(texture->width() / 2, texture->height() / 2);
        }
        leaf->setPosition(kCentres[k][0], kCentres[k][1]);
        leaf->setTouchable(false);
        mLeaves[k] = leafLayer.addChild(std::move(leaf));
        turn(k);
    }
}

void GameLeaves::swing() {
    for (std::size_t k = 0; k < mAngle.size(); ++k) {
        if (mDirection[k] == kRising) {
            mAngle[k] += Constant::ROTATE_SPEED;
            // The direction flips once the limit is reached or passed, so an angle overshoots it
            // by less than one step before turning back.
            if (mAngle[k] >= Constant::MAX_ROTATE) {
                mDirection[k] = kFalling;
            }
        } else {
            mAngle[k] -= Constant::ROTATE_SPEED;
            if (mAngle[k] <= Constant::MIN_ROTATE) {
                mDirection[k] = kRising;
            }
        }
        turn(k);
    }
}

void GameLeaves::turn(std::size_t leaf) {
    // Before build and after clear there is no picture, yet swing still advances the angle.
    if (mLeaves[leaf]) {
        mLeaves[leaf]->setRotation(static_cast<float>(mAngle[leaf] * Constant::ROTATE_CONV));
    }
}

}  // namespace velmora
