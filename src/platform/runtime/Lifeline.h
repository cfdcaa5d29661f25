#pragma once

#include <memory>
#include <utility>

// Tells work that reports later (a call posted to the event queue, a callback a service keeps)
// whether the object that asked for it is still there to be reported to. The object holds a
// Lifeline; the work holds a Watch taken from it, or is wrapped with guard(). The lifeline ends
// when the object is destroyed, or earlier with end(): an object that starts its work afresh (a
// stream opened again, a loader given a new file) ends it so that reports of the old work are
// dropped, and takes new watches for the new work.
//
// Display objects have handles for this (DisplayObject::Handle); a Lifeline is for the rest.

namespace platform {

class Lifeline {
  public:
    class Watch {
      public:
        Watch() = default;
        // False once the lifeline it was taken from has ended.
        bool alive() const { return !mToken.expired(); }

      private:
        friend class Lifeline;
        explicit Watch(const std::shared_ptr<const char>& token) : mToken(token) {}
        std::weak_ptr<const char> mToken;
    };

    Lifeline() = default;
    // Not copied or moved: work watching an object must not follow a copy of it.
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    Watch watch() const {
        if (!mToken) {
            mToken = std::make_shared<const char>();
        }
        return Watch(mToken);
    }

    // `call` wrapped so that it does nothing once this lifeline has ended.
    template <typename Call>
    auto guard(Call call) const {
        return [watch = watch(), call = std::move(call)](auto&&... args) {
            if (watch.alive()) {
                call(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Every watch taken so far reports the end; watches taken later belong to a new life.
    void end() { mToken.reset(); }

  private:
    // Made at the first watch, so that objects nobody watches pay nothing.
    mutable std::shared_ptr<const char> mToken;
};

}  // namespace platform
