/*
 * Keeps colour keys in time order as they are added, so that evaluation can find the two
 * neighbours of a time by binary search.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
    for (const Key& k : keys)
        AddKey(k.time, k.color);
}

void ColorGradient::AddKey(float time, Color color) {
    // Finds the first later key, so a key with an equal time goes after those already there.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, Key{time, color});
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The two early returns leave t strictly between the first and last key, so both neighbours
    // exist. Keys at 0.2 and 0.6 with t = 0.3 blend by 0.25.
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0.f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
}

}  // namespace engine
