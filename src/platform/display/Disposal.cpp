#include "platform/display/Disposal.h"

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

namespace {
// The display list lives on the one frame-loop thread.
int gDepth = 0;
std::vector<std::shared_ptr<void>>& graveyard() {
    static std::vector<std::shared_ptr<void>> objects;
    return objects;
}
}  // namespace

DisposalScope::DisposalScope() {
    ++gDepth;
}

DisposalScope::~DisposalScope() {
    if (--gDepth > 0) {
        return;
    }
    // Destructors may dispose further objects; keep the scope open while they run.
    ++gDepth;
    while (!graveyard().empty()) {
        auto batch = std::move(graveyard());
        graveyard().clear();
        batch.clear();
    }
    --gDepth;
}

bool DisposalScope::active() {
    return gDepth > 0;
}

void destroyLater(std::unique_ptr<DisplayObject> object) {
    destroyLater(std::shared_ptr<void>(std::move(object)));
}

void destroyLater(std::shared_ptr<void> object) {
    if (gDepth > 0) {
        graveyard().push_back(std::move(object));
    }
    // Otherwise it goes out of scope here.
}

}  // namespace platform::display
