#pragma once
// Helpers for the animation tests: a world with one object to animate, a stand-in for the things an animation
// can colour, and comparisons with a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"

namespace animtest {

using namespace engine;

// Something with a colour, as a UI graphic or a mesh renderer has one.
class TestTint : public Component, public Tintable {
public:
    explicit TestTint(Kind kind, Color color = Color::White()) : kind_(kind), color_(color) {}
    Kind TintKind() const override { return kind_; }
    Color Tint() const override { return color_; }
    void SetTint(Color color) override { color_ = color; }

private:
    Kind kind_;
    Color color_;
};

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (Vec3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f) {
    float d = std::fabs(actual.r - expected.r) + std::fabs(actual.g - expected.g) +
              std::fabs(actual.b - expected.b) + std::fabs(actual.a - expected.a);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") is not ("
           << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Rotations compare by the angle between them, in degrees.
inline ::testing::AssertionResult Near(Quat actual, Vec3 expectedEuler, float toleranceDegrees = 0.05f) {
    float angle = Quat::Angle(actual, Quat::Euler(expectedEuler));
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    Vec3 e = actual.EulerAngles();
    return ::testing::AssertionFailure()
           << "rotation (" << e.x << ", " << e.y << ", " << e.z << ") is " << angle << " degrees away from ("
           << expectedEuler.x << ", " << expectedEuler.y << ", " << expectedEuler.z << ")";
}

// A world with the object "Robot" to put animators on. Frames last a quarter second (exact in floats); an
// animator's first frame shows its state at time 0, each later one advances it by 0.25 s.
class AnimTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    Animator& Animate(std::shared_ptr<const AnimatorController> controller) {
        return robot.AddComponent<Animator>(std::move(controller));
    }
    void Step(int frames = 1) { world.StepFrames(frames, kFrame); }

    World world;
    GameObject& robot = world.CreateObject("Robot");
};

}  // namespace animtest
