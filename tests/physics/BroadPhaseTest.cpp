// The broad phase and the whole contact pipeline against brute force over every pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "tests/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// Each pair is tried once with i < j, so a result always has the smaller index first, the form
// Found checks for. The comparisons are inclusive: boxes that share just a face or a point count
// as overlapping. With NaN every comparison is false, so a box with NaN bounds pairs with nothing.
PairSet BruteForce(const std::vector<BroadPhase::Box>& boxes) {
    PairSet out;
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        for (uint32_t j = i + 1; j < boxes.size(); ++j) {
            const auto& a = boxes[i];
            const auto& b = boxes[j];
            if (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
                a.min.z <= b.max.z && b.min.z <= a.max.z) {
                out.insert({i, j});
            }
        }
    }
    return out;
}

// Checks the form of the answer while turning it into a set. This has to happen here, because a
// set silently drops repeats and the later comparison with BruteForce could not show them.
PairSet Found(BroadPhase& broad, const std::vector<BroadPhase::Box>& boxes) {
    std::vector<BroadPhase::Pair> pairs;
    broad.FindPairs(boxes, pairs);
    PairSet out;
    for (const auto& p : pairs) {
        EXPECT_LT(p.a, p.b);
        EXPECT_TRUE(out.insert({p.a, p.b}).second) << "pair " << p.a << "," << p.b << " reported twice";
    }
    return out;
}

// Takes half extents, so {1, 1, 1} gives a box two units wide. Zero extents give min equal to max,
// which is still a valid box.
BroadPhase::Box Around(Vec3 c, Vec3 half) {
    return {c - half, c + half};
}

TEST(BroadPhaseTest, FindsExactlyTheOverlappingBoxesInAllKindsOfScenes) {
    // The constant seed makes a failing scene come back on the next run. Adding or removing a draw
    // changes all the boxes after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    struct Scene {
        const char* name;
        int count;
        float spread;
        float minHalf;
        float maxHalf;
        int big;  // boxes much larger than the others
        float bigHalf;
        int minLevels;  // levels of sizes the scene needs
    };
    const Scene scenes[] = {
        {"spread out, similar sizes", 400, 40.f, 0.5f, 1.5f, 0, 0.f, 1},
        {"crowded", 300, 5.f, 0.2f, 1.f, 0, 0.f, 1},
        {"mixed sizes with a few huge", 600, 40.f, 0.05f, 4.f, 5, 16.f, 2},
        {"a tenth much larger", 500, 40.f, 0.3f, 0.6f, 45, 4.f, 2},
        {"points only", 200, 10.f, 0.f, 0.f, 0, 0.f, 1},
        {"far from the origin", 300, 30.f, 0.5f, 1.f, 0, 0.f, 1},
        {"clusters far apart", 300, 30.f, 0.5f, 1.f, 0, 0.f, 1},
        {"flat: all on one plane", 300, 40.f, 0.5f, 1.5f, 0, 0.f, 1},
    };
    BroadPhase broad;  // one for all, so that reused buffers are exercised
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        std::vector<BroadPhase::Box> boxes;
        const std::string name = s.name;
        // At 90000 neighbouring floats are about 0.008 apart, so the bounds are visibly rounded.
        // Both sides read the same rounded boxes and must still agree exactly.
        const Vec3 offset = name == "far from the origin" ? Vec3{-60000.f, 25000.f, 90000.f} : Vec3{};
        for (int i = 0; i < s.count; ++i) {
            Vec3 c{unit(rng) * s.spread, unit(rng) * s.spread, unit(rng) * s.spread};
            if (name == "flat: all on one plane") c.y = 0.f;
            // The centres start at x = 0, 20000 or 40000 and reach 30 further, leaving nearly the
            // whole range between them empty.
            if (name == "clusters far apart")
                c.x += static_cast<float>(i % 3) * 20000.f;  // too sparse to store densely
            // Called once per axis, so boxes are rarely cubes. Where minHalf and maxHalf are both
            // 0 it returns 0 and the boxes become points.
            auto h = [&] { return s.minHalf + (s.maxHalf - s.minHalf) * unit(rng); };
            boxes.push_back(Around(c + offset, {h(), h(), h()}));
        }
        for (int i = 0; i < s.big; ++i) {
            Vec3 c{unit(rng) * s.spread, unit(rng) * s.spread, unit(rng) * s.spread};
            // The offset is not added here, which works because the far scene has no big boxes. A
            // scene with both would need it.
            boxes.push_back(Around(c, {s.bigHalf, s.bigHalf * 0.7f, s.bigHalf * (0.5f + unit(rng))}));
        }
        // This guarantees a pair in each scene, which the check for a non-empty answer relies on.
        // Among the 200 random points it gives the pair 7 and 200.
        boxes.push_back(boxes[7]);  // an exact copy
        // A box that is not finite meets nothing.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        boxes.push_back({{nan, 0, 0}, {nan, 1, 1}});
        // Must stay the last box added, since its index is taken from the size of the list. Unlike
        // the NaN box it passes ordinary comparisons, so BruteForce can pair it and those pairs
        // are erased below.
        boxes.push_back({{0, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 1}});
        PairSet expected = BruteForce(boxes);
        // The infinite box is left out of the brute force's answer: it is not finite.
        const uint32_t infinite = static_cast<uint32_t>(boxes.size() - 1);
        std::erase_if(expected, [&](const auto& p) { return p.first == infinite || p.second == infinite; });
        EXPECT_EQ(Found(broad, boxes), expected);
        EXPECT_FALSE(expected.empty());
        // Asked after Found, because the broad phase object is shared and must have worked on this
        // scene first.
        EXPECT_GE(broad.Levels(), s.minLevels);
    }
}

