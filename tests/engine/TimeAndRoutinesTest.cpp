#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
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

TEST_F(TimeTest, RepeatingCallsShorterThanAFrameRunThirtyTimesASecondAndStopWithTime) {
    int quick = 0, slow = 0;
    host.InvokeRepeating("Quick", 0.f, 0.001f, [&] { ++quick; });
    host.InvokeRepeating("Slow", 0.f, 0.5f, [&] { ++slow; });
    Step(30);
    EXPECT_EQ(quick, 30);  // once per frame at 30 frames a second
    EXPECT_EQ(slow, 2);
    world.time().timeScale = 0.f;
    Step(30);
    EXPECT_EQ(quick, 30);
    world.Destroy(&host.gameObject());
    world.time().timeScale = 1.f;
    Step(30);
    EXPECT_EQ(quick, 31);  // the last frame of its owner
}

TEST_F(TimeTest, ShortRepeatsAndReferenceStepsKeepTheirCountPerSecondAtAnyFrameRate) {
    struct Case {
        float frameTime;
        int frames;    // one second of game time
        int perFrame;  // the most a single frame ran
    };
    const Case cases[] = {{1.f / 30.f, 30, 1}, {1.f / 60.f, 60, 1}, {1.f / 144.f, 144, 1}, {1.f / 20.f, 20, 2}};
    for (const Case& c : cases) {
        World w;
        Host& h = w.CreateObject("h").AddComponent<Host>();
        int calls = 0;
        h.InvokeRepeating("Fade", 0.f, 0.001f, [&] { ++calls; });
        ReferenceSteps steps;
        int stepped = 0, most = 0;
        for (int f = 0; f < c.frames; ++f) {
            const int before = calls;
            w.StepFrames(1, c.frameTime);
            most = std::max(most, calls - before);
            stepped += steps.Advance(c.frameTime);
        }
        EXPECT_NEAR(calls, 30, 1) << c.frameTime;
        EXPECT_EQ(most, c.perFrame) << c.frameTime;
        EXPECT_NEAR(stepped, 30, 1) << c.frameTime;
    }
    ReferenceSteps steps;
    EXPECT_EQ(steps.Advance(0.f), 0);          // a paused frame completes nothing
    EXPECT_EQ(steps.Advance(1.f / 30.f), 1);   // a frame of exactly 1/30 s is one step, despite rounding
    EXPECT_EQ(steps.Advance(0.1f), 3);
    EXPECT_EQ(ReferenceFrames(1.f / 30.f), 1.f);
}

// A rate timer that adds whole 1/30 s steps and starts again from 0 when it reaches its rate fires at the
// moments it fires at 30 frames a second, give or take the frame in which such a moment falls, at any frame rate:
// it loses none of its beat to short frames.
TEST_F(TimeTest, ARateTimerOfWholeReferenceStepsKeepsItsThirtyFramesBeatAtAnyFrameRate) {
    const float seconds = 10.f;
    // The moments, in game time, at which the timer fires over `seconds` at `fps`.
    auto fired = [&](float rate, int fps) {
        const float dt = 1.f / static_cast<float>(fps);
        ReferenceSteps steps;
        float timer = 0.f;
        std::vector<float> at;
        for (int f = 1; f <= static_cast<int>(std::lround(seconds * static_cast<float>(fps))); ++f) {
            timer += steps.AdvanceSeconds(dt);
            if (timer >= rate) {
                timer = 0.f;
                at.push_back(static_cast<float>(f) * dt);
            }
        }
        return at;
    };
    for (float rate : {0.1f, 0.35f, 1.f, 1.5f, 2.f, 0.05f}) {
        const std::vector<float> beat = fired(rate, 30);
        ASSERT_FALSE(beat.empty());
        for (int fps : {60, 144, 45}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " at " << fps << " fps");
            const std::vector<float> at = fired(rate, fps);
            ASSERT_NEAR(static_cast<double>(at.size()), static_cast<double>(beat.size()), 1.0);
            const float frame = 1.f / static_cast<float>(fps);
            for (size_t k = 0; k < std::min(at.size(), beat.size()) - 1; ++k) {
                EXPECT_GE(at[k], beat[k] - 1e-3f) << k;
                EXPECT_LT(at[k], beat[k] + std::max(frame, kReferenceFrameTime) + 1e-3f) << k;
            }
        }
    }
    // At 30 frames a second it adds the frame time itself, so the game made at that rate is unchanged.
    ReferenceSteps steps;
    for (int f = 0; f < 100; ++f) ASSERT_EQ(steps.AdvanceSeconds(1.f / 30.f), 1.f / 30.f);
    EXPECT_EQ(steps.AdvanceSeconds(0.f), 0.f);
}

