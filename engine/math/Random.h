#pragma once
// The game's one source of random numbers; seed it for a repeatable run.
#include <array>
#include <cstdint>

#include "engine/math/Vec3.h"

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // A whole number from the half-open range [low, high); `low` when the range is empty.
    static int Range(int low, int high);
    // A float from the closed range [low, high].
    static float Range(float low, float high);
    // A float from [0, 1].
    static float Value();
    // A point inside the sphere of radius 1.
    static Vec3 InsideUnitSphere();
    // The next raw 32 random bits.
    static uint32_t Next();
    // The source's whole state, to note where a run stands and to put it back there.
    static std::array<uint32_t, 4> State();
    static void SetState(const std::array<uint32_t, 4>& state);
};

}  // namespace engine
