// The robot as the Player component finds it in both cities: on the rail, with every part it drives, pointing
// its barrel and arm where its shots go, leaning into its movement, drawn the right way round while its body
// is mirrored, and playing its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "content/Layout.h"
#include "content/player/PlayerShots.h"
#include "content/player/Robot.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FramePlan.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/MathUtils.h"
#include "game/hud/EndWindow.h"
#include "game/player/MovementArrow.h"
#include "game/player/SimpleShot.h"

namespace L = content::layout;
using engine::Vec3;

namespace {

float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class RobotInCity : public content_test::LevelWorld, public ::testing::WithParamInterface<const char*> {
protected:
    engine::GameObject& Part(const std::string& name) {
        engine::GameObject* found = Find(Robot().gameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static engine::GameObject* Find(engine::GameObject& from, const std::string& name) {
        if (from.Name() == name) return &from;
        for (engine::Transform* child : from.transform().Children()) {
            if (engine::GameObject* found = Find(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
};

TEST_P(RobotInCity, RidesTheRailInTheMiddleOfItsArcWithEveryPartThePlayerDrives) {
    StartLevel(GetParam());
    skyrail::Player& robot = Robot();
    engine::GameObject& object = robot.gameObject();
    EXPECT_EQ(object.Name(), content::kRobotName);
    EXPECT_EQ(object.Tag(), "Player");
    EXPECT_EQ(object.Layer(), engine::Layers::NameToLayer("Robot"));

    const Vec3 at = object.transform().Position();
    EXPECT_NEAR(HorizontalDistance(at, L::kMapCenter), L::kMapRadius, 1e-3f);
    EXPECT_NEAR(at.y, L::kRideHeight, 1e-4f);
    EXPECT_NEAR(at.x, 0.f, 1e-3f) << "in the middle of the arc, right in front of the camera";
    // The tyre stands on the rail's top.
    auto* tyre = Part("Tyre").GetComponent<engine::MeshRenderer>();
    ASSERT_NE(tyre, nullptr);
    EXPECT_NEAR(tyre->WorldBounds().Min().y, L::kRailHeight, 0.05f);

    for (engine::GameObject* part : {robot.robotBody.Get(), robot.robotHand.Get(), robot.robotHead.Get(),
                                     robot.robotWheel.Get(), robot.shootSpawnPoint.Get()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(&part->transform().Root().gameObject(), &object) << part->Name();
    }
    EXPECT_EQ(robot.myTransform.Get(), &object);
    ASSERT_NE(robot.anim.Get(), nullptr);
    EXPECT_GE(robot.anim->Controller()->FindState("Die"), 0);
    ASSERT_NE(robot.asShoot.Get(), nullptr);
    ASSERT_FALSE(robot.listShootClip.empty());
    ASSERT_NE(robot.listShootClip.front(), nullptr);
    EXPECT_GT(robot.listShootClip.front()->Seconds(), 0.03f);
    EXPECT_LT(robot.listShootClip.front()->Seconds(), robot.fireRate * 1.5f) << "one shot's sound a shot";
    ASSERT_NE(robot.playerEffect.Get(), nullptr);
    EXPECT_FALSE(robot.playerEffect->ActiveSelf()) << "the power-up glow waits for a power-up";
    ASSERT_NE(robot.psPlayerEffect.Get(), nullptr);
    EXPECT_EQ(&robot.psPlayerEffect->gameObject(), robot.playerEffect.Get());
    ASSERT_EQ(robot.listShot.size(), 1u);
    EXPECT_EQ(robot.listShot.front(), world.LoadTemplate(content::kPlayerShotPath));

    // Its trigger volume wraps the wheel and the body, so whatever lands on the robot touches it.
    auto* volume = object.GetComponent<engine::SphereCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    const engine::Bounds bounds = volume->WorldBounds();
    EXPECT_LE(bounds.Min().y, at.y);
    EXPECT_GE(bounds.Max().y, robot.shootSpawnPoint->transform().Position().y);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_P(RobotInCity, ItsBarrelAndArmPointWhereItsShotsGoAndTheShotsLeaveFromTheRail) {
    StartLevel(GetParam());
    skyrail::Player& robot = Robot();
    engine::GameObject& barrel = Part("Barrel");
    engine::GameObject& blaster = Part("Blaster");
    struct Case {
        float aim;
        bool armFollows;  // wide aims: the blaster points along the aim
    };
    for (Case c : {Case{-85.f, true}, Case{-60.f, true}, Case{-45.f, false}, Case{-20.f, false},
                   Case{-5.f, false}, Case{5.f, false}, Case{25.f, false}, Case{45.f, false},
                   Case{55.f, true}, Case{70.f, true}, Case{90.f, true}, Case{-90.f, true}}) {
        SCOPED_TRACE(c.aim);
        HoldAim(c.aim);
        Step(3);  // the input manager passes the stick on, and the arm swings over
        ASSERT_NEAR(robot.shootAngle, c.aim, 0.01f);
        if (std::fabs(c.aim) < skyrail::Player::kArmAngle) {
            EXPECT_NEAR(ScreenAngleOfUp(barrel), c.aim, 1.f) << "the head's barrel follows the middle aims";
        } else {
            EXPECT_NEAR(ScreenAngleOfUp(barrel), c.aim < 0.f ? -50.f : 50.f, 1.f);
        }
        if (c.armFollows) {
            EXPECT_NEAR(ScreenAngleOfUp(blaster), c.aim, 1.f);
        }
        // The shot leaves the top of the head, on the rail's circle, where the asteroids are.
        const Vec3 tip = robot.shootSpawnPoint->transform().Position();
        EXPECT_NEAR(HorizontalDistance(tip, L::kMapCenter), L::kMapRadius, 0.3f);
        EXPECT_GT(tip.y, robot.transform().Position().y + 3.f);
    }
    // At rest the blaster is held level on the side last aimed at.
    Controls().joystickSentry->input = {};
    Step(2);
    EXPECT_NEAR(std::fabs(ScreenAngleOfUp(blaster)), 90.f, 1.f);
    // Let go, the arm rests and the shots stop; held again, one shot leaves every fire interval.
    Controls().joystickSentry->input = {};
    Step(20);
    EXPECT_TRUE(world.FindComponents<skyrail::SimpleShot>().empty());
    HoldAim(10.f);
    Step(6);
    EXPECT_GE(world.FindComponents<skyrail::SimpleShot>().size(), 2u);
}

TEST_P(RobotInCity, LeansIntoItsMovementAndSpinsItsWheelAboutTheAxle) {
    StartLevel(GetParam());
    skyrail::Player& robot = Robot();
    auto& arrows = *Controls().arrowMovement;
    const Vec3 start = robot.transform().Position();
    Touch(3, CentreOf(arrows.rects[0]->gameObject()), engine::TouchPhase::Began);  // the right arrow
    float lean = 0.f;
    for (int i = 0; i < 15; ++i) {
        Touch(3, CentreOf(arrows.rects[0]->gameObject()), engine::TouchPhase::Stationary);
        lean = std::max(lean, robot.transform().Up().x);
        // The wheel turns about the robot's own axle (its local x) only.
        const engine::Quat q = robot.robotWheel->transform().LocalRotation();
        ASSERT_NEAR(q.y, 0.f, 1e-4f);
        ASSERT_NEAR(q.z, 0.f, 1e-4f);
    }
    EXPECT_GT(robot.transform().Position().x, start.x + 2.f) << "the right arrow moves it right on screen";
    EXPECT_GT(lean, 0.2f) << "its top leans the way it goes";
    // It keeps to the rail and keeps facing out of the ring.
    const Vec3 now = robot.transform().Position();
    EXPECT_NEAR(HorizontalDistance(now, L::kMapCenter), L::kMapRadius, 1e-2f);
    const Vec3 out = Vec3{now.x - L::kMapCenter.x, 0.f, now.z - L::kMapCenter.z}.Normalized();
    Vec3 facing = robot.transform().Right();
    facing.y = 0.f;
    EXPECT_GT(Vec3::Dot(facing.Normalized(), out), 0.99f);
    Touch(3, CentreOf(arrows.rects[0]->gameObject()), engine::TouchPhase::Ended);
}

TEST_P(RobotInCity, ItsMirroredBodyIsDrawnTheRightWayRound) {
    StartLevel(GetParam());
    skyrail::Player& robot = Robot();
    const auto parts = robot.robotBody->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_GT(parts.size(), 8u) << "the shell, the head and the arm";
    // What the renderer sees: the front of a triangle is its clockwise side on screen, the other side under a
    // mirroring matrix (the plan marks those batches). Through the whole matrix, that front must face the way
    // the vertices' normals point.
    auto facesAgree = [&](engine::MeshRenderer& renderer, bool mirroredBatch) {
        const engine::Mesh& mesh = *renderer.GetMesh();
        const engine::Mat4 m = renderer.transform().LocalToWorldMatrix();
        int agree = 0, total = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = m.MultiplyPoint3x4(mesh.positions[mesh.indices[i]]);
            const Vec3 b = m.MultiplyPoint3x4(mesh.positions[mesh.indices[i + 1]]);
            const Vec3 c = m.MultiplyPoint3x4(mesh.positions[mesh.indices[i + 2]]);
            Vec3 face = Vec3::Cross(b - a, c - a);
            if (face.SqrLength() < 1e-12f) continue;
            if (mirroredBatch) face = face * -1.f;
            const Vec3 n = mesh.normals[mesh.indices[i]];
            const Vec3 pushed = m.MultiplyPoint3x4(mesh.positions[mesh.indices[i]] + n * 0.01f);
            if (Vec3::Dot(face, pushed - a) > 0.f) ++agree;
            ++total;
        }
        return total > 0 && agree * 10 >= total * 9;
    };
    for (float aim : {-30.f, 30.f, -30.f}) {
        SCOPED_TRACE(aim);
        HoldAim(aim);
        Step(2);
        const Vec3 s = robot.robotBody->transform().LocalScale();
        const bool mirrored = s.x * s.y * s.z < 0.f;
        EXPECT_EQ(mirrored, aim > 0.f);
        engine::FramePlan plan;
        plan.Build(world, 1280, 720);
        for (engine::MeshRenderer* part : parts) {
            if (!part->IsActiveAndEnabled()) continue;
            // The part's batch: the one of its mesh and material holding its matrix.
            const engine::Mat4 m = part->transform().LocalToWorldMatrix();
            const engine::PlanBatch* batch = nullptr;
            for (const engine::PlanBatch& b : plan.Batches()) {
                if (b.kind != engine::PlanBatch::Kind::Mesh || b.mesh != part->GetMesh().get()) continue;
                for (uint32_t k = b.first; k < b.first + b.count; ++k) {
                    if (std::memcmp(plan.Instances()[k].Data(), m.Data(), sizeof(m.m)) == 0) batch = &b;
                }
            }
            if (!batch) continue;  // outside the camera's view
            EXPECT_EQ(batch->mirrored, mirrored) << part->gameObject().Name();
            EXPECT_TRUE(facesAgree(*part, batch->mirrored)) << part->gameObject().Name();
        }
    }
}

TEST_P(RobotInCity, DiesWithItsAnimationAndTheLevelEndsFailed) {
    StartLevel(GetParam());
    skyrail::Player& robot = Robot();
    engine::GameObject& burst = Part("DeathBurst");
    EXPECT_FALSE(burst.ActiveSelf());
    EXPECT_FALSE(robot.anim->Enabled()) << "the death switches the animator on";
    robot.ReceiveDamage(robot.maxHealth);
    Step(3);
    EXPECT_EQ(robot.anim->CurrentStateName(), "Die");
    EXPECT_TRUE(burst.ActiveSelf());
    auto* sparks = burst.GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsPlaying());
    // The death plays in slow motion under the end window, which says the level failed.
    EXPECT_LT(world.time().timeScale, 0.1f);
    ASSERT_GT(StepUntil([&] { return world.FindComponent<skyrail::EndWindow>() != nullptr; }, 30), 0);
    auto* end = world.FindComponent<skyrail::EndWindow>();
    EXPECT_EQ(end->textTitle->String(), skyrail::EndWindow::kTitleFailed);
    // Frozen at the end of it: slumped and sunk, the visor dark.
    Step(330);
    EXPECT_EQ(world.time().timeScale, 0.f);
    EXPECT_LT(Part("Rig").transform().LocalPosition().y, -0.3f);
    const engine::Color visor = Part("Visor").GetComponent<engine::MeshRenderer>()->Tint();
    EXPECT_LT(visor.g, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(BothCities, RobotInCity, ::testing::Values("City_00", "City_01"));

}  // namespace
