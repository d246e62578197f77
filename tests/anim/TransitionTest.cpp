// How an animator moves between states: triggers, the end of a state, any-state transitions, jumps.
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

using namespace animtest;

namespace {

using Names = std::vector<std::string>;

class TransitionTest : public AnimTest {
protected:
    // Steps one frame at a time and notes the current state after each.
    Names Run(Animator& a, int frames) {
        Names seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(a.CurrentStateName());
        }
        return seen;
    }
};

TEST_F(TransitionTest, TriggerSetBeforeTheFirstFrameIsUsedUpInIt) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Idle").Loop(1.f)
                 .State("Die").Tag("Dead").Length(1.f)
                 .Transition("Idle", "Die").OnTrigger("Die")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(a.CurrentStateTag(), "");
    a.SetTrigger("Die");
    EXPECT_TRUE(a.IsTriggerSet("Die"));
    Step();
    EXPECT_TRUE(a.IsInState("Die"));
    EXPECT_TRUE(a.HasTag("Dead"));
    EXPECT_FALSE(a.HasTag(""));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    EXPECT_FALSE(a.IsTriggerSet("Die"));
}

// Game code sets a trigger in Update (phase 5); the animator takes the transition in phase 7 of the same
// frame, so the new state's name and tag are what the next frame's Update reads.
TEST_F(TransitionTest, UpdateReadsTheStateATriggerLedToOnTheNextFrame) {
    struct Reader : Component {
        Animator* animator = nullptr;
        int frame = 0;
        Names seen;
        void Update() override {
            ++frame;
            seen.push_back(animator->CurrentStateName() + "/" + animator->CurrentStateTag());
            if (frame == 3) animator->SetTrigger("Kill");
        }
    };
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Run").Tag("Alive").Loop(1.f)
                 .State("Die").Tag("Dead").Length(1.f)
                 .AnyState("Die").OnTrigger("Kill")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Reader& reader = robot.AddComponent<Reader>();
    reader.animator = &a;
    Step(3);
    EXPECT_TRUE(a.IsInState("Die"));  // already switched when the third frame ends
    Step(2);
    EXPECT_EQ(reader.seen, (Names{"Run/Alive", "Run/Alive", "Run/Alive", "Die/Dead", "Die/Dead"}));
}

TEST_F(TransitionTest, TriggerWithoutATransitionWaitsUntilOneUsesItOneTransitionPerFrame) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("A").Loop(1.f)
                 .State("B").Loop(1.f)
                 .State("C").Loop(1.f)
                 .Transition("A", "B").OnTrigger("go")
                 .Transition("B", "C").OnTrigger("fire")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    a.SetTrigger("fire");  // nothing leaves A on it
    EXPECT_EQ(Run(a, 3), (Names{"A", "A", "A"}));
    EXPECT_TRUE(a.IsTriggerSet("fire"));
    a.SetTrigger("go");
    EXPECT_EQ(Run(a, 2), (Names{"B", "C"}));
    EXPECT_FALSE(a.IsTriggerSet("go"));
    EXPECT_FALSE(a.IsTriggerSet("fire"));
}

TEST_F(TransitionTest, ResetTriggerClearsAWaitingTriggerAndUnknownTriggersAreHarmless) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("A").Loop(1.f)
                 .State("B").Loop(1.f)
                 .State("C").Loop(1.f)
                 .Transition("A", "B").OnTrigger("go")
                 .Transition("B", "C").OnTrigger("fire")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    a.SetTrigger("fire");
    a.SetTrigger("fire");  // setting twice is one trigger
    a.SetTrigger("no such trigger");
    Step();
    a.ResetTrigger("fire");
    a.ResetTrigger("never set");
    EXPECT_FALSE(a.IsTriggerSet("fire"));
    a.SetTrigger("go");
    EXPECT_EQ(Run(a, 3), (Names{"B", "B", "B"}));
    EXPECT_TRUE(a.IsTriggerSet("no such trigger"));
}

TEST_F(TransitionTest, ExitTimeTransitionsChainOneStateAfterAnother) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Windup").Length(1.f)
                 .State("Strike").Length(0.5f)
                 .State("Flash").Length(0.f)  // no length: it ends as soon as it has been shown
                 .State("Recover").Length(0.25f)
                 .Transition("Windup", "Strike").AtEnd()
                 .Transition("Strike", "Flash").AtEnd()
                 .Transition("Flash", "Recover").AtEnd()
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Step(3);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.5f);
    // Windup reaches 1 in the fifth frame, Strike its end two frames later; each new state starts at 0.
    EXPECT_EQ(Run(a, 6), (Names{"Windup", "Strike", "Strike", "Flash", "Recover", "Recover"}));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.25f);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.f);
    // A one-shot state with nowhere to go holds at its end.
    Step(4);
    EXPECT_TRUE(a.IsInState("Recover"));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.25f);
}

