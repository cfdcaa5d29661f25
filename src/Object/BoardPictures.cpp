/*
 * Loads the board's clips and pictures from the game atlas and turns frame lists into stopped
 * clips whose frame is chosen by hand. Missing art is logged at loading and travels on as an empty
 * frame list: stillClip() makes a null clip of it, addLinePiece() adds no child, and showFrame()
 * and showLinePiece() ignore null.
 */
#include "Object/BoardPictures.h"

#include <string>

#include "platform/runtime/Log.h"
#include "shell/Assets.h"
#include "shell/Constant.h"

namespace velmora {

BoardPictures::Frames gameClip(const std::string& prefix) {
    const std::string atlas{Constant::ATLAS_GAMESCENE};
    auto frames = Assets::getClip(atlas, prefix);
    if (!frames || frames->empty()) {
        platform::Log::write("ERROR :: no clip " + prefix + " in " + atlas);
        return {};
    }
    return std::move(*frames);
}

std::shared_ptr<platform::display::Texture> gamePicture(const std::string& name) {
    const std::string atlas{Constant::ATLAS_GAMESCENE};
    auto texture = Assets::getTexture(atlas, name);
    if (!texture) {
        platform::Log::write("ERROR :: no picture " + name + " in " + atlas);
    }
    return texture;
}

BoardPictures BoardPictures::fromGameAtlas() {
    BoardPictures p;
    p.tile = gameClip("Tile");
    p.line = gameClip("Line");
    p.lineHint = gameClip("LineHint");
    for (std::size_t kind = 0; kind < p.shop.size(); ++kind) {
        // The names count from 1 and the array from 0, so shop[0] holds "Shop1".
        p.shop[kind] = gameClip("Shop" + std::to_string(kind + 1));
    }
    return p;
}

std::unique_ptr<platform::display::MovieClip> stillClip(const BoardPictures::Frames& frames) {
    if (frames.empty()) {
        return nullptr;
    }
    auto clip = std::make_unique<platform::display::MovieClip>(frames, 1);
    clip->setLoop(false);
    clip->stop();
    clip->setTouchable(false);
    return clip;
}

void showFrame(platform::display::MovieClip* clip, int frame) {
    // A frame out of range leaves the present one showing.
    if (clip && frame >= 0 && frame < clip->numFrames() && frame != clip->currentFrame()) {
        clip->setCurrentFrame(frame);
    }
}

platform::display::MovieClip* addLinePiece(platform::display::Sprite& tile,
                                           const BoardPictures::Frames& frames) {
    auto clip = stillClip(frames);
    if (!clip) {
        return nullptr;
    }
    // Half the height serves for both axes, so the pivot lies on the centre line, that far in from
    // the left edge: a 60 by 20 clip turns about (10, 10), near its left end, not about its
    // middle.
    const float half = clip->height() / 2;
    clip->setPivot(half, half);
    clip->setVisible(false);
    return tile.addChild(std::move(clip));
}

void showLinePiece(platform::display::MovieClip* piece, int direction, int colour, int degrees) {
    if (!piece) {
        return;
    }
    // The direction only decides whether the piece shows; the angle comes from degrees alone, so
    // the caller must pass a matching pair. A hidden piece keeps its old frame and rotation until
    // it is shown again.
    piece->setVisible(direction != puzzle::kNone);
    if (direction != puzzle::kNone) {
        showFrame(piece, colour);
        piece->setRotation(static_cast<float>(degrees * Constant::ROTATE_CONV));
    }
}

}  // namespace velmora
