// The scenery effects: the arc that the arrow keys turn and that fades in the front of the view, the flare
// that hides behind things, the spinning decorations and the blurred image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "game/effects/Flare.h"
#include "game/effects/LineRendererAnim.h"
#include "game/effects/LineRendererParameters.h"
#include "game/effects/RotateBlackHole.h"
#include "game/effects/RotateOnPlay.h"
#include "game/effects/UIBlur.h"

namespace {

using engine::Vec3;
using skyrail::LineRendererAnim;

// One frame at thirty a second. Six of them make the 0.2 seconds that the fades below take, and
// one with a key down makes a single five-degree turn.
constexpr float kFrame = 1.f / 30.f;

class Arc : public ::testing::Test {
protected:
    // An arc of two strips round (10, 0, 20), the second strip 3 higher than its centre.
    LineRendererAnim& Make(float start, float length = 180.f, float smooth = 50.f) {
        engine::GameObject& centre = world.CreateObject("Centre");
        centre.transform().SetPosition({10.f, 0.f, 20.f});
        auto& settings = centre.AddComponent<skyrail::LineRendererParameters>();
        settings.startAngle = start;
        settings.targetAngle = length;
        settings.smooth = smooth;
        settings.ray = 40.f;
        auto& arc = centre.AddComponent<LineRendererAnim>();
        // The strips and settings are wired by hand before the first frame runs, because the arc
        // lays out its points from them.
        arc.lineRendererParameters = &settings;
        arc.mat = engine::Material::Create("Additive");
        // The centre stands at height 0, so a strip's local height is also its world height: 0 for
        // the first and 3 for the second.
        for (float height : {0.f, 3.f}) {
            engine::GameObject& strip = centre.AddChild("Strip");
            strip.transform().SetLocalPosition({0.f, height, 0.f});
            arc.lineRenderer.push_back(&strip.AddComponent<engine::LineStrip>());
        }
        // One frame runs before the arc is handed back, so a test can read points that are already
        // laid out. No key is down, so the start angle is still the one asked for.
        world.StepFrames(1, kFrame);
        return arc;
    }
    // Steps `frames` frames with the key down and one more after letting go, so frames + 1 in all.
    // That last frame must not turn the arc: 180 held left for 4 frames ends at 160, not 155.
    void Hold(engine::Key key, int frames, float frame = kFrame) {
        world.input().SetKey(key, true);
        world.StepFrames(frames, frame);
        world.input().SetKey(key, false);
        world.StepFrames(1, frame);
    }

    engine::World world;
};

TEST_F(Arc, TheArrowKeysTurnItFiveDegreesAFrameAndWrapAtTheFullTurn) {
    struct Case {
        engine::Key key;
        float from;
        int frames;
        float to;
    };
    // Turning left from 5 lands on the full turn and reads 360, while turning right from 355 lands
    // on it and reads 0. Three frames right from 350 give 355, 0 and then 5.
    for (Case c : {Case{engine::Key::Left, 5.f, 1, 360.f}, Case{engine::Key::Right, 355.f, 1, 0.f},
                   Case{engine::Key::Left, 180.f, 4, 160.f}, Case{engine::Key::Right, 350.f, 3, 5.f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.frames));
        LineRendererAnim& arc = Make(c.from);
        Hold(c.key, c.frames);
        EXPECT_FLOAT_EQ(arc.startAngle, c.to);
        // The arc has to go before the next case, or it would stay in the same world and answer
        // the same keys. The extra frame lets the destruction take place.
        world.Destroy(&arc.gameObject());
        world.StepFrames(1, kFrame);
    }
}

TEST_F(Arc, HeldKeysTurnItAsFarPerSecondAtThirtyAndSixtyFramesASecondAndATapTurnsItAtOnce) {
    struct Case {
        int fps;
        int frames;
        float to;
    };
    // 5 degrees per 1/30 s: 150 degrees a second from 180 round to 330; a single frame's tap turns 5.
    for (Case c : {Case{30, 30, 330.f}, Case{60, 60, 330.f}, Case{144, 144, 330.f}, Case{30, 1, 185.f},
                   Case{60, 1, 185.f}, Case{60, 2, 185.f}, Case{60, 3, 190.f}}) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.frames) + " frames");
        LineRendererAnim& arc = Make(180.f);
        // The first held frame turns at once and later turns come 1/30 s apart. At 60 frames a
        // second that is frames 1, 3, 5 and so on: two frames still give 185, three give 190, and
        // sixty give 30 turns or 150 degrees.
        Hold(engine::Key::Right, c.frames, 1.f / static_cast<float>(c.fps));
        // A tolerance of 0 asks for the exact angle. At 144 frames a second a turn falls due every
        // 4.8 frames, which no whole frame matches, so the count may be out by one turn of 5
        // degrees.
        EXPECT_NEAR(arc.startAngle, c.to, c.fps == 144 ? 5.f : 0.f);
        world.Destroy(&arc.gameObject());
        world.StepFrames(1, kFrame);
    }
}

