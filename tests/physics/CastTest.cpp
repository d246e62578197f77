// Ray and line casts through the physics world: nearest first, layer masks, trigger volumes, misses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

// GoogleTest builds a new fixture for each test, so a test may move, disable or add volumes
// without touching the scene of another.
class CastTest : public ::testing::Test, public PhysicsFixture {
public:
    CastTest() {
        // Along the z axis: a trigger ball on "near", a solid box on "far", a solid ball on "near" behind
        // both.
        nearLayer = Layers::NameToLayer("CastTestNear");
        farLayer = Layers::NameToLayer("CastTestFar");
        // Its surface crosses the axis at z = 4 and z = 6. It is the only one of the three left as
        // a trigger.
        GameObject& t = Sphere("trigger", {0, 0, 5}, 1.f, false);
        t.SetLayer(nearLayer);
        // The sizes are full lengths, so the box spans z = 9 to 11.
        GameObject& s = Box("solid", {0, 0, 10}, {2, 2, 2}, {}, false);
        s.GetComponent<Collider>()->SetIsTrigger(false);
        s.SetLayer(farLayer);
        // Spans z = 19 to 21. Sharing a layer with the trigger but not with the box lets each
        // filter show: ignoring triggers gives "solid", and adding the near mask gives "back".
        GameObject& back = Sphere("back", {0, 0, 20}, 1.f, false);
        back.GetComponent<Collider>()->SetIsTrigger(false);
        back.SetLayer(nearLayer);
    }
    // Turns a miss into a word, so that hits and misses can be compared in the same way. No object
    // in these tests may be called "nothing".
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().Name() : "nothing";
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits)
            out.push_back(h.collider->gameObject().Name());
        return out;
    }
    int nearLayer = 0;
    int farLayer = 0;
};

TEST_F(CastTest, RaycastFindsTheNearestWithItsPointNormalAndDistance) {
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 2});  // any length of direction
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit), "trigger");
    // The ball's near side is at 5 - 1 = 4. Measured in lengths of the given direction it would be
    // 2, so this shows that distance is in world units.
    EXPECT_FLOAT_EQ(hit->distance, 4.f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.f);
    // The normal points out of the ball, back towards the start of the ray.
    EXPECT_FLOAT_EQ(hit->normal.z, -1.f);
}

struct FilterCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool nearOnly;  // mask of the near layer only, else of both
    QueryTriggers triggers;
    const char* expected;
};

// The reach is inclusive: 9 just gets to the box's face at z = 9, while 3.99 stops before the ball
// at 4. A ray that starts inside a volume passes out of it unseen, and a zero direction or
// negative reach is a plain miss.
TEST_F(CastTest, MasksTriggersReachAndDirection) {
    const FilterCase cases[] = {
        {"everything",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "trigger"},
        {"triggers ignored",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Ignore,
         "solid"},
        {"near layer without triggers",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         true,
         QueryTriggers::Ignore,
         "back"},
        {"near layer with triggers",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         true,
         QueryTriggers::Collide,
         "trigger"},
        {"too short", {0, 0, 0}, {0, 0, 1}, 3.99f, false, QueryTriggers::Collide, "nothing"},
        {"just long enough for the box", {0, 0, 0}, {0, 0, 1}, 9.f, false, QueryTriggers::Ignore, "solid"},
        {"backwards",
         {0, 0, -1},
         {0, 0, -1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "nothing"},
        {"from the far end back",
         {0, 0, 30},
         {0, 0, -1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "back"},
        {"beside them all",
         {3, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "nothing"},
        {"from inside the trigger it is not hit",
         {0, 0, 5},
         {0, 0, 1},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "solid"},
        {"no direction",
         {0, 0, 0},
         {0, 0, 0},
         PhysicsWorld::kInfinity,
         false,
         QueryTriggers::Collide,
         "nothing"},
        {"negative reach", {0, 0, 0}, {0, 0, 1}, -1.f, false, QueryTriggers::Collide, "nothing"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t mask =
            c.nearOnly ? Layers::Bit(nearLayer) : (Layers::Bit(nearLayer) | Layers::Bit(farLayer));
        EXPECT_EQ(NameOf(physics().Raycast(c.origin, c.direction, c.maxDistance, mask, c.triggers)),
                  c.expected);
    }
}

TEST_F(CastTest, RaycastAllIsNearestFirstAndFiltered) {
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(physics().RaycastAll({0, 0, 0}, {0, 0, 1})), (Names_{"trigger", "solid", "back"}));
    EXPECT_EQ(Names(physics().RaycastAll({0, 0, 30}, {0, 0, -1})), (Names_{"back", "solid", "trigger"}));
    // Two filters work together here: the reach of 15 leaves out "back" at 19, and ignoring
    // triggers drops the ball.
    EXPECT_EQ(Names(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 15.f, Layers::kAll, QueryTriggers::Ignore)),
              (Names_{"solid"}));
    EXPECT_EQ(
        Names(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kInfinity, Layers::Bit(nearLayer))),
        (Names_{"trigger", "back"}));
    // Starts with five leftover hits. The first cast runs along x and misses everything, so the
    // list must come back empty and not keep old results.
    std::vector<RaycastHit> kept(5);
    physics().RaycastAll(kept, {0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(kept.empty());
    physics().RaycastAll(kept, {0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(kept.size(), 3u);
    // Distances go to the near faces, 9 for the box and 19 for the ball behind it, not to the
    // centres at 10 and 20.
    EXPECT_FLOAT_EQ(kept[1].distance, 9.f);
    EXPECT_FLOAT_EQ(kept[2].distance, 19.f);
}

TEST_F(CastTest, LinecastCoversTheSegmentOnly) {
    // The segment ends inside the ball, which is enough, as it has already crossed the surface at
    // 4.
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 0}, {0, 0, 4.5f})), "trigger");
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 0}, {0, 0, 3.9f})), "nothing");  // stops short
    // The start at 15 lies between the box and "back", so the ball behind the start is not found.
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 15}, {0, 0, 0})), "solid");      // from the other side
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 0}, {0, 0, 30}, Layers::Bit(farLayer))), "solid");
    EXPECT_EQ(
        NameOf(physics().Linecast({0, 0, 0}, {0, 0, 30}, Layers::Bit(nearLayer), QueryTriggers::Ignore)),
        "back");
    // An empty mask selects no layer and so hits nothing; it does not stand for all layers.
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 0}, {0, 0, 30}, 0u)), "nothing");
    // The point lies right on the ball's surface, yet without a length there is no direction to
    // cast in.
    EXPECT_EQ(NameOf(physics().Linecast({0, 0, 4}, {0, 0, 4})), "nothing");  // no length
    auto hit = physics().Linecast({0, 0, 30}, {0, 0, 0});
    ASSERT_TRUE(hit);
    // Coming from z = 30 the line meets the far side of "back" at 20 + 1 = 21, and the normal
    // points to +z.
    EXPECT_FLOAT_EQ(hit->point.z, 21.f);
    EXPECT_FLOAT_EQ(hit->normal.z, 1.f);
}

