#pragma once

#include <SDL.h>

#include <memory>

#include "platform/classic/Sprite.h"
#include "platform/display/RenderContext.h"

// The top of the classic display list: screen pixels, drawn after (above) the GPU scene. It has
// a render context of its own over the same renderer, as it exists before the GPU scene does.

namespace platform::classic {

class Stage : public Sprite {
  public:
    // The renderer must outlive the stage.
    explicit Stage(SDL_Renderer* renderer);
    ~Stage() override;

    display::RenderContext& context() { return *mContext; }

    void render();
    // See GpuScene::handleContextLoss.
    void handleContextLoss(bool simulate = false);

    using Sprite::render;

  private:
    std::unique_ptr<display::RenderContext> mContext;
};

}  // namespace platform::classic
