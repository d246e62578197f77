// Events: each fires once per pass over its time, in time order, before the frame's transition.
#include <string>
#include <vector>

#include "AnimTestSupport.h"

using namespace animtest;

namespace {

using Journal = std::vector<std::string>;

class EventTest : public AnimTest {
protected:
    // Notes "<frame>:<event>" for each of the named events.
    void Listen(Animator& a, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            a.OnEvent(name, [this, name] { journal.push_back(std::to_string(frame) + ":" + name); });
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Step();
        }
    }

    int frame = 0;
    Journal journal;
};

TEST_F(EventTest, OneShotStateFiresEachEventOnceIncludingThoseAtItsStartAndEnd) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Die").Length(1.f)
                 .Event(1.f, "End").Event(0.5f, "Half").Event(0.f, "Start").Event(0.6f, "Late")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Listen(a, {"Start", "Half", "Late", "End"});
    Frames(8);  // frame 1 shows time 0, each later one adds 0.25 s; the state ends in frame 5
    EXPECT_EQ(journal, (Journal{"1:Start", "3:Half", "4:Late", "5:End"}));
}

TEST_F(EventTest, LoopingStateFiresItsEventsOnEveryPass) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Walk").Loop(1.f).Event(0.f, "Begin").Event(0.5f, "Mid").Event(1.f, "End")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Listen(a, {"Begin", "Mid", "End"});
    Frames(9);
    EXPECT_EQ(journal, (Journal{"1:Begin", "3:Mid", "5:End", "5:Begin", "7:Mid", "9:End", "9:Begin"}));
    EXPECT_EQ(a.LoopCount(), 2);
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
}

// A fast animator passes several event times, and several passes of a loop, in one frame: every one fires.
TEST_F(EventTest, ALargeStepFiresEveryEventItPassesInOrder) {
    struct Case {
        const char* name;
        bool loop;
        Journal expected;
        float stateTime;
        int loops;
    };
    const Case cases[] = {
        {"one-shot", false, {"Q", "H", "End"}, 1.f, 0},
        {"looping", true, {"Q", "H", "End", "Q", "H", "End", "Q", "H"}, 0.5f, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AnimatorBuilder b;
        b.State("S").Event(0.25f, "Q").Event(0.5f, "H").Event(1.f, "End");
        if (k.loop) {
            b.Loop(1.f);
        } else {
            b.Length(1.f);
        }
        GameObject& g = world.CreateObject(k.name);
        Animator& a = g.AddComponent<Animator>(b.Build());
        Journal seen;
        for (const char* name : {"Q", "H", "End"})
            a.OnEvent(name, [&seen, name] { seen.push_back(name); });
        a.SetSpeed(10.f);
        Step();  // shows time 0
        Step();  // 2.5 s of state time
        EXPECT_EQ(seen, k.expected);
        EXPECT_FLOAT_EQ(a.StateTime(), k.stateTime);
        EXPECT_EQ(a.LoopCount(), k.loops);
        Step();
        if (!k.loop) {
            EXPECT_EQ(seen.size(), k.expected.size());  // an ended state fires nothing more
        }
        world.Destroy(&g);
    }
}

// The frame's events come first, then the transition; the new state's time-0 events fire in the same frame.
TEST_F(EventTest, EventsPrecedeTheTransitionAndTheNewStateStartsWithItsOwn) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("A").Length(0.5f).Event(0.5f, "A.end")
                 .State("B").Length(1.f).Event(0.f, "B.start")
                 .Transition("A", "B").AtEnd()
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    for (const char* name : {"A.end", "B.start"}) {
        a.OnEvent(name, [&, name] {
            journal.push_back(std::to_string(frame) + ":" + name + " in " + a.CurrentStateName());
        });
    }
    Frames(5);
    EXPECT_EQ(journal, (Journal{"3:A.end in A", "3:B.start in B"}));
}

// A looping state that leaves at the end of a pass stops there: the next pass, and its events, never begin.
TEST_F(EventTest, LeavingALoopAtItsEndDoesNotBeginAnotherPass) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Walk").Loop(1.f).Event(0.f, "Step").Event(0.5f, "Step")
                 .State("Stop").Length(1.f)
                 .Transition("Walk", "Stop").AtEnd()
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Listen(a, {"Step"});
    Frames(7);
    EXPECT_EQ(journal, (Journal{"1:Step", "3:Step"}));
    EXPECT_TRUE(a.IsInState("Stop"));
}

TEST_F(EventTest, HandlersRunInOrderAndCanBeRemoved) {
    auto c = AnimatorBuilder().State("Fire").Loop(0.5f).Event(0.25f, "Shoot").Build();
    Animator& a = Animate(c);
    a.OnEvent("Shoot", [this] { journal.push_back("first"); });
    a.OnEvent("Shoot", [this] { journal.push_back("second"); });
    a.OnEvent("Other", [this] { journal.push_back("other"); });
    Step(2);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    a.RemoveEventHandlers("Shoot");
    Step(4);
    EXPECT_EQ(journal.size(), 2u);  // an event nobody listens to is fine
}

// A handler's trigger acts in the same frame (transitions come after events); a handler's Play() stands.
TEST_F(EventTest, HandlersMaySetTriggersAndJump) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Aim").Length(1.f).Event(0.5f, "Ready")
                 .State("Shoot").Length(1.f).Event(0.5f, "Overheat")
                 .State("Cool").Loop(1.f)
                 .Transition("Aim", "Shoot").OnTrigger("fire")
                 .Transition("Shoot", "Aim").AtEnd()
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    a.OnEvent("Ready", [&a] { a.SetTrigger("fire"); });
    a.OnEvent("Overheat", [&a] { a.Play("Cool"); });
    Step(3);
    EXPECT_TRUE(a.IsInState("Shoot"));
    Step(2);
    EXPECT_TRUE(a.IsInState("Cool"));
    Step();
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
    Step();
    EXPECT_FLOAT_EQ(a.StateTime(), 0.25f);
}

TEST_F(EventTest, AHandlerMayTakeTheMachineAwayMidFrame) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Armed").Length(1.f).Event(0.25f, "Disarm")
                 .State("Blown").Length(1.f)
                 .Transition("Armed", "Blown").OnTrigger("boom")
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    a.OnEvent("Disarm", [&a] { a.SetController(nullptr); });
    Step();
    a.SetTrigger("boom");  // would lead on, had the handler left the machine in place
    c.reset();
    Step();
    EXPECT_EQ(a.Controller(), nullptr);
    EXPECT_EQ(a.CurrentStateName(), "");
    EXPECT_TRUE(a.IsTriggerSet("boom"));
}

}  // namespace
