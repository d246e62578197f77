/*
 * Drives a World in frames of 1/30 s and checks what time does to the work hung on it: the frame
 * clock, coroutines, delayed and repeating calls. The fixture owns a world with one component,
 * which starts the work; a test then steps the world and reads a log or a counter. Game time is
 * frame time multiplied by timeScale, so a scale of 0 holds waits and repeating calls while frames
 * still pass. The event test builds its own world, as it is about handlers whose owner dies before
 * the event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

class TimeTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so world must stay declared above host, which
    // refers to a component made inside it.
    TimeTest() : host(world.CreateObject("host").AddComponent<Host>()) {}
    void Step(int n = 1) { world.StepFrames(n, 1.f / 30.f); }
    World world;
    Host& host;
    std::vector<std::string> log;
};

TEST_F(TimeTest, FrameTimeIsClampedAndScaled) {
    // A frame of 2 s is cut to 1/3 s even in unscaled time. The later 0.1 s frame is under that
    // limit, so only the scale changes it: 0.1 * 0.5 = 0.05.
    world.Step(2.f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 1.f / 3.f);
    world.time().timeScale = 0.5f;
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(world.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

TEST_F(TimeTest, RoutineRunsAtOnceToItsFirstWaitThenOnGameTime) {
    auto routine = [](std::vector<std::string>& out) -> Routine {
        out.push_back("begin");
        co_await WaitSeconds(0.95f);
        out.push_back("after the wait");
        co_await NextFrame();
        out.push_back("next frame");
    };
    host.StartRoutine(routine(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    world.time().timeScale = 0.f;
    Step(100);
    EXPECT_EQ(log.size(), 1u);  // stopped time holds the wait
    world.time().timeScale = 1.f;
    // 28 frames make 0.933 s, short of 0.95; the 29th makes 0.967 and ends the wait.
    Step(28);
    EXPECT_EQ(log.size(), 1u);
    Step(1);
    ASSERT_EQ(log.size(), 2u);
    Step();
    EXPECT_EQ(log.back(), "next frame");
}

TEST_F(TimeTest, NestedRoutinesEndOfFrameAndStopping) {
    auto inner = [](std::vector<std::string>& out) -> Routine {
        out.push_back("inner");
        co_await NextFrame();
        out.push_back("inner done");
    };
    auto outer = [inner](std::vector<std::string>& out) -> Routine {
        // The inner routine runs at once to its own first wait, and the outer one resumes in the
        // same frame in which the inner one finishes.
        co_await inner(out);
        out.push_back("outer");
        co_await EndOfFrame();
        out.push_back("end of frame");
        co_await WaitSeconds(10.f);
        out.push_back("never");
    };
    RoutineId id = host.StartRoutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer", "end of frame"}));
    host.StopRoutine(id);
    // 400 frames are 13.3 s, past the 10 s wait, so a routine still alive would have logged again.
    Step(400);
    EXPECT_EQ(log.back(), "end of frame");
}

TEST_F(TimeTest, DestroyedOrDeactivatedOwnersEndTheirRoutines) {
    auto forever = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    int a = 0, b = 0;
    GameObject& other = world.CreateObject("other");
    Host& second = other.AddComponent<Host>();
    host.StartRoutine(forever(a));
    second.StartRoutine(forever(b));
    // StartRoutine itself counts 1, then three frames add one each: 4.
    Step(3);
    EXPECT_EQ(a, 4);
    world.Destroy(&host.gameObject());
    other.SetActive(false);
    Step(3);
    EXPECT_EQ(a, 5);  // it ran once more in the frame of the destruction
    EXPECT_EQ(b, 4);
}

TEST_F(TimeTest, DelayedCallsCancelAndIsInvoking) {
    int fired = 0;
    host.Invoke("Fire", 0.5f, [&] { ++fired; });
    EXPECT_TRUE(host.IsInvoking("Fire"));
    EXPECT_FALSE(host.IsInvoking("Other"));
    // 14 frames are 0.467 s and 16 are 0.533 s; the 15th falls on 0.5 itself, where float rounding
    // could decide, so it is stepped over.
    Step(14);
    EXPECT_EQ(fired, 0);
    Step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host.IsInvoking("Fire"));
    host.Invoke("Fire", 0.1f, [&] { ++fired; });
    host.CancelInvoke("Fire");
    Step(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeTest, RepeatingCallsNeverCatchUpAndStopWithTime) {
    int quick = 0, slow = 0;
    // A frame spans about 33 of these intervals, yet the missed ones are dropped and not made up.
    host.InvokeRepeating("Quick", 0.f, 0.001f, [&] { ++quick; });
    host.InvokeRepeating("Slow", 0.f, 0.5f, [&] { ++slow; });
    Step(30);
    EXPECT_EQ(quick, 30);  // once per frame
    EXPECT_EQ(slow, 2);
    world.time().timeScale = 0.f;
    Step(30);
    EXPECT_EQ(quick, 30);
    world.Destroy(&host.gameObject());
    world.time().timeScale = 1.f;
    Step(30);
    EXPECT_EQ(quick, 31);  // the last frame of its owner
}

TEST(Events, CallSubscribersAndNeverADestroyedOne) {
    struct Listener : Component {
        Subscription sub;
        int heard = 0;
    };
    static Event<int> onScore;
    World world;
    GameObject& g = world.CreateObject("l");
    Listener& l = g.AddComponent<Listener>();
    // The handler keeps a reference to the listener, so the subscription is a member of it and
    // must end when the component does.
    l.sub = onScore.Subscribe([&l](int v) { l.heard += v; });
    int other = 0;
    auto sub2 = onScore.Subscribe([&](int v) { other += v; });
    onScore.Raise(5);
    EXPECT_EQ(l.heard, 5);
    EXPECT_EQ(other, 5);
    world.Destroy(&g);
    world.Step(0.03f);
    onScore.Raise(1);  // the listener is gone; this must not touch it
    EXPECT_EQ(other, 6);
    sub2.Reset();
    onScore.Raise(1);
    EXPECT_EQ(other, 6);
    EXPECT_FALSE(onScore.HasSubscribers());

    Event<> empty;
    empty.Raise();  // nobody listens: nothing happens
    // A subscriber that cancels another while the event is raised.
    Subscription first, second;
    int secondCalls = 0;
    // Handlers run in the order they subscribed, so the second is cancelled before its turn in the
    // same Raise.
    first = empty.Subscribe([&] { second.Reset(); });
    second = empty.Subscribe([&] { ++secondCalls; });
    empty.Raise();
    EXPECT_EQ(secondCalls, 0);
}

}  // namespace