TEST_F(CastTest, CastsSeeObjectsWhereTheyAreNowAndOnlyWhileTheyTakePart) {
    // No physics step has run yet: casts place the volumes themselves.
    GameObject& mover = Sphere("mover", {0, 0, 50}, 1.f, false);
    // At z = 2 the ball is in front of everything. A cast that still used its old place at 50
    // would answer "trigger".
    mover.transform().SetPosition({0, 0, 2});
    EXPECT_EQ(NameOf(physics().Raycast({0, 0, 0}, {0, 0, 1})), "mover");
    mover.GetComponent<SphereCollider>()->SetRadius(0.1f);
    // The new radius counts at once: 2 - 0.1 = 1.9.
    EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 1.9f);
    mover.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(NameOf(physics().Raycast({0, 0, 0}, {0, 0, 1})), "trigger");
    // Deactivating the whole object must hide its volume just as disabling the collider did above.
    world.Find("trigger")->SetActive(false);
    EXPECT_EQ(NameOf(physics().Raycast({0, 0, 0}, {0, 0, 1})), "solid");
}

TEST_F(CastTest, TurnedBoxesAreHitOnTheirOwnFaces) {
    // A flat plate on the x axis, turned 30° about z: a ray straight down meets the slope.
    Box("plate", {20, 0, 0}, {4, 0.2f, 4}, {0, 0, 30}, false);
    auto hit = physics().Raycast({20, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(NameOf(hit), "plate");
    const float c = std::cos(30.f * 3.14159265f / 180.f);
    const float s = std::sin(30.f * 3.14159265f / 180.f);
    // The plate's top face points along +y before the turn; 30° about z takes that to (-0.5,
    // 0.866, 0).
    EXPECT_NEAR(hit->normal.x, -s, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c, 1e-4f);
    // The plate is 0.1 thick above its centre, measured across the slope. Straight down that is
    // 0.1 / cos 30°, about 0.115, so the ray travels about 4.885.
    EXPECT_NEAR(hit->distance, 5.f - 0.1f / c, 1e-4f);
    // Past the plate's end (its half length is 2 along the slope) the ray misses it.
    EXPECT_EQ(NameOf(physics().Raycast({20 + 2.f * c + 0.1f, 5, 0}, {0, -1, 0})), "nothing");
}

// The twins fill the same space, so only the order of registration can decide between them.
// Raycast and RaycastAll must settle the tie the same way.
TEST_F(CastTest, EqualDistancesGoToTheEarlierRegistered) {
    // At x = -10 the twins are well clear of the fixture's own volumes, which reach only 1 from
    // the axis.
    Sphere("twin1", {-10, 0, 5}, 1.f, false);
    Sphere("twin2", {-10, 0, 5}, 1.f, false);
    EXPECT_EQ(NameOf(physics().Raycast({-10, 0, 0}, {0, 0, 1})), "twin1");
    EXPECT_EQ(Names(physics().RaycastAll({-10, 0, 0}, {0, 0, 1})),
              (std::vector<std::string>{"twin1", "twin2"}));
}

}  // namespace
