#pragma once

#include <memory>

// Display objects are destroyed only when no event dispatch, clock step or frame is running, so
// that an object may dispose itself (or its parent) from inside its own listener. Every dispatch
// opens a DisposalScope; objects disposed inside one are kept until the outermost scope closes.

namespace platform::display {

class DisplayObject;

class DisposalScope {
  public:
    DisposalScope();
    ~DisposalScope();
    DisposalScope(const DisposalScope&) = delete;
    DisposalScope& operator=(const DisposalScope&) = delete;

    static bool active();
};

// Destroys the object now, or when the outermost open scope closes.
void destroyLater(std::unique_ptr<DisplayObject> object);
// The same for objects of other kinds (the classic display list's); the shared pointer must be
// the object's only owner.
void destroyLater(std::shared_ptr<void> object);

}  // namespace platform::display
