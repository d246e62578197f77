#pragma once
// Static multicast events. A subscription is a handle that ends the subscription when it goes away, so a
// component that holds its subscriptions is never called after it has been destroyed.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Ends the subscription now.
    void Reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        slots_.push_back(slot);
        std::weak_ptr<Slot> weak = slot;
        return Subscription([weak] {
            if (auto s = weak.lock()) s->live = false;
        });
    }

    // Calls every live subscriber in the order they subscribed. Subscribers added while raising are not called
    // this time; subscribers removed while raising are not called any more.
    void Raise(Args... args) {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot) {
            if (s->live) s->handler(args...);
        }
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->live; });
    }

    bool HasSubscribers() const {
        return std::any_of(slots_.begin(), slots_.end(), [](const auto& s) { return s->live; });
    }
    int SubscriberCount() const {
        return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->live; }));
    }
    // Drops every subscriber (their handles become harmless).
    void Clear() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
