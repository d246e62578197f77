#pragma once
// Colours (with alpha) along 0 to 1, blended linearly between keys and held before the first key and after
// the last; with no key it is white.
#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class ColorGradient {
public:
    struct Key {
        float time;
        Color color;
    };

    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> keys);
    // From one colour to another.
    static ColorGradient FromTo(Color start, Color end) { return {{0.f, start}, {1.f, end}}; }

    void AddKey(float time, Color color);
    Color Evaluate(float t) const;
    bool Empty() const { return keys_.empty(); }
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
