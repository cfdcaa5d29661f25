#include "platform/classic/Stage.h"

#include "platform/display/Painter.h"
#include "platform/display/SdlRenderBackend.h"

namespace platform::classic {

Stage::Stage(SDL_Renderer* renderer)
    : mContext(std::make_unique<display::RenderContext>(
          std::make_unique<display::SdlRenderBackend>(renderer))) {}

Stage::~Stage() {
    // Children (and their textures) go before the context.
    while (numChildren() > 0) {
        removeChild(getChildAt(0));
    }
}

void Stage::render() {
    display::Painter painter(mContext->backend());
    render(painter, transformationMatrix(), alpha());
}

void Stage::handleContextLoss(bool simulate) {
    if (simulate) {
        mContext->loseTextures();
    }
    mContext->restoreTextures();
}

}  // namespace platform::classic
