// Process-wide or per-object events with handlers added and removed by id.
//
// Contract: raising calls the handlers registered when the raise began, in the order they were added.
// A handler added or removed while the event is being raised takes effect from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sprout {

using EventHandlerId = uint64_t;

template <typename... Args>
class Subscription;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy takes the handlers; the subscriptions stay linked to the original.
    Event(const Event& other) : handlers_(other.handlers_), next_id_(other.next_id_) {}
    Event& operator=(const Event& other) {
        handlers_ = other.handlers_;
        next_id_ = other.next_id_;
        return *this;
    }

    EventHandlerId add(Handler handler) {
        const EventHandlerId id = next_id_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    // Removing an id that is not registered does nothing.
    void remove(EventHandlerId id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t handlerCount() const { return handlers_.size(); }

    void raise(Args... args) const {
        if (handlers_.empty()) return;
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) entry.handler(args...);
    }

  private:
    friend class Subscription<Args...>;

    struct Entry {
        EventHandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    EventHandlerId next_id_ = 1;
    // Subscriptions hold it weakly: an event often belongs to a component (a button's click) that may be
    // freed before the listeners on other objects.
    std::shared_ptr<Event*> link_ = std::make_shared<Event*>(this);
};

// Keeps one subscription and removes it when it is reset or goes away: a component holds one per
// event it listens to, subscribing in onEnable and resetting in onDisable. It may outlive its event.
template <typename... Args>
class Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void subscribe(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        reset();
        event_ = event.link_;
        id_ = event.add(std::move(handler));
    }
    void reset() {
        if (const auto event = event_.lock()) (*event)->remove(id_);
        event_.reset();
    }
    bool active() const { return !event_.expired(); }

  private:
    std::weak_ptr<Event<Args...>*> event_;
    EventHandlerId id_ = 0;
};

}  // namespace sprout
