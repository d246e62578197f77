// The animator as a component: starting, switching off, the game's clock and its own speed.
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

using namespace animtest;

namespace {

class AnimatorTest : public AnimTest {
protected:
    // A 2 s loop sliding the robot along x from 0 to 2; it says "Tick" at 0.5 s and goes to "Other" on "go".
    std::shared_ptr<const AnimatorController> Slide() {
        // clang-format off
        return AnimatorBuilder()
            .State("Slide").Loop(2.f).Position("", {{0, {0, 0, 0}}, {2, {2, 0, 0}}}).Event(0.5f, "Tick")
            .State("Other").Loop(1.f)
            .Transition("Slide", "Other").OnTrigger("go")
            .Build();
        // clang-format on
    }
    float X() const { return robot.transform().LocalPosition().x; }
};

TEST_F(AnimatorTest, ANewAnimatorShowsItsDefaultStateAtTimeZeroInItsFirstFrame) {
    robot.transform().SetLocalPosition({9, 9, 9});
    Animator& a = Animate(Slide());
    EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 1);
    Step();
    EXPECT_TRUE(a.IsInState("Slide"));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    EXPECT_TRUE(Near(robot.transform().LocalPosition(), {0, 0, 0}));
    Step();
    EXPECT_FLOAT_EQ(X(), 0.25f);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorWritesAndRestartsWhenEnabled) {
    Animator& a = Animate(Slide());
    int ticks = 0;
    a.OnEvent("Tick", [&] { ++ticks; });
    Step(3);
    a.SetEnabled(false);
    EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 0);
    robot.transform().SetLocalPosition({7, 0, 0});
    a.SetTrigger("go");
    Step(8);
    EXPECT_FLOAT_EQ(X(), 7.f);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.5f);  // its state stays readable
    EXPECT_TRUE(a.IsInState("Slide"));
    EXPECT_EQ(ticks, 1);

    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    Step();
    EXPECT_TRUE(a.IsInState("Other"));  // the trigger waited
}

TEST_F(AnimatorTest, StoppedGameTimeFreezesItAndUnscaledTimeDoesNot) {
    Animator& a = Animate(Slide());
    int ticks = 0;
    a.OnEvent("Tick", [&] { ++ticks; });
    Step(2);
    world.time().timeScale = 0.f;
    a.SetTrigger("go");
    Step(6);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_TRUE(a.IsInState("Slide"));
    EXPECT_EQ(ticks, 0);
    a.ResetTrigger("go");

    a.SetUnscaledTime(true);
    Step(2);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.75f);
    EXPECT_EQ(ticks, 1);
    a.SetUnscaledTime(false);
    world.time().timeScale = 0.5f;
    Step(2);
    EXPECT_FLOAT_EQ(a.StateTime(), 1.f);
    EXPECT_FLOAT_EQ(X(), 1.f);
}

TEST_F(AnimatorTest, SpeedScalesTheStateTime) {
    Animator& a = Animate(Slide());
    a.SetSpeed(2.f);
    Step(3);
    EXPECT_FLOAT_EQ(a.StateTime(), 1.f);
    a.SetSpeed(0.f);  // its clock stops, but it still listens to triggers
    Step(2);
    EXPECT_FLOAT_EQ(a.StateTime(), 1.f);
    a.SetTrigger("go");
    Step();
    EXPECT_TRUE(a.IsInState("Other"));

    LogCapture log;
    a.SetSpeed(-1.f);
    EXPECT_FLOAT_EQ(a.Speed(), 0.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "speed"));
}

TEST_F(AnimatorTest, AnimatorsComeAndGoDuringThePhase) {
    // An event handler destroys its own object and enables another animator; neither upsets the phase.
    GameObject& second = world.CreateObject("Second");
    Animator& b = second.AddComponent<Animator>(Slide());
    b.SetEnabled(false);
    Animator& a = Animate(Slide());
    Ref<GameObject> first = &robot;
    a.OnEvent("Tick", [&] {
        world.Destroy(&robot);
        robot.SetActive(false);
        b.SetEnabled(true);
    });
    Step(3);
    EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 1);
    EXPECT_FALSE(first);  // gone at the end of the frame
    Step();
    EXPECT_FLOAT_EQ(b.StateTime(), 0.f);  // enabled during the phase: its first frame was this one
    Step();
    EXPECT_FLOAT_EQ(b.StateTime(), 0.25f);
}

TEST_F(AnimatorTest, SetControllerStartsTheNewMachine) {
    Animator& a = Animate(Slide());
    Step(4);
    auto other =
        AnimatorBuilder().State("Grow").Length(1.f).Scale("", {{0, {1, 1, 1}}, {1, {3, 3, 3}}}).Build();
    a.SetController(other);
    EXPECT_EQ(a.Controller(), other);
    EXPECT_TRUE(a.IsInState("Grow"));
    Step();
    EXPECT_TRUE(Near(robot.transform().LocalScale(), {1, 1, 1}));
    EXPECT_FLOAT_EQ(X(), 0.75f);  // nothing animates the position now: it keeps the old machine's last value
}

}  // namespace