TEST_F(Arc, ItsPointsFollowTheStartAndEachStripKeepsItsOwnHeight) {
    // A length of 180 over a smooth of 4 gives 45 degrees a step and four points, at 90, 135, 180
    // and 225. The far end at 270 gets no point of its own.
    LineRendererAnim& arc = Make(90.f, 180.f, 4.f);
    const auto& low = arc.lineRenderer[0]->Positions();
    ASSERT_EQ(low.size(), 4u);
    // From 90 degrees in steps of 45: the first point straight along +z from the centre.
    EXPECT_NEAR(low[0].x, 10.f, 1e-4f);
    EXPECT_NEAR(low[0].z, 60.f, 1e-4f);
    EXPECT_NEAR(low[2].x, 10.f - 40.f, 1e-4f);
    EXPECT_NEAR(arc.lineRenderer[1]->Positions()[0].y, 3.f, 1e-5f);
    // One frame moves the start from 90 to 95 degrees, and the points must be laid out again to
    // match. The factor 0.017453292 turns degrees into radians.
    Hold(engine::Key::Right, 1);
    EXPECT_NEAR(arc.lineRenderer[0]->Positions()[0].x, 10.f + 40.f * std::cos(95.f * 0.017453292f), 1e-3f);
}

TEST_F(Arc, AnArcAcrossTheFullTurnTakesOneShortStepThereAndNoPointsWhenSmoothIsZero) {
    // 120 degrees over 4 points makes steps of 30. The third point sits at 360, straight along +x
    // from the centre, so its x is 10 + 40 = 50.
    LineRendererAnim& arc = Make(300.f, 120.f, 4.f);
    const auto& p = arc.lineRenderer[0]->Positions();
    ASSERT_EQ(p.size(), 4u);
    // 300, 330, 360, then past 360 the angle starts from 0 again before its step: 30, not 390.
    EXPECT_NEAR(p[2].x, 10.f + 40.f, 1e-3f);
    EXPECT_NEAR(p[3].z, 20.f + 40.f * std::sin(30.f * 0.017453292f), 1e-3f);
    // Smooth is the number of points, so zero must leave both strips empty.
    LineRendererAnim& none = Make(180.f, 180.f, 0.f);
    for (const auto& strip : none.lineRenderer)
        EXPECT_EQ(strip->PointCount(), 0);
}

TEST_F(Arc, ItFadesOutInTheFrontOfTheViewAndBackInElsewhereWithinAFifthOfASecond) {
    LineRendererAnim& arc = Make(150.f);
    world.StepFrames(6, kFrame);
    EXPECT_FLOAT_EQ(arc.color.a, 1.f);
    // Writing the angle directly skips the keys. 50 lies outside the visible range of 100 to 300,
    // so the target becomes 0 and the arc fades over the next six frames.
    arc.startAngle = 50.f;
    world.StepFrames(6, kFrame);
    EXPECT_FLOAT_EQ(arc.color.a, 0.f);
    EXPECT_FLOAT_EQ(arc.mat->GetColor("_Color").a, 0.f);
    arc.startAngle = 150.f;
    // Three frames are half the fade, so the alpha must be strictly between its ends. A jump
    // straight to 1 would fail here.
    world.StepFrames(3, kFrame);
    EXPECT_GT(arc.color.a, 0.f);
    EXPECT_LT(arc.color.a, 1.f);
    world.StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(arc.color.a, 1.f);
    // The limits belong to the hidden side: exactly 100 and exactly 300 give 0, and half a degree
    // inside them gives 1.
    for (float a : {0.f, 100.f, 300.f, 360.f})
        EXPECT_EQ(LineRendererAnim::TargetAlpha(a), 0.f) << a;
    for (float a : {100.5f, 200.f, 299.5f})
        EXPECT_EQ(LineRendererAnim::TargetAlpha(a), 1.f) << a;
}

