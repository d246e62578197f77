#pragma once
// One animated property of one object in an animator's hierarchy: keyframes over a state's time. Between two
// keys the value follows a straight line (Linear) or an ease in and out (Smooth, 3s² − 2s³); before the first
// key it holds at the first key's value and after the last at the last key's value.
// The active flag steps instead: from each key on it is that key's value, and before the first key the track
// leaves the flag alone, so {{0.9f, false}} hides the object 0.9 s into the state.
#include <array>
#include <vector>

namespace engine {

class GameObject;

enum class Interpolation { Linear, Smooth };

enum class TrackProperty {
    Position,       // local position
    Rotation,       // local rotation from Euler keys in degrees, interpolated as quaternions: the short way
    EulerRotation,  // local rotation from Euler keys in degrees, each angle on its own: 360 is a full turn
    Scale,          // local scale
    Active,         // the object's own active flag, stepped
    UiColor,        // the tint of the object's UI graphics (Tintable::Kind::Ui)
    UiAlpha,        // the alpha of that tint alone; red, green and blue stay as they are
    MaterialColor,  // the colour of the object's mesh materials (Tintable::Kind::Material)
    LineColor,      // the colour of the object's line strip, both ends
    // The scene's fog (its RenderSettings), whichever object the track names; writing one turns the fog on.
    FogColor,  // red, green and blue; the alpha is ignored
    FogStart,  // the distance where the fog begins
    FogEnd,    // the distance where it is whole
};

// A key of a track: the value at `time` seconds into the state.
template <class T>
struct Keyframe {
    float time;
    T value;
};

class AnimationTrack {
public:
    // The numbers a track writes: x y z, a quaternion x y z w, r g b a, or an alpha, a distance or a flag
    // (1 or 0) first.
    using Sample = std::array<float, 4>;

    // `target` indexes the controller's target paths. Rotation keys hold Euler angles in degrees (x y z);
    // keys may come in any order and are sorted by time (keys at the same time make a jump).
    AnimationTrack(int target, TrackProperty property, Interpolation interpolation,
                   std::vector<Keyframe<Sample>> keys);

    int Target() const { return target_; }
    TrackProperty Property() const { return property_; }
    Interpolation Ease() const { return interpolation_; }
    // Time of the last key.
    float LastKeyTime() const { return times_.back(); }

    // False only for an active-flag track before its first key.
    bool WritesAt(float time) const;
    // The value at `time`; rotations come out as quaternions.
    Sample Evaluate(float time) const;
    // From `from` (w = 0) to `to` (w = 1): rotations turn the short way, the active flag takes `to` at once.
    Sample Mix(const Sample& from, const Sample& to, float w) const;

    // Reads the property as it stands on `object`; false when it has nothing to tint of the right kind (or no
    // line strip for a line colour).
    bool Read(GameObject& object, Sample& out) const;
    // Writes the property; false when the object has nothing to tint of the right kind.
    bool Write(GameObject& object, const Sample& value) const;

private:
    Sample Output(const Sample& stored) const;

    int target_;
    TrackProperty property_;
    Interpolation interpolation_;
    std::vector<float> times_;    // sorted, never empty
    std::vector<Sample> values_;  // Rotation: quaternions; EulerRotation: degrees
};

}  // namespace engine
