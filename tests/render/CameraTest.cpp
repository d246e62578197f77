// The camera's view of a left-handed world: +x on the right, +y up, screen origin bottom-left.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        world.screen().width = 800;
        world.screen().height = 600;
        camera = &world.CreateObject("camera").AddComponent<Camera>();
    }
    World world;
    Camera* camera;
};

TEST_F(CameraTest, LookingAlongZPutsPlusXOnTheRightAndPlusYAtTheTop) {
    Vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 400.f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 10}).y, 300.f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -10}).z, 0.f);  // behind
}

TEST_F(CameraTest, TurnedCameraKeepsItsRightAxisOnTheRight) {
    struct Case {
        Vec3 euler;
    };
    for (Case c : {Case{{0, 90, 0}}, Case{{0, -135, 0}}, Case{{30, 45, 0}}, Case{{-20, 200, 10}}}) {
        camera->transform().SetPosition({3, 4, 5});
        camera->transform().SetEulerAngles(c.euler);
        const Transform& t = camera->transform();
        Vec3 ahead = t.Position() + t.Forward() * 10.f;
        Vec3 a = camera->WorldToScreenPoint(ahead);
        EXPECT_NEAR(a.x, 400.f, 1e-2f);
        EXPECT_NEAR(a.y, 300.f, 1e-2f);
        EXPECT_GT(camera->WorldToScreenPoint(ahead + t.Right()).x, 401.f);
        EXPECT_GT(camera->WorldToScreenPoint(ahead + t.Up()).y, 301.f);
    }
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
    camera->SetFieldOfView(90.f);
    // At 90 degrees the top edge of the view is as far up as the point is ahead.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 10}).y, 600.f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({10 * 800.f / 600.f, 0, 10}).x, 800.f, 1e-2f);
}

TEST_F(CameraTest, BelowItsMinimumAspectTheViewWidensToKeepItsSides) {
    // The screen is 800 x 600 (4:3). At 90 degrees a 16:9 view sees 16/9 as far to the side as ahead.
    camera->SetFieldOfView(90.f);
    camera->SetMinimumAspect(16.f / 9.f);
    EXPECT_NEAR(camera->WorldToScreenPoint({10 * 16.f / 9.f, 0, 10}).x, 800.f, 1e-2f);
    EXPECT_NEAR(camera->VerticalFieldOfView(4.f / 3.f), 2.f * std::atan(4.f / 3.f) * 57.29578f, 1e-3f);
    // At the minimum aspect and wider, the field of view is the one set.
    for (float aspect : {16.f / 9.f, 21.f / 9.f}) EXPECT_EQ(camera->VerticalFieldOfView(aspect), 90.f);
    // Points turn back into rays through the widened view too.
    Vec3 s = camera->WorldToScreenPoint({3, 4, 12});
    EXPECT_NEAR(Vec3::Distance(camera->ScreenToWorldPoint(s), {3, 4, 12}), 0.f, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsTurnBackIntoRaysAndPoints) {
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetEulerAngles({15, 40, 0});
    for (Vec3 p : {Vec3{5, 2, 20}, Vec3{-4, 8, 12}, Vec3{0, -3, 30}}) {
        Vec3 s = camera->WorldToScreenPoint(p);
        Vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vec3::Distance(back, p), 0.f, 1e-3f);
        Camera::Ray ray = camera->ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(ray.direction.Length(), 1.f, 1e-5f);
        Vec3 toP = p - ray.origin;
        float along = Vec3::Dot(toP, ray.direction);
        EXPECT_NEAR(Vec3::Distance(ray.GetPoint(along), p), 0.f, 1e-3f);
    }
    // The middle of the screen looks straight ahead.
    Camera::Ray mid = camera->ScreenPointToRay({400, 300});
    EXPECT_NEAR(Vec3::Dot(mid.direction, camera->transform().Forward()), 1.f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
    Camera& second = world.CreateObject("second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &second);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), camera);  // creation order, not the order of enabling
    camera->gameObject().SetActive(false);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(CameraMainTest, NoCameraNoMain) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
