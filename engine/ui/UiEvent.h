#pragma once
// What a control reports (a click, a new value) to whoever listens. Listeners added with AddListener live as
// long as the control; a component that may go first subscribes instead and keeps the Subscription, which
// ends the subscription with it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) {
        slots_.push_back(std::make_shared<Slot>(Slot{std::move(handler), true}));
    }
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        slots_.push_back(slot);
        std::weak_ptr<Slot> weak = slot;
        return Subscription([weak] {
            if (auto s = weak.lock()) s->live = false;
        });
    }
    void RemoveAllListeners() {
        for (auto& s : slots_)
            s->live = false;
        slots_.clear();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& s : slots_)
            n += s->live ? 1 : 0;
        return n;
    }

    // Calls the listeners in the order they were added; ones added meanwhile wait for the next time.
    void Invoke(Args... args) {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot) {
            if (s->live) s->handler(args...);
        }
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live; });
    }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