TEST(BroadPhaseTest, FewerThanTwoBoxesHaveNoPairs) {
    BroadPhase broad;
    // Starts with a stale pair, so that an empty result proves FindPairs clears what the caller
    // passes in.
    std::vector<BroadPhase::Pair> pairs{{0, 1}};
    broad.FindPairs({}, pairs);
    EXPECT_TRUE(pairs.empty());
    broad.FindPairs({Around({0, 0, 0}, {1, 1, 1})}, pairs);
    EXPECT_TRUE(pairs.empty());
}

// --- The whole pipeline: several hundred volumes walking about, checked each step --------------------------

// Keeps, for its object's one collider, the set of colliders it is in contact with according to the hooks,
// and fails on any hook out of turn.
class ContactBook : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        EXPECT_TRUE(touching.insert(&other).second) << "double enter";
        ++enters;
    }
    void OnTriggerStay(Collider& other) override {
        EXPECT_TRUE(touching.count(&other)) << "stay without enter";
        ++stays;
    }
    // Exits are not counted. A missing one leaves an entry in the set, which the test finds when
    // it compares the set with the expected pairs.
    void OnTriggerExit(Collider& other) override {
        EXPECT_EQ(touching.erase(&other), 1u) << "exit without enter";
    }
    // Holds only the other side, because a hook does not say which of the object's own colliders
    // was met. With a second collider on the object, two correct enters could look like a double
    // one.
    std::set<Collider*> touching;
    size_t enters = 0;
    size_t stays = 0;
};

