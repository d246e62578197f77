#pragma once
// A keyed curve with flat tangents: between neighbouring keys a and b the value is a + (b − a)(3s² − 2s³), s the
// fraction of the interval; before the first key and after the last it holds at that key's value.
#include <initializer_list>
#include <vector>

namespace engine {

class Curve {
public:
    struct Key {
        float time;
        float value;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace engine
