#pragma once

#include <memory>

// A reference to an object that notices when the object has been destroyed. The object holds a
// Life of itself and hands out handles from it; listeners and input keep handles, so that an
// object destroyed by one listener is seen as gone by everything that runs after it.

namespace platform::display {

template <class T>
class Life;

template <class T>
class Handle {
  public:
    Handle() = default;
    // Null once the object has been destroyed (or for an empty handle).
    T* get() const {
        auto life = mLife.lock();
        return life ? *life : nullptr;
    }

  private:
    friend class Life<T>;
    explicit Handle(std::weak_ptr<T*> life) : mLife(std::move(life)) {}
    std::weak_ptr<T*> mLife;
};

template <class T>
class Life {
  public:
    explicit Life(T* self) : mSelf(std::make_shared<T*>(self)) {}
    ~Life() { *mSelf = nullptr; }
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;

    Handle<T> handle() const { return Handle<T>(mSelf); }

  private:
    std::shared_ptr<T*> mSelf;
};

}  // namespace platform::display
