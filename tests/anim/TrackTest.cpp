// Tracks: what they write to the objects below an animator, and when.
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderSettings.h"

using namespace animtest;

namespace {

class TrackTest : public AnimTest {
protected:
    TrackTest() : body(robot.AddChild("Body")), arm(body.AddChild("Arm")) {}
    GameObject& body;
    GameObject& arm;
};

// Keys at 0.5 s and 1.5 s of a 2 s state: held before the first and after the last, in between on a line or
// an ease. Keys given out of order are sorted.
TEST_F(TrackTest, PositionAndScaleFollowTheirKeysAndHoldOutsideThem) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Move").Length(2.f)
                 .Position("Body/Arm", {{1.5f, {2, 4, 0}}, {0.5f, {0, 0, 0}}})
                 .Scale("Body", {{0.5f, {1, 1, 1}}, {1.5f, {3, 1, 1}}}, Interpolation::Smooth)
                 .Build();
    // clang-format on
    Animate(c);
    struct Row {
        float time;
        Vec3 position;
        float scaleX;
    };
    // Smooth: 1 + 2(3s² − 2s³); s = 0.25 gives 0.15625 of the way.
    const Row rows[] = {
        {0.f, {0, 0, 0}, 1.f},          {0.25f, {0, 0, 0}, 1.f}, {0.5f, {0, 0, 0}, 1.f},
        {0.75f, {0.5f, 1, 0}, 1.3125f}, {1.f, {1, 2, 0}, 2.f},   {1.25f, {1.5f, 3, 0}, 2.6875f},
        {1.5f, {2, 4, 0}, 3.f},         {1.75f, {2, 4, 0}, 3.f}, {2.f, {2, 4, 0}, 3.f},
        {2.f, {2, 4, 0}, 3.f},  // a one-shot state holds at its end
    };
    for (const Row& r : rows) {
        Step();
        SCOPED_TRACE(r.time);
        EXPECT_TRUE(Near(arm.transform().LocalPosition(), r.position));
        EXPECT_TRUE(Near(body.transform().LocalScale(), {r.scaleX, 1, 1}));
    }
}

// Quaternion keys turn the short way; per-axis keys turn through every degree written, so 0 to 360 is a turn.
TEST_F(TrackTest, RotationTurnsTheShortWayEulerRotationTurnsEachAngle) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Turn").Length(1.f)
                 .Rotation("Body", {{0, {0, 0, 0}}, {1, {0, 270, 0}}})
                 .EulerRotation("Body/Arm", {{0, {0, 0, 0}}, {1, {0, 360, 0}}})
                 .Build();
    // clang-format on
    Animate(c);
    Step();
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, 0, 0}));
    Step();
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, -22.5f, 0}));
    EXPECT_TRUE(Near(arm.transform().LocalRotation(), {0, 90, 0}));
    Step();
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, -45, 0}));
    EXPECT_TRUE(Near(arm.transform().LocalRotation(), {0, 180, 0}));
    Step(2);
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, 270, 0}));
    EXPECT_TRUE(Near(arm.transform().LocalRotation(), {0, 0, 0}));
}

// The flag steps at each key and is left alone before the first one; the object the animator sits on is "".
TEST_F(TrackTest, ActiveFlagStepsAtItsKeys) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Blink").Length(1.5f)
                 .Active("Body/Arm", {{0.5f, false}, {1.f, true}})
                 .Active("Body", {{1.f, false}})
                 .Build();
    // clang-format on
    Animate(c);
    arm.SetActive(false);  // before its first key the track does not touch it
    struct Row {
        bool arm;
        bool body;
    };
    const Row rows[] = {{false, true}, {false, true}, {false, true},
                        {false, true}, {true, false}, {true, false}};
    int frame = 0;
    for (const Row& r : rows) {
        Step();
        SCOPED_TRACE(frame++);
        EXPECT_EQ(arm.ActiveSelf(), r.arm);
        EXPECT_EQ(body.ActiveSelf(), r.body);
    }
}