// AtEnd() with a trigger: taken at the end of the state, and only with the trigger set. A one-shot state
// that has ended stays ended, so a later trigger still counts; a looping state ends at the end of a pass.
TEST_F(TransitionTest, AtEndWithATriggerWaitsForBoth) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Swing").Length(0.5f)
                 .State("Combo").Loop(1.f)
                 .State("Rest").Loop(1.f)
                 .Transition("Swing", "Combo").AtEnd().OnTrigger("again")
                 .Transition("Combo", "Rest").AtEnd().OnTrigger("stop")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    a.SetTrigger("again");
    EXPECT_EQ(Run(a, 3), (Names{"Swing", "Swing", "Combo"}));  // the trigger waited for the end

    a.SetTrigger("stop");  // Combo has just begun a pass of 1 s
    EXPECT_EQ(Run(a, 4), (Names{"Combo", "Combo", "Combo", "Rest"}));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);

    // clang-format off
    a.SetController(AnimatorBuilder()
                        .State("Swing").Length(0.5f)
                        .State("Combo").Loop(1.f)
                        .Transition("Swing", "Combo").AtEnd().OnTrigger("again")
                        .Build());
    // clang-format on
    Step(4);
    EXPECT_TRUE(a.IsInState("Swing"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.f);
    a.SetTrigger("again");
    Step();
    EXPECT_TRUE(a.IsInState("Combo"));
}

TEST_F(TransitionTest, AnyStateTransitionsComeFirst) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Idle").Loop(1.f)
                 .State("Hit").Length(0.5f)
                 .State("Die").Length(1.f)
                 .Transition("Idle", "Hit").OnTrigger("hurt")
                 .AnyState("Die").OnTrigger("hurt")
                 .Build();
    // clang-format on
    ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
    Animator& a = Animate(c);
    a.SetTrigger("hurt");
    Step();
    EXPECT_TRUE(a.IsInState("Die"));
    EXPECT_FALSE(a.IsTriggerSet("hurt"));
}

// An any-state transition to the state that is already current is skipped unless it may restart it; a skipped
// transition leaves its trigger set. A transition from a named state to itself always restarts it.
TEST_F(TransitionTest, SelfTransitionsRestartOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool fromAnyState;
        bool canTransitionToSelf;
        bool restarts;
    };
    const Case cases[] = {
        {"any state, not allowed", true, false, false},
        {"any state, allowed", true, true, true},
        {"named state to itself", false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AnimatorBuilder b;
        b.State("Idle").Loop(1.f).State("Hit").Length(1.f).Transition("Idle", "Hit").OnTrigger("go");
        if (k.fromAnyState) {
            b.AnyState("Hit").OnTrigger("hurt").CanTransitionToSelf(k.canTransitionToSelf);
        } else {
            b.Transition("Hit", "Hit").OnTrigger("hurt");
        }
        GameObject& g = world.CreateObject(k.name);
        Animator& a = g.AddComponent<Animator>(b.Build());
        a.SetTrigger("go");
        Step(3);
        ASSERT_TRUE(a.IsInState("Hit"));
        ASSERT_FLOAT_EQ(a.StateTime(), 0.5f);
        a.SetTrigger("hurt");
        Step();
        EXPECT_TRUE(a.IsInState("Hit"));
        EXPECT_FLOAT_EQ(a.StateTime(), k.restarts ? 0.f : 0.75f);
        EXPECT_EQ(a.IsTriggerSet("hurt"), !k.restarts);
        world.Destroy(&g);
    }
}

TEST_F(TransitionTest, PlayJumpsToAStateAndShowsItAtTimeZeroNextPhase) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Idle").Loop(1.f)
                 .State("Die").Length(1.f).Position("", {{0, {0, 0, 0}}, {1, {0, -1, 0}}})
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Step(2);
    robot.transform().SetLocalPosition({5, 5, 5});
    a.Play("Die");
    EXPECT_TRUE(a.IsInState("Die"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.f);
    Step();
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    EXPECT_TRUE(Near(robot.transform().LocalPosition(), {0, 0, 0}));
    Step();
    EXPECT_TRUE(Near(robot.transform().LocalPosition(), {0, -0.25f, 0}));

    LogCapture log;
    a.Play("Nope");
    EXPECT_TRUE(a.IsInState("Die"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nope\""));
}

// Play() on a disabled animator picks where the next enabling starts; otherwise that is the default state.
TEST_F(TransitionTest, EnablingStartsTheDefaultStateOrTheOnePlayedWhileDisabled) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Spawn").Length(1.f)
                 .State("Idle").Default().Loop(1.f)
                 .State("Die").Length(1.f)
                 .Build();
    // clang-format on
    EXPECT_EQ(c->DefaultState(), 1);
    Animator& a = Animate(c);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.Play("Die");
    Step(3);
    robot.SetActive(false);
    robot.SetActive(true);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);

    robot.SetActive(false);
    a.Play("Spawn");
    robot.SetActive(true);
    EXPECT_TRUE(a.IsInState("Spawn"));
    Step(2);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.25f);
    robot.SetActive(false);
    robot.SetActive(true);
    EXPECT_TRUE(a.IsInState("Idle"));  // the pick counted once
}

TEST_F(TransitionTest, WithoutAControllerTheAnimatorIsIdle) {
    Animator& a = robot.AddComponent<Animator>();
    a.SetTrigger("x");
    Step(2);
    EXPECT_EQ(a.CurrentStateName(), "");
    EXPECT_FALSE(a.IsInState(""));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.f);
    // clang-format off
    a.SetController(AnimatorBuilder()
                        .State("A").Loop(1.f)
                        .State("B").Length(1.f)
                        .Transition("A", "B").OnTrigger("x")
                        .Build());
    // clang-format on
    EXPECT_TRUE(a.IsInState("A"));
    Step();
    EXPECT_TRUE(a.IsInState("B"));
    a.SetController(nullptr);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "");
}

}  // namespace
