#include "Scene/OpeningScene.h"

#include <utility>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

OpeningScene::~OpeningScene() {
    stopTimeline();
}

void OpeningScene::play() {
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        platform::Log::write("opening played without a runtime: it cannot run");
        return;
    }
    // Nothing is shown yet: the opening ends at the tween engine's next update, so that it
    // still waits while the application is in the background.
    platform::TweenOptions options;
    options.onComplete = [this] { finish(); };
    mTimeline = runtime->tweens().start(this, 0, {}, std::move(options));
}

void OpeningScene::finish() {
    mTimeline = 0;
    // Taken before the opening goes, since it may be destroyed as it leaves its parent.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (parent()) {
        removeFromParent(true);
    } else {
        dispose();
    }
    if (onComplete) {
        onComplete();
    }
}

void OpeningScene::dispose() {
    stopTimeline();
    BaseScene::dispose();
}

void OpeningScene::stopTimeline() {
    if (mTimeline == 0) {
        return;
    }
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        runtime->tweens().stop(mTimeline);
    }
    mTimeline = 0;
}

}  // namespace velmora
