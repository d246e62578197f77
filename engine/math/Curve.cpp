/*
 * Keeps keys ordered as they are added, so that Evaluate can find the surrounding pair by binary
 * search.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value);
}

void Curve::AddKey(float time, float value) {
    // A key with an already used time goes after the existing ones, so insertion order is kept
    // among equals.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, Key{time, value});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a key on both sides of this position.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    float s = (time - a.time) / span;
    return a.value + (b.value - a.value) * (3.f * s * s - 2.f * s * s * s);
}

}  // namespace engine