// Each step is judged three ways: by brute force over the shapes, by the pairs the physics world
// lists, and by what the hooks told each object.
TEST(ContactCrossCheck, MovingVolumesMatchBruteForceEveryStep) {
    PhysicsFixture f;
    PhysicsWorld& physics = f.physics();
    const int layerA = Layers::NameToLayer("CrossCheckA");
    const int layerB = Layers::NameToLayer("CrossCheckB");
    physics.SetLayerCollision(layerA, layerB, false);

    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    constexpr int kVolumes = 360;
    constexpr float kSpread = 14.f;
    struct Mover {
        GameObject* object;
        Collider* collider;
        ContactBook* book;
        Vec3 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < kVolumes; ++i) {
        GameObject& g = f.world.CreateObject("v" + std::to_string(i));
        g.transform().SetPosition({unit(rng) * kSpread, unit(rng) * kSpread, unit(rng) * kSpread});
        g.transform().SetEulerAngles({unit(rng) * 360.f, unit(rng) * 360.f, unit(rng) * 360.f});
        g.transform().SetLocalScale({0.5f + unit(rng), 0.5f + unit(rng), 0.5f + unit(rng)});
        Collider* c;
        if (i % 3 == 0) {
            c = &g.AddComponent<BoxCollider>(
                Vec3{0.5f + 2.f * unit(rng), 0.5f + unit(rng), 0.2f + unit(rng)});
        } else {
            c = &g.AddComponent<SphereCollider>(0.3f + unit(rng));
        }
        // The cast is unchecked and relies on 5 not being a multiple of 3, as those indices are
        // boxes.
        if (i == 5) static_cast<SphereCollider*>(c)->SetRadius(8.f);  // one that covers many cells
        c->SetIsTrigger(unit(rng) < 0.7f);
        // Shapes repeat every 3 and layers every 4, so both shapes occur on each of the three
        // layers.
        g.SetLayer(i % 4 == 0 ? layerA : (i % 4 == 1 ? layerB : 0));
        ContactBook& book = g.AddComponent<ContactBook>();
        movers.push_back({&g, c, &book, {unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f}});
    }

    size_t fewestPairs = std::numeric_limits<size_t>::max();
    std::set<std::pair<Collider*, Collider*>> before;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (Mover& m : movers) {
            // Velocity is in units per step, not per second. A volume may end a step just outside:
            // from 13.8 at 0.4 it goes to 14.2, turns round, and is back at 13.8 a step later.
            Vec3 p = m.object->transform().Position() + m.velocity;
            for (int k = 0; k < 3; ++k) {
                if (p[k] < 0.f || p[k] > kSpread) m.velocity[k] = -m.velocity[k];
            }
            m.object->transform().SetPosition(p);
            m.object->transform().Rotate({3.f, 5.f, 0.f});
            // Now and then a volume switches off or on, or swaps trigger and solid.
            float r = unit(rng);
            // One draw serves both changes, and the ranges do not meet, so a volume never gets
            // both in one step. Nor can it go off and on again between two steps, which would turn
            // an expected stay into an enter.
            if (r < 0.02f) m.collider->SetEnabled(!m.collider->Enabled());
            if (r > 0.99f) m.collider->SetIsTrigger(!m.collider->IsTrigger());
        }
        // Only the counts start over. The touching sets carry on, as enters and exits are checked
        // against earlier steps.
        for (Mover& m : movers)
            m.book->enters = m.book->stays = 0;
        // The stay count below needs exactly one physics step per call; a second would report the
        // kept pairs again.
        f.world.Step(1.f / 30.f);

        std::set<std::pair<Collider*, Collider*>> expected;
        for (size_t i = 0; i < movers.size(); ++i) {
            for (size_t j = i + 1; j < movers.size(); ++j) {
                Collider* a = movers[i].collider;
                Collider* b = movers[j].collider;
                if (!a->IsRegistered() || !b->IsRegistered()) continue;
                if (!a->IsTrigger() && !b->IsTrigger()) continue;
                if (!physics.LayersCollide(a->gameObject().Layer(), b->gameObject().Layer())) continue;
                // The shapes are read after the step. They are still the ones it saw, because
                // ContactBook's hooks move nothing.
                if (a->WorldShape().Overlaps(b->WorldShape())) expected.insert({a, b});
            }
        }
        // Both sets put the lower address first, so it does not matter which collider of a pair
        // the physics world names first.
        std::set<std::pair<Collider*, Collider*>> reported;
        for (auto [a, b] : physics.OverlappingPairs())
            reported.insert(a < b ? std::pair{a, b} : std::pair{b, a});
        std::set<std::pair<Collider*, Collider*>> expectedOrdered;
        for (auto [a, b] : expected)
            expectedOrdered.insert(a < b ? std::pair{a, b} : std::pair{b, a});
        ASSERT_EQ(reported, expectedOrdered);
        // What each object heard adds up to the same.
        for (const Mover& m : movers) {
            for (Collider* other : m.book->touching) {
                EXPECT_TRUE(expectedOrdered.count(m.collider < other ? std::pair{m.collider, other}
                                                                     : std::pair{other, m.collider}));
            }
        }
        size_t heard = 0, enters = 0, stays = 0;
        for (const Mover& m : movers) {
            heard += m.book->touching.size();
            enters += m.book->enters;
            stays += m.book->stays;
        }
        // Both sides hear each pair, so 150 pairs make 300 entries. The loop above showed that no
        // entry is wrong, so an equal total means that none is missing.
        EXPECT_EQ(heard, 2 * expected.size());
        // A pair that went on overlapping stayed; only new ones entered.
        size_t kept = 0;
        for (const auto& p : expectedOrdered)
            kept += before.count(p);
        // With 150 pairs now, 140 of them also there a step ago, this asks for 280 stays and 20
        // enters. In the first step nothing was there before, so all are enters.
        EXPECT_EQ(stays, 2 * kept);
        EXPECT_EQ(enters, 2 * (expected.size() - kept));
        before = expectedOrdered;
        // Keeps the smallest count, so the bound after the loop holds for each step and not just
        // on average.
        fewestPairs = std::min(fewestPairs, expected.size());
    }
    // Busy enough to mean something, and to take the pair cache's sorting beyond its small-list path.
    EXPECT_GT(fewestPairs, 100u);
}

}  // namespace
