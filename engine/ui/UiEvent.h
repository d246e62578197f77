#pragma once
// What a control reports (a click, a new value) to whoever listens. Listeners added with AddListener live as
// long as the control; a component that may go first subscribes instead and keeps the Subscription, which
// ends the subscription with it.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { owned_.push_back(event_.Subscribe(std::move(handler))); }
    [[nodiscard]] Subscription Subscribe(Handler handler) { return event_.Subscribe(std::move(handler)); }
    void RemoveAllListeners() {
        event_.Clear();
        owned_.clear();
    }
    int ListenerCount() const { return event_.SubscriberCount(); }

    // Calls the listeners in the order they were added; ones added meanwhile wait for the next time.
    void Invoke(Args... args) { event_.Raise(args...); }

private:
    Event<Args...> event_;
    std::vector<Subscription> owned_;  // the listeners that live as long as the control
};

}  // namespace engine
