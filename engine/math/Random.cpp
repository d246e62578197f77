/*
 * Draws the game's random integers, floats and points from a single xoshiro128** state. The number
 * methods get their bits through Next, which advances that state, so repeating a run takes the
 * same order of draws as well as the same seed. Seed and SetState replace the whole state.
 */
#include "engine/math/Random.h"

namespace engine {
namespace {

// xoshiro128** : small, fast, and the same on every platform.
struct State {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

State& Source() {
    static State state;
    return state;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    auto& st = Source();
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<uint32_t>(a);
    st.s[1] = static_cast<uint32_t>(a >> 32);
    st.s[2] = static_cast<uint32_t>(b);
    st.s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero for good and yield only zeros.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::Next() {
    auto& st = Source();
    uint32_t* s = st.s;
    uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

std::array<uint32_t, 4> Random::State() {
    const auto& st = Source();
    return {st.s[0], st.s[1], st.s[2], st.s[3]};
}

void Random::SetState(const std::array<uint32_t, 4>& state) {
    auto& st = Source();
    for (size_t i = 0; i < 4; ++i) st.s[i] = state[i];
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Widened before subtracting, as high − low can overflow an int. With low −2 and high 3 the
    // span is 5; a draw of 0x80000000 gives r = 2 and so returns 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
    // Multiply-shift maps 32 random bits onto the span without a division.
    uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(low + static_cast<int64_t>(r));
}

float Random::Value() {
    // 24 random bits over 2^24 − 1: both 0 and 1 can come out.
    return static_cast<float>(Next() >> 8) / 16777215.f;
}

float Random::Range(float low, float high) {
    float v = low + (high - low) * Value();
    // Rounding can carry v just past high, and the two ends may come in reversed.
    if (high >= low) {
        if (v > high) v = high;
    } else if (v < high) {
        v = high;
    }
    return v;
}

Vec3 Random::InsideUnitSphere() {
    // Redrawing until the cube's point falls in the sphere spreads points evenly, but the number
    // of draws varies.
    for (;;) {
        Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrLength() <= 1.f) return p;
    }
}

}  // namespace engine
