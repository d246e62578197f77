#pragma once
// Names one voice of the mixer. A handle outlives its voice harmlessly: once the voice ends, its slot's
// generation moves on and every call with the old handle does nothing.
#include <cstdint>

namespace engine {

class VoiceHandle {
public:
    constexpr VoiceHandle() = default;
    constexpr VoiceHandle(std::uint32_t slot, std::uint32_t generation)
        : slot_(slot), generation_(generation) {}

    // The null handle names no voice; the mixer never hands out generation 0.
    constexpr bool IsNull() const { return generation_ == 0; }
    constexpr explicit operator bool() const { return !IsNull(); }
    constexpr std::uint32_t Slot() const { return slot_; }
    constexpr std::uint32_t Generation() const { return generation_; }

    friend constexpr bool operator==(VoiceHandle, VoiceHandle) = default;

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
