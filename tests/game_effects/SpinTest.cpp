// The game's spinners share one steady turn: each turns its object about the axis and at the rate it names,
// in the object's own frame, and frame by frame exactly as one turn of Transform::Rotate by rate × frame time
// would, whatever the frame times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "game/bosses/BossRotations.h"
#include "game/effects/RotateBlackHole.h"
#include "game/effects/RotateOnPlay.h"
#include "game/effects/Spin.h"
#include "game/enemies/AsteroidRotate.h"
#include "game/enemies/RotateBonusStar.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Uneven frame times, as a real run has them.
const std::vector<float> kFrames = {1.f / 30.f, 1.f / 60.f,  0.05f,     1.f / 30.f,
                                    0.021f,     1.f / 144.f, 1.f / 30.f};

// One part that turns: the object and the turn it should make each frame (read after the first frame, when
// a spinner that draws its axis at start has drawn it).
struct Turning {
    GameObject* object;
    std::function<Vec3()> axis;
    float degreesPerSecond;
};

struct Case {
    std::string name;
    // Puts the spinner under `parent` (turned, so that a turn about a world axis would show) and names what
    // it turns.
    std::function<std::vector<Turning>(GameObject& parent)> make;
};

TEST(Spin, EverySpinnerTurnsItsPartsFrameByFrameAboutTheirOwnAxisAtItsRate) {
    const std::vector<Case> cases = {
        {"RotateBlackHole, its own object",
         [](GameObject& parent) -> std::vector<Turning> {
             GameObject& vortex = parent.AddChild("Vortex");
             vortex.AddComponent<skyrail::RotateBlackHole>().speed = 37.5f;
             return {{&vortex, [] { return Vec3::Forward(); }, 37.5f}};
         }},
        {"RotateBlackHole, another object",
         [](GameObject& parent) -> std::vector<Turning> {
             GameObject& holder = parent.AddChild("Holder");
             GameObject& vortex = parent.AddChild("Vortex");
             auto& spin = holder.AddComponent<skyrail::RotateBlackHole>();
             spin.myTransform = &vortex;
             spin.speed = -12.f;
             return {{&vortex, [] { return Vec3::Forward(); }, -12.f},
                     {&holder, [] { return Vec3::Up(); }, 0.f}};
         }},
        {"RotateOnPlay",
         [](GameObject& parent) -> std::vector<Turning> {
             GameObject& rock = parent.AddChild("Rock");
             rock.AddComponent<skyrail::RotateOnPlay>();
             return {{&rock, [] { return Vec3{1.f, 5.f, 0.f}.Normalized(); }, -50.f}};
         }},
        {"RotateBonusStar",
         [](GameObject& parent) -> std::vector<Turning> {
             GameObject& star = parent.AddChild("Star");
             star.AddComponent<skyrail::RotateBonusStar>().myTransform = &star;
             return {{&star, [] { return Vec3::Up(); }, 100.f}};
         }},
        {"AsteroidRotate",
         [](GameObject& parent) -> std::vector<Turning> {
             GameObject& rock = parent.AddChild("Rock");
             auto& spinner = rock.AddComponent<skyrail::AsteroidRotate>();
             spinner.speed = 23.f;
             return {{&rock, [&spinner] { return spinner.rotateVector; }, 23.f}};
         }},
        {"BossRotations",
         [](GameObject& parent) -> std::vector<Turning> {
             auto& turning = parent.AddComponent<skyrail::BossRotations>();
             GameObject& centre = parent.AddChild("Centre");
             GameObject& first = parent.AddChild("First");
             GameObject& second = parent.AddChild("Second");
             second.transform().SetLocalRotation(Quat::Euler(30.f, 10.f, 0.f));
             turning.center = &centre;
             turning.firstRing = &first;
             turning.secondRing = &second;
             turning.centerRotSpeed = 30;
             turning.firstRingRotSpeed = 61;
             turning.secondRingRotSpeed = -45;
             turning.secondRingRot = {3.f, -1.f, 2.f};
             return {{&centre, [] { return Vec3::Up(); }, 30.f},
                     {&first,
                      [] {
                          return Vec3{1.f, 4.f, 2.f};
                      },
                      61.f},
                     {&second,
                      [] {
                          return Vec3{3.f, -1.f, 2.f};
                      },
                      -45.f}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        GameObject& parent = world.CreateObject("Parent");
        parent.transform().SetRotation(Quat::Euler(20.f, 70.f, 5.f));
        const std::vector<Turning> parts = c.make(parent);
        std::vector<GameObject*> twins;
        for (const Turning& part : parts) {
            GameObject& twin = world.CreateObject("Twin");
            twin.transform().SetLocalRotation(part.object->transform().LocalRotation());
            twins.push_back(&twin);
        }
        for (float frame : kFrames) {
            world.Step(frame);
            for (size_t i = 0; i < parts.size(); ++i) {
                twins[i]->transform().Rotate(parts[i].axis(), parts[i].degreesPerSecond * world.DeltaTime(),
                                             engine::Space::Self);
                const Quat got = parts[i].object->transform().LocalRotation();
                const Quat want = twins[i]->transform().LocalRotation();
                ASSERT_EQ(got.x, want.x) << parts[i].object->Name();
                ASSERT_EQ(got.y, want.y) << parts[i].object->Name();
                ASSERT_EQ(got.z, want.z) << parts[i].object->Name();
                ASSERT_EQ(got.w, want.w) << parts[i].object->Name();
            }
        }
    }
}

TEST(Spin, ASpinnerWhosePartIsGoneKeepsRunningAndTurnsNothingElse) {
    engine::World world;
    GameObject& star = world.CreateObject("Star");
    GameObject& holder = world.CreateObject("Holder");
    holder.AddComponent<skyrail::RotateBonusStar>().myTransform = &star;
    GameObject& boss = world.CreateObject("Boss");
    auto& turning = boss.AddComponent<skyrail::BossRotations>();
    GameObject& ring = world.CreateObject("Ring");
    turning.firstRing = &ring;
    turning.centerRotSpeed = 30;  // no centre: nothing turns for it
    turning.firstRingRotSpeed = 60;
    world.Destroy(&star);
    world.Destroy(&ring);
    world.StepFrames(5);
    EXPECT_EQ(Quat::Angle(Quat::Identity(), holder.transform().Rotation()), 0.f);
    EXPECT_EQ(Quat::Angle(Quat::Identity(), boss.transform().Rotation()), 0.f);

    // Without a target of its own the vortex turns its own object.
    GameObject& vortex = world.CreateObject("Vortex");
    vortex.AddComponent<skyrail::RotateBlackHole>().speed = 30.f;
    world.StepFrames(30);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), vortex.transform().Rotation()), 30.f, 0.05f);
}

TEST(Spin, TurnTakesTheRateTimesTheFrameTimeAboutTheAxisInTheObjectsOwnFrame) {
    engine::World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetRotation(Quat::Euler(0.f, 90.f, 0.f));
    GameObject& child = parent.AddChild("Child");
    child.transform().SetLocalRotation(Quat::Euler(0.f, 0.f, 45.f));
    skyrail::Spin{{0.f, 2.f, 0.f}, 90.f}.Turn(&child, 0.5f);  // 45 degrees about its own up axis
    const Quat want =
        Quat::Euler(0.f, 90.f, 0.f) * Quat::Euler(0.f, 0.f, 45.f) * Quat::AngleAxis(45.f, Vec3::Up());
    EXPECT_NEAR(Quat::Angle(want, child.transform().Rotation()), 0.f, 0.01f);
    skyrail::Spin{Vec3::Up(), 90.f}.Turn(nullptr, 0.5f);  // no target: nothing, and no fault
}

}  // namespace
