#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

// The frame clips of the game atlas that the board's pictures are made of, taken once per level.

namespace velmora {

struct BoardPictures {
    using Frames = std::vector<std::shared_ptr<platform::display::Texture>>;

    // "Tile": 0..9 head fills, 10 the empty colour, 11..20 path fills.
    Frames tile;
    // "Line" and "LineHint": one line piece per colour.
    Frames line;
    Frames lineHint;
    // "Shop1".."Shop5": frame = how many paths cross the board object.
    std::array<Frames, 5> shop;

    // From the game atlas; a clip that is missing is logged once and left empty.
    static BoardPictures fromGameAtlas();
};

// A picture or the frames of a clip of the game atlas; null or none, with a log line, when the
// atlas lacks them.
std::shared_ptr<platform::display::Texture> gamePicture(const std::string& name);
BoardPictures::Frames gameClip(const std::string& prefix);

// A stopped clip of still frames, not looping, at 1 frame per second; null for no frames, so that
// a missing clip makes no picture rather than a log line per tile.
std::unique_ptr<platform::display::MovieClip> stillClip(const BoardPictures::Frames& frames);
// Shows a frame of a still clip; frames the clip lacks leave it as it is.
void showFrame(platform::display::MovieClip* clip, int frame);

// A hidden line piece of a tile or hint tile, turning about the cell's centre: at rotation 0 it
// runs from there to the right. Null for no frames.
platform::display::MovieClip* addLinePiece(platform::display::Sprite& tile,
                                           const BoardPictures::Frames& frames);
// Shows the piece in a colour, turned by `degrees`, or hides it when the direction is kNone.
void showLinePiece(platform::display::MovieClip* piece, int direction, int colour, int degrees);

}  // namespace velmora