TEST_F(TrackTest, AnimatorCanSwitchOffItsOwnObject) {
    auto c = AnimatorBuilder().State("Vanish").Length(1.f).Active("", {{0.5f, false}}).Build();
    Animator& a = Animate(c);
    Step(3);
    EXPECT_FALSE(robot.ActiveSelf());
    EXPECT_FALSE(a.IsActiveAndEnabled());
    EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 0);
    Step(2);
    robot.SetActive(true);  // and starts afresh when the object comes back
    Step();
    EXPECT_TRUE(robot.ActiveSelf());
    EXPECT_FLOAT_EQ(a.StateTime(), 0.f);
}

// UI colour writes UI graphics only, material colour mesh materials only; an alpha track keeps the rgb.
TEST_F(TrackTest, ColourTracksWriteTheirKindOfTint) {
    GameObject& label = robot.AddChild("Label");
    auto& labelUi = label.AddComponent<TestTint>(Tintable::Kind::Ui, Color::Green());
    auto& labelMesh = label.AddComponent<TestTint>(Tintable::Kind::Material, Color::White());
    auto& bodyUi = body.AddComponent<TestTint>(Tintable::Kind::Ui, Color::White());
    auto& bodyMesh = body.AddComponent<TestTint>(Tintable::Kind::Material, Color::White());
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Flash").Length(1.f)
                 .UiAlpha("Label", {{0, 1.f}, {1, 0.f}})
                 .UiColor("Body", {{0, Color::Red()}, {1, Color::Blue()}})
                 .MaterialColor("Body", {{0.5f, Color(0, 0, 0, 0.5f)}})
                 .Build();
    // clang-format on
    Animate(c);
    Step();
    EXPECT_TRUE(Near(labelUi.Tint(), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(bodyUi.Tint(), Color::Red()));
    EXPECT_TRUE(Near(bodyMesh.Tint(), Color(0, 0, 0, 0.5f)));  // held before its only key
    Step(2);
    EXPECT_TRUE(Near(labelUi.Tint(), Color(0, 1, 0, 0.5f)));
    EXPECT_TRUE(Near(bodyUi.Tint(), Color(0.5f, 0, 0.5f, 1)));
    Step(3);
    EXPECT_TRUE(Near(labelUi.Tint(), Color(0, 1, 0, 0)));
    EXPECT_TRUE(Near(bodyUi.Tint(), Color::Blue()));
    EXPECT_TRUE(Near(bodyMesh.Tint(), Color(0, 0, 0, 0.5f)));
    EXPECT_TRUE(Near(labelMesh.Tint(), Color::White()));
}

// Line strips and the scene's fog animate like any tint: the strip's two ends take the colour; the fog's colour
// and distances are the world's, whichever object the track names, and writing them turns the fog on. A blend
// into a fog state starts from the fog as it stands.
TEST_F(TrackTest, LineStripAndFogTracksWriteTheStripAndTheScenesFog) {
    auto& strip = body.AddComponent<LineStrip>();
    strip.SetColors(Color::White(), Color::Green());
    RenderSettings& fog = world.Get<RenderSettings>();
    fog.SetFogEnabled(false);
    fog.SetFogStart(100.f);
    fog.SetFogEnd(500.f);
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Charge").Length(1.f)
                 .LineColor("Body", {{0, Color::Black()}, {1, Color(1, 0.5f, 0, 1)}})
                 .FogColor("Body/Arm", {{0, Color(0.2f, 0.4f, 0.6f, 0.f)}})
                 .FogStart("", {{0, 100.f}, {1, 20.f}})
                 .State("Thick").Loop(1.f)
                 .FogEnd("", {{0, 100.f}})
                 .Transition("Charge", "Thick").OnTrigger("Thicken").Blend(1.f)
                 .Build();
    // clang-format on
    Animator& animator = Animate(c);
    Step();
    EXPECT_TRUE(fog.FogEnabled());
    EXPECT_TRUE(Near(fog.FogColor(), Color(0.2f, 0.4f, 0.6f, 1.f))) << "the fog colour is opaque";
    EXPECT_TRUE(Near(strip.StartColor(), Color::Black()));
    Step(2);
    EXPECT_TRUE(Near(strip.StartColor(), Color(0.5f, 0.25f, 0, 1)));
    EXPECT_TRUE(Near(strip.EndColor(), strip.StartColor())) << "both ends";
    EXPECT_NEAR(fog.FogStart(), 60.f, 1e-3f);
    EXPECT_NEAR(fog.FogEnd(), 500.f, 1e-3f) << "untouched by a state without its track";
    animator.SetTrigger("Thicken");
    Step(3);  // half-way through the blend from 500 to 100
    EXPECT_NEAR(fog.FogEnd(), 300.f, 1e-3f);
    Step(2);
    EXPECT_NEAR(fog.FogEnd(), 100.f, 1e-3f);
}

TEST_F(TrackTest, ALineColourTrackOnAnObjectWithoutAStripIsLoggedOnce) {
    auto c = AnimatorBuilder().State("Idle").Loop(1.f).LineColor("Body", {{0, Color::Red()}}).Build();
    LogCapture log;
    Animate(c);
    Step(3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("line strip"), std::string::npos) << log.Lines()[0].text;
}

// A path with no object, or an object with nothing of the kind to colour, is skipped and logged once for all
// the animators that share the controller. An object that turns up later is animated from then on.
TEST_F(TrackTest, MissingTargetsAreSkippedAndLoggedOnce) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Idle").Loop(1.f)
                 .Position("Body/Hand", {{0, {1, 1, 1}}})
                 .Scale("Body/Gun", {{0, {2, 2, 2}}})
                 .UiColor("Body", {{0, Color::Red()}})
                 .Position("Body", {{0, {0, 3, 0}}})
                 .Build();
    // clang-format on
    LogCapture log;
    Animate(c);
    GameObject& other = world.CreateObject("Other");
    other.AddChild("Body");
    other.AddComponent<Animator>(c);
    Step(4);
    EXPECT_TRUE(Near(body.transform().LocalPosition(), {0, 3, 0}));  // the other tracks play on
    auto warnings = [&](const std::string& text) {
        int n = 0;
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
        }
        return n;
    };
    EXPECT_EQ(warnings("\"Body/Hand\""), 1);
    EXPECT_EQ(warnings("\"Body/Gun\""), 1);
    EXPECT_EQ(warnings("UI graphic"), 1);
    EXPECT_EQ(log.Lines().size(), 3u);

    GameObject& hand = body.AddChild("Hand");
    Step();
    EXPECT_TRUE(Near(hand.transform().LocalPosition(), {1, 1, 1}));
    EXPECT_EQ(log.Lines().size(), 3u);
}

