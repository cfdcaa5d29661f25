#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of listeners for one kind of notification. A listener stays attached for as long as the
// Connection returned by connect() lives; connections may be dropped while the signal is being
// emitted, and may outlive the signal itself. Other lists of listeners (the display list's events)
// hand out the same Connection.

namespace platform {

class Connection {
  public:
    Connection() = default;
    ~Connection() { reset(); }
    Connection(Connection&& other) noexcept : mDetach(std::exchange(other.mDetach, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            reset();
            mDetach = std::exchange(other.mDetach, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void reset() {
        if (mDetach) {
            std::exchange(mDetach, nullptr)();
        }
    }
    bool connected() const { return static_cast<bool>(mDetach); }

    // Made by a list of listeners: `detach` takes the listener off, and must do nothing once the
    // list is gone.
    explicit Connection(std::function<void()> detach) : mDetach(std::move(detach)) {}

  private:
    std::function<void()> mDetach;
};

template <typename... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    Signal() : mSlots(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Listener listener) {
        const std::uint64_t id = mSlots->nextId++;
        mSlots->list.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<Slots> weak = mSlots;
        return Connection([weak, id] {
            if (auto slots = weak.lock()) {
                std::erase_if(slots->list, [id](const Slot& s) { return s.id == id; });
            }
        });
    }

    // Listeners run in connection order; one connected during the emission waits for the next one,
    // one disconnected during it is not called any more.
    void emit(Args... args) {
        auto slots = mSlots;
        std::vector<std::weak_ptr<Listener>> snapshot;
        snapshot.reserve(slots->list.size());
        for (const auto& slot : slots->list) {
            snapshot.push_back(slot.listener);
        }
        for (auto& weak : snapshot) {
            if (auto listener = weak.lock()) {
                (*listener)(args...);
            }
        }
    }

    std::size_t size() const { return mSlots->list.size(); }

  private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct Slots {
        std::vector<Slot> list;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<Slots> mSlots;
};

}  // namespace platform