TEST(Flare, ItRisesWhenNothingIsBehindItAndHidesBehindAnObjectFourUnitsBack) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Flare");
    object.transform().SetPosition({0.f, 0.f, 10.f});
    auto& flare = object.AddComponent<skyrail::Flare>();
    flare.mat = engine::Material::Create("Additive");
    EXPECT_EQ(flare.color.a, 0.f);
    world.StepFrames(6, kFrame);
    EXPECT_FLOAT_EQ(flare.color.a, 0.2f);
    EXPECT_FLOAT_EQ(flare.mat->GetColor("_Color").a, 0.2f);

    struct Case {
        float behind;
        float alpha;
    };
    // The wall stands towards -z from the flare at z = 10, so its centre is at 6 or at 3. The
    // nearer one hides the flare and the farther one is out of reach.
    for (Case c : {Case{4.f, 0.f}, Case{7.f, 0.2f}}) {
        SCOPED_TRACE(c.behind);
        engine::GameObject& wall = world.CreateObject("Wall");
        wall.transform().SetPosition({0.f, 0.f, 10.f - c.behind});
        wall.AddComponent<engine::BoxCollider>(Vec3{2.f, 2.f, 0.5f});
        world.StepFrames(6, kFrame);  // 0.2 seconds (to the rounding of six frame times)
        EXPECT_NEAR(flare.color.a, c.alpha, 1e-6f);
        world.Destroy(&wall);  // gone at the end of the frame
        // One frame more than the rise needs, because the wall still exists during the first of
        // them.
        world.StepFrames(7, kFrame);
        EXPECT_FLOAT_EQ(flare.color.a, 0.2f);
    }
}

TEST(Spinners, TheVortexTurnsAboutItsForwardAxisAndTheRockAboutItsTiltedOne) {
    engine::World world;
    engine::GameObject& vortex = world.CreateObject("Vortex");
    vortex.transform().SetRotation(engine::Quat::Euler(0.f, 90.f, 0.f));
    auto& spin = vortex.AddComponent<skyrail::RotateBlackHole>();
    spin.speed = 30.f;
    engine::GameObject& rock = world.CreateObject("Rock");
    rock.AddComponent<skyrail::RotateOnPlay>();
    const Vec3 forward = vortex.transform().Forward();
    // The rock starts unturned, so this axis is the same in its own frame and in the world. A turn
    // about it must leave it in place, which is what the check below relies on.
    const Vec3 axis = Vec3{1.f, 5.f, 0.f}.Normalized();
    world.StepFrames(30, kFrame);
    // The forward axis stays where it was, and the object has turned 30 degrees about it.
    EXPECT_NEAR((vortex.transform().Forward() - forward).Length(), 0.f, 1e-4f);
    EXPECT_NEAR(engine::Quat::Angle(engine::Quat::Euler(0.f, 90.f, 0.f), vortex.transform().Rotation()), 30.f,
                0.05f);
    EXPECT_NEAR((rock.transform().Rotation() * axis - axis).Length(), 0.f, 1e-4f);
    // The angle between two rotations has no sign, so this checks the rate of 50 degrees a second
    // but not the direction of the turn.
    EXPECT_NEAR(engine::Quat::Angle(engine::Quat::Identity(), rock.transform().Rotation()), 50.f, 0.05f);
}

TEST(UIBlur, TheImageDrawsWithABlurMaterialOfItsOwnThatFollowsTheBlurSize) {
    engine::World world;
    engine::Canvas& canvas = engine::Ui::CreateCanvas(world, "Canvas");
    engine::Image& image = engine::Ui::CreateImage(canvas, "Backdrop");
    // The image already has a material, so the checks show that adding the blur replaces it.
    image.SetCustomMaterial(engine::Material::Create("UI"));
    auto& blur = image.gameObject().AddComponent<skyrail::UIBlur>();
    // No frame has run yet: the material must be there as soon as the component is added.
    ASSERT_TRUE(blur.myMaterial);
    EXPECT_EQ(blur.myMaterial->ShaderName(), "UI/GaussianBlur");
    EXPECT_EQ(image.CustomMaterial(), blur.myMaterial);
    EXPECT_EQ(blur.GetModifiedMaterial(engine::Material::Create("UI")), blur.myMaterial);
    // The size is a plain field, and it is the running frames that carry it over to the material.
    blur.blurSize = 9.f;
    world.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(blur.myMaterial->GetFloat("_blurSizeXY"), 9.f);
}

}  // namespace
