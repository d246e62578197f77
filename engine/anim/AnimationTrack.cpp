/*
 * Holds the keys of one animated property as parallel lists of times and four-float samples, and
 * carries values between them and a GameObject. The constructor sorts and converts the keys,
 * Evaluate finds the value at a time, Mix blends two such values, and Read and Write exchange them
 * with the object. Evaluate, Read, Mix and Write share one form, in which a rotation is a
 * quaternion; only the stored keys of an EulerRotation track are angles, and Output converts them
 * on the way out.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tintable.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

using Sample = AnimationTrack::Sample;

Quat ToQuat(const Sample& s) {
    return {s[0], s[1], s[2], s[3]};
}
Sample FromQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 ToVec3(const Sample& s) {
    return {s[0], s[1], s[2]};
}
Sample FromVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0.f};
}
Color ToColor(const Sample& s) {
    return {s[0], s[1], s[2], s[3]};
}
Sample FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Blends all the floats alike, including the unused ones, which stay 0 when both sides hold 0
// there. An s of 0 gives a and 1 gives b.
Sample Lerp(const Sample& a, const Sample& b, float s) {
    Sample out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] + (b[i] - a[i]) * s;
    return out;
}

// Meaningful for the three tint properties alone: anything that is not MaterialColor comes out as
// Ui, so Read and Write deal with the other properties before they ask.
Tintable::Kind TintKindOf(TrackProperty p) {
    return p == TrackProperty::MaterialColor ? Tintable::Kind::Material : Tintable::Kind::Ui;
}

// Calls `fn` for every live component of `object` that tints with `kind`; false when there is none.
template <class Fn>
bool ForEachTint(GameObject& object, Tintable::Kind kind, Fn fn) {
    // `fn` returns true to go on to the next component and false to stop. The result tells whether
    // a match was found, so it is true even when `fn` stops at the first one.
    bool found = false;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive()) continue;
        auto* tint = dynamic_cast<Tintable*>(c.get());
        if (!tint || tint->TintKind() != kind) continue;
        found = true;
        if (!fn(*tint)) break;
    }
    return found;
}

}  // namespace

AnimationTrack::AnimationTrack(int target, TrackProperty property, Interpolation interpolation,
                               std::vector<Keyframe<Sample>> keys)
    : target_(target), property_(property), interpolation_(interpolation) {
    // Evaluate and WritesAt take the first and last key without checking, so an empty track is
    // refused here.
    if (keys.empty()) throw std::invalid_argument("An animation track needs at least one key");
    // Keys may be given in any order. The stable sort keeps keys of equal time as given, which
    // allows a jump: values 0, 5 and 9 at times 0, 1 and 1 climb towards 5 and read 9 from time 1
    // on.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    times_.reserve(keys.size());
    values_.reserve(keys.size());
    for (const auto& k : keys) {
        times_.push_back(k.time);
        // Rotation keys arrive as Euler angles and are turned into quaternions once, here. That
        // makes 0 and 360 degrees the same orientation, so a full turn between two keys needs an
        // EulerRotation track, whose angles are kept as they are.
        values_.push_back(property_ == TrackProperty::Rotation ? FromQuat(Quat::Euler(ToVec3(k.value)))
                                                               : k.value);
    }
}

// Before its first key an Active track leaves the object's own state alone. The other properties
// are written at any time, with Evaluate holding the first value until the first key.
bool AnimationTrack::WritesAt(float time) const {
    return property_ != TrackProperty::Active || time >= times_.front();
}

Sample AnimationTrack::Output(const Sample& stored) const {
    return property_ == TrackProperty::EulerRotation ? FromQuat(Quat::Euler(ToVec3(stored))) : stored;
}

Sample AnimationTrack::Evaluate(float time) const {
    // Outside the keys the nearest end value holds. These two exits also cover a track with a
    // single key and ensure that the search below finds a key on either side of the time.
    if (time <= times_.front()) return Output(values_.front());
    if (time >= times_.back()) return Output(values_.back());
    // times_[i - 1] <= time < times_[i], so the interval has a length.
    size_t i = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    // With keys at 0, 2 and 4 and a time of 3, the search gives i = 2, so the blend runs from the
    // key at 2 to the key at 4 with s = 0.5.
    const Sample& a = values_[i - 1];
    const Sample& b = values_[i];
    // On and off cannot be blended, so the earlier key holds until the next one is reached.
    if (property_ == TrackProperty::Active) return a;
    float s = (time - times_[i - 1]) / (times_[i] - times_[i - 1]);
    // Eases in and out with no speed at either key: s = 0.25 becomes about 0.156, while 0, 0.5 and
    // 1 stay as they are.
    if (interpolation_ == Interpolation::Smooth) s = s * s * (3.f - 2.f * s);
    switch (property_) {
        case TrackProperty::Rotation:
            return FromQuat(Quat::Slerp(ToQuat(a), ToQuat(b), s));
        case TrackProperty::EulerRotation:
            // The angles are blended first and converted after, so halfway from 0 to 360 degrees
            // is 180 and the object really turns round.
            return Output(Lerp(a, b, s));
        default:
            return Lerp(a, b, s);
    }
}

// Both samples must be in the form Evaluate and Read give, which is why the two rotation kinds
// share the quaternion blend. An Active value takes the target at once, whatever the weight, even
// 0.
Sample AnimationTrack::Mix(const Sample& from, const Sample& to, float w) const {
    switch (property_) {
        case TrackProperty::Rotation:
        case TrackProperty::EulerRotation:
            return FromQuat(Quat::Slerp(ToQuat(from), ToQuat(to), w));
        case TrackProperty::Active:
            return to;
        default:
            return Lerp(from, to, w);
    }
}

// Gives the object's present value in the same form as Evaluate, so the two can be passed to Mix.
// When the object lacks the component the property needs, the result is false and `out` is left
// untouched.
bool AnimationTrack::Read(GameObject& object, Sample& out) const {
    Transform& t = object.transform();
    switch (property_) {
        case TrackProperty::Position:
            out = FromVec3(t.LocalPosition());
            return true;
        case TrackProperty::Rotation:
        case TrackProperty::EulerRotation:
            out = FromQuat(t.LocalRotation());
            return true;
        case TrackProperty::Scale:
            out = FromVec3(t.LocalScale());
            return true;
        case TrackProperty::Active:
            out = {object.ActiveSelf() ? 1.f : 0.f, 0.f, 0.f, 0.f};
            return true;
        case TrackProperty::LineColor:
            if (const LineStrip* strip = object.GetComponent<LineStrip>()) {
                // The start colour stands for the whole strip, since Write gives the strip a
                // single colour.
                out = FromColor(strip->StartColor());
                return true;
            }
            return false;
        case TrackProperty::FogColor:
            out = FromColor(object.world().Get<RenderSettings>().FogColor());
            return true;
        case TrackProperty::FogStart:
            out = {object.world().Get<RenderSettings>().FogStart(), 0.f, 0.f, 0.f};
            return true;
        case TrackProperty::FogEnd:
            out = {object.world().Get<RenderSettings>().FogEnd(), 0.f, 0.f, 0.f};
            return true;
        case TrackProperty::UiColor:
        case TrackProperty::UiAlpha:
        case TrackProperty::MaterialColor:
            break;
    }
    return ForEachTint(object, TintKindOf(property_), [&](Tintable& tint) {
        Color c = tint.Tint();
        // Alpha travels in the first float, where Write picks it up.
        out = property_ == TrackProperty::UiAlpha ? Sample{c.a, 0.f, 0.f, 0.f} : FromColor(c);
        return false;  // the first one speaks for the object
    });
}

// Expects a value as Evaluate or Mix returns it, so rotations are quaternions for both kinds.
// False means that the object has no component to take the value, and nothing was changed.
bool AnimationTrack::Write(GameObject& object, const Sample& value) const {
    Transform& t = object.transform();
    switch (property_) {
        case TrackProperty::Position:
            t.SetLocalPosition(ToVec3(value));
            return true;
        case TrackProperty::Rotation:
        case TrackProperty::EulerRotation:
            t.SetLocalRotation(ToQuat(value));
            return true;
        case TrackProperty::Scale:
            t.SetLocalScale(ToVec3(value));
            return true;
        case TrackProperty::Active:
            // Anything above 0.5 counts as on, and SetActive is called only when the state
            // differs, so a track that writes every frame does not switch the object again and
            // again.
            if (object.ActiveSelf() != (value[0] > 0.5f)) object.SetActive(value[0] > 0.5f);
            return true;
        case TrackProperty::LineColor:
            if (LineStrip* strip = object.GetComponent<LineStrip>()) {
                strip->SetColor(ToColor(value));
                return true;
            }
            return false;
        case TrackProperty::FogColor:
        case TrackProperty::FogStart:
        case TrackProperty::FogEnd: {
            RenderSettings& fog = object.world().Get<RenderSettings>();
            // Writing any one of the fog values also switches the fog on, so a fog track cannot
            // run with the fog left off.
            fog.SetFogEnabled(true);
            if (property_ == TrackProperty::FogColor) {
                fog.SetFogColor(Color(value[0], value[1], value[2], 1.f));
            } else if (property_ == TrackProperty::FogStart) {
                fog.SetFogStart(value[0]);
            } else {
                fog.SetFogEnd(value[0]);
            }
            return true;
        }
        case TrackProperty::UiColor:
        case TrackProperty::UiAlpha:
        case TrackProperty::MaterialColor:
            break;
    }
    return ForEachTint(object, TintKindOf(property_), [&](Tintable& tint) {
        // Each match is tinted, whereas Read stops at the first. UiAlpha keeps the component's own
        // colour and replaces its alpha, so parts of different colours on one object can fade
        // together.
        tint.SetTint(property_ == TrackProperty::UiAlpha ? tint.Tint().WithAlpha(value[0]) : ToColor(value));
        return true;
    });
}

}  // namespace engine