// A component that asks for something timed in one of its hooks, once.
class Asker : public Component {
public:
    std::function<void(Asker&)> onStart, onUpdate;
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
    }
};

// A wait of N seconds asked during a frame ends on the first frame by which N seconds of game time have
// passed since that frame, wherever in the frame it is asked; delayed calls keep the same count.
TEST_F(TimeTest, AWaitEndsNSecondsOfFramesAfterTheFrameThatAskedForItWhereverItIsAsked) {
    struct Case {
        const char* where;
        float seconds;
        uint64_t frames;  // from the frame that asks to the frame that resumes
    };
    const Case cases[] = {
        {"start", 1.f, 30},     {"start", 0.5f, 15},         {"update", 1.f, 30},
        {"update", 2.f, 60},    {"after a wait", 0.5f, 15},  {"after a wait", 2.f, 60},
        {"end of frame", 0.5f, 15}, {"delayed call", 1.f, 30}, {"delayed call", 2.f, 60},
        {"delayed call", 0.5f, 15}, {"between frames", 1.f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + std::to_string(c.seconds));
        World w;
        uint64_t asked = 0, ended = 0;
        auto wait = [&](float seconds) -> Routine {
            asked = w.time().frameCount;
            co_await WaitSeconds(seconds);
            ended = w.time().frameCount;
        };
        auto afterAWait = [&](float seconds) -> Routine {
            co_await WaitSeconds(0.1f);
            co_await wait(seconds);
        };
        auto atTheEnd = [&](float seconds) -> Routine {
            co_await EndOfFrame();
            co_await wait(seconds);
        };
        Asker& a = w.CreateObject("asker").AddComponent<Asker>();
        const std::string where = c.where;
        const float seconds = c.seconds;
        if (where == "start") {
            a.onStart = [&](Asker& self) { self.StartRoutine(wait(seconds)); };
        } else if (where == "update") {
            a.onUpdate = [&](Asker& self) { self.StartRoutine(wait(seconds)); };
        } else if (where == "after a wait") {
            a.onStart = [&](Asker& self) { self.StartRoutine(afterAWait(seconds)); };
        } else if (where == "end of frame") {
            a.onStart = [&](Asker& self) { self.StartRoutine(atTheEnd(seconds)); };
        } else if (where == "delayed call") {
            a.onStart = [&](Asker& self) {
                asked = w.time().frameCount;
                self.Invoke("Late", seconds, [&] { ended = w.time().frameCount; });
            };
        } else {
            w.StepFrames(3, 1.f / 30.f);
            a.StartRoutine(wait(seconds));
        }
        for (int i = 0; i < 200 && ended == 0; ++i) w.Step(1.f / 30.f);
        ASSERT_NE(ended, 0u);
        EXPECT_EQ(ended - asked, c.frames);
    }
}

// Chains of waits and calls keep their sum: the steps of a boss's entry end when their seconds add up.
TEST_F(TimeTest, ChainedWaitsDoNotDrift) {
    uint64_t ended = 0;
    auto entry = [&]() -> Routine {
        co_await WaitSeconds(10.f);
        co_await WaitSeconds(1.f);
        co_await WaitSeconds(2.f);
        co_await WaitSeconds(0.5f);
        host.Invoke("Attack", 2.f, [&] { ended = world.time().frameCount; });
    };
    host.StartRoutine(entry());
    Step(500);
    EXPECT_EQ(ended, 465u);  // 15.5 s at 30 frames a second
    // At 60 frames a second too.
    World fast;
    Host& h = fast.CreateObject("h").AddComponent<Host>();
    uint64_t fastEnded = 0;
    auto chain = [&]() -> Routine {
        for (int i = 0; i < 10; ++i) co_await WaitSeconds(0.1f);
        fastEnded = fast.time().frameCount;
    };
    h.StartRoutine(chain());
    fast.StepFrames(100, 1.f / 60.f);
    EXPECT_EQ(fastEnded, 60u);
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