// Properties the new state has no track for keep their last value; those it has are written at its time 0 in
// the frame of the transition, or, with a blend, taken over from where they were over the blend's time.
TEST_F(TrackTest, TransitionsWriteTheNewStateAtOnceOrBlendIntoIt) {
    struct Case {
        const char* name;
        float blend;
        std::vector<float> armX;  // after each frame from the transition on
    };
    const Case cases[] = {
        {"instant", 0.f, {4, 4, 4, 4, 4}},
        {"blended over 1 s", 1.f, {0, 1, 2, 3, 4}},
    };
    Animator& a = robot.AddComponent<Animator>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // clang-format off
        auto c = AnimatorBuilder()
                     .State("Rest").Loop(1.f)
                         .Position("Body/Arm", {{0, {0, 0, 0}}})
                         .Scale("Body", {{0, {2, 2, 2}}})
                     .State("Reach").Length(2.f).Position("Body/Arm", {{0, {4, 0, 0}}})
                     .Transition("Rest", "Reach").OnTrigger("reach").Blend(k.blend)
                     .Build();
        // clang-format on
        a.SetController(c);
        Step(2);
        a.SetTrigger("reach");
        for (float x : k.armX) {
            Step();
            EXPECT_TRUE(a.IsInState("Reach"));
            EXPECT_TRUE(Near(arm.transform().LocalPosition(), {x, 0, 0}));
            EXPECT_TRUE(Near(body.transform().LocalScale(), {2, 2, 2}));
        }
    }
}

TEST_F(TrackTest, RotationsBlendTheShortWay) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Left").Loop(1.f).Rotation("Body", {{0, {0, -40, 0}}})
                 .State("Right").Loop(1.f).Rotation("Body", {{0, {0, 300, 0}}})
                 .Transition("Left", "Right").OnTrigger("turn").Blend(0.5f)
                 .Build();
    // clang-format on
    Animator& a = Animate(c);
    Step();
    a.SetTrigger("turn");
    Step(2);
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, -50, 0}));
    Step();
    EXPECT_TRUE(Near(body.transform().LocalRotation(), {0, -60, 0}));
}

}  // namespace
