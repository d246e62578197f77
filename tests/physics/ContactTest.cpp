// Trigger contacts over frames: enter, stay and exit as volumes move, leave, change and are changed by
// handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

class ContactTest : public ::testing::Test, public PhysicsFixture {};

// --- Sequences as a volume moves ---------------------------------------------------------------------------

struct Volume {
    bool box;
    float size;  // radius of a ball, side of a cube
    Vec3 euler;
};

struct SequenceCase {
    const char* name;
    Volume a;  // stays at the origin
    Volume b;  // placed at each point of the path in turn, one physics step each
    std::vector<Vec3> path;
    std::vector<const char*> heard;  // what each side hears at each step: "", "enter", "stay" or "exit"
};

TEST(ContactSequence, EnterStayExitAsAVolumeMoves) {
    const Volume ball1{false, 1.f, {}};
    const Volume ballHalf{false, 0.5f, {}};
    const Volume ballTenth{false, 0.1f, {}};
    const Volume cube{true, 1.f, {}};
    const Volume cubeTurnedY{true, 1.f, {0, 45, 0}};
    const Volume cubeTurnedZ{true, 1.f, {0, 0, 45}};
    const SequenceCase cases[] = {
        {"a ball passes through a ball",
         ball1,
         ballHalf,
         {{5, 0, 0}, {1.4f, 0, 0}, {0.5f, 0, 0}, {-1.4f, 0, 0}, {-5, 0, 0}},
         {"", "enter", "stay", "stay", "exit"}},
        {"touching surfaces count",
         ball1,
         ballHalf,
         {{1.5f, 0, 0}, {1.5f, 0, 0}, {1.6f, 0, 0}},
         {"enter", "stay", "exit"}},
        {"a step that jumps over the volume sees nothing",
         ball1,
         ballHalf,
         {{-5, 0, 0}, {5, 0, 0}, {-5, 0, 0}},
         {"", "", ""}},
        {"leaving and coming back enters again",
         ball1,
         ballHalf,
         {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 0.2f, 0}},
         {"enter", "exit", "enter", "stay"}},
        {"a ball along a turned box, face and corner",
         cubeTurnedY,
         ballTenth,
         {{0.6f, 0, 0.6f}, {0.4f, 0, 0.4f}, {0.75f, 0, 0}, {0.9f, 0, 0}},
         {"", "enter", "stay", "exit"}},
        {"a turned box past a box's corner",
         cube,
         cubeTurnedZ,
         {{1.3f, 0, 0}, {1.2f, 0, 0}, {0.75f, 0.75f, 0}, {1.5f, 1.5f, 0}},
         {"", "enter", "stay", "exit"}},
        {"a box into a ball",
         ball1,
         cube,
         {{0, 1.6f, 0}, {0, 1.4f, 0}, {0, 0, 0}, {0, -1.6f, 0}},
         {"", "enter", "stay", "exit"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.path.size(), c.heard.size());
        PhysicsFixture f;
        auto make = [&](const char* name, const Volume& v, Vec3 at) -> GameObject& {
            return v.box ? f.Box(name, at, {v.size, v.size, v.size}, v.euler) : f.Sphere(name, at, v.size);
        };
        make("a", c.a, {0, 0, 0});
        GameObject& b = make("b", c.b, c.path[0]);
        for (size_t i = 0; i < c.path.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            b.transform().SetPosition(c.path[i]);
            f.Step();
            std::string what = c.heard[i];
            Journal expected = what.empty() ? Journal{} : Journal{"a " + what + " b", "b " + what + " a"};
            EXPECT_EQ(f.Take(), expected);
        }
    }
}

TEST_F(ContactTest, OneTriggerIsEnoughAndTwoSolidsReportNothing) {
    GameObject& a = Sphere("a", {0, 0, 0});
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    a.GetComponent<Collider>()->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
    b.GetComponent<Collider>()->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, TwoVolumesOnOneObjectNeverPairButAChildObjectDoes) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<BoxCollider>(Vec3{2, 2, 2});
    Step();
    EXPECT_TRUE(Take().empty());
    GameObject& child = a.AddChild("child");
    child.AddComponent<SphereCollider>(0.2f);
    Step();
    // Both of a's volumes meet the child's; the child has no listener.
    EXPECT_EQ(Take(), (Journal{"a enter child", "a enter child"}));
}

TEST_F(ContactTest, StaysEveryStepAndNothingWhileTimeStands) {
    Sphere("a", {0, 0, 0});
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    world.time().timeScale = 0.f;
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    world.time().timeScale = 1.f;
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay b", "b stay a"}));
    // Paused: no stays, and moving apart is not noticed until time runs again.
    world.time().timeScale = 0.f;
    b.transform().SetPosition({5, 0, 0});
    world.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    world.time().timeScale = 0.5f;
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
}

TEST_F(ContactTest, RadiusAndSizeChangesTakeEffectAtTheNextStep) {
    GameObject& a = Sphere("a", {0, 0, 0});
    GameObject& b = Box("b", {3, 0, 0}, {1, 1, 1});
    Step();
    a.GetComponent<SphereCollider>()->SetRadius(2.6f);
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
    b.GetComponent<BoxCollider>()->SetSize({0.5f, 1, 1});  // now ends at x = 2.75
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
}

TEST_F(ContactTest, BadSizesAreRefusedWithAWarning) {
    GameObject& a = Sphere("a", {0, 0, 0}, 1.f);
    GameObject& b = Box("b", {0, 0, 0}, {1, 2, 3});
    LogCapture log;
    a.GetComponent<SphereCollider>()->SetRadius(-2.f);
    a.GetComponent<SphereCollider>()->SetRadius(std::numeric_limits<float>::quiet_NaN());
    b.GetComponent<BoxCollider>()->SetSize({1, -1, 1});
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"a\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"b\""));
    EXPECT_FLOAT_EQ(a.GetComponent<SphereCollider>()->Radius(), 1.f);
    EXPECT_EQ(b.GetComponent<BoxCollider>()->Size(), (Vec3{1, 2, 3}));
}

TEST_F(ContactTest, WorldVolumesFollowScaleRotationAndCentre) {
    // A ball's radius grows with the largest axis of the lossy scale, parents included.
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale({1, 2, 1});
    GameObject& a = parent.AddChild("a");
    a.transform().SetLocalScale({1.5f, 1, 1});
    a.AddComponent<SphereCollider>(0.5f);
    a.AddComponent<Listener>(journal, "a");
    EXPECT_FLOAT_EQ(a.GetComponent<SphereCollider>()->WorldRadius(), 1.f);  // 0.5 × max(1.5, 2, 1)
    Sphere("b", {0, 0, 1.95f}, 1.f);
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));

    // A box's centre is in its object's space: turned and scaled with it.
    GameObject& c = Box("c", {10, 0, 0}, {1, 1, 1}, {0, 90, 0});
    c.GetComponent<Collider>()->SetCenter({0, 0, 2});  // forward of c, which faces +x
    c.transform().SetLocalScale({1, 1, 2});            // and twice as far
    Sphere("d", {14, 0, 0}, 0.1f);
    Step();
    Journal j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "c enter d"), j.end());
    EXPECT_NEAR(c.GetComponent<Collider>()->WorldBounds().center.x, 14.f, 1e-4f);
}

TEST_F(ContactTest, LayerCollisionMatrix) {
    const int red = Layers::NameToLayer("PhysicsTestRed");
    const int blue = Layers::NameToLayer("PhysicsTestBlue");
    GameObject& a = Sphere("a", {0, 0, 0});
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    GameObject& c = Sphere("c", {-0.6f, 0, 0});  // clear of b
    a.SetLayer(red);
    b.SetLayer(blue);
    c.SetLayer(red);
    physics().SetLayerCollision(red, blue, false);
    EXPECT_FALSE(physics().LayersCollide(blue, red));
    EXPECT_TRUE(physics().LayersCollide(red, red));
    Step();
    // Red meets red, and the default layer of nobody matters; red and blue do not meet.
    EXPECT_EQ(Take(), (Journal{"a enter c", "c enter a"}));

    physics().SetLayerCollision(blue, red, true);
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay c", "c stay a", "a enter b", "b enter a"}));
    // Switching a pair of layers off ends the contacts between them at the next step.
    physics().SetLayerCollision(red, red, false);
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit c", "c exit a", "a stay b", "b stay a"}));
    // Moving an object to another layer counts too.
    b.SetLayer(red);
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));

    LogCapture log;
    physics().SetLayerCollision(3, 40, false);
    physics().SetLayerCollision(-1, 3, false);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "40"));
    EXPECT_TRUE(physics().LayersCollide(3, 3));
}

TEST_F(ContactTest, EveryComponentOfBothObjectsHearsIt) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Listener>(journal, "a2");
    a.AddComponent<Listener>(journal, "a3").SetEnabled(false);  // a disabled behaviour still hears contacts
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    Listener& b2 = b.AddComponent<Listener>(journal, "b2");
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "a2 enter b", "a3 enter b", "b enter a", "b2 enter a"}));
    world.Destroy(&b2);  // gone at the end of this frame, after the stays
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay b", "a2 stay b", "a3 stay b", "b stay a", "b2 stay a"}));
    b.transform().SetPosition({4, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "a2 exit b", "a3 exit b", "b exit a"}));
}

TEST_F(ContactTest, ReportsGoExitsThenStaysThenEntersInRegistrationOrder) {
    Sphere("a", {0, 0, 0});
    Sphere("b", {0.8f, 0, 0});
    GameObject& c = Sphere("c", {-0.8f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a", "a enter c", "c enter a"}));
    Sphere("d", {0.3f, 0.8f, 0});  // meets a and b
    c.transform().SetPosition({-5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit c", "c exit a", "a stay b", "b stay a", "a enter d", "d enter a",
                               "b enter d", "d enter b"}));
}

// --- Leaving: disabled, deactivated, destroyed -------------------------------------------------------------

struct LeaveCase {
    const char* name;
    std::function<void(World&, GameObject& b)> leave;
    std::function<void(World&, GameObject& b)> comeBack;  // empty when b cannot come back
    bool exitAtOnce;  // else at the end of the frame in which it was asked for
};

TEST(ContactLeaving, BothSidesHearOneExitWhenEitherLeaves) {
    const LeaveCase cases[] = {
        {"collider disabled", [](World&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
         [](World&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }, true},
        {"object deactivated", [](World&, GameObject& b) { b.SetActive(false); },
         [](World&, GameObject& b) { b.SetActive(true); }, true},
        {"parent deactivated",
         [](World&, GameObject& b) { b.transform().Parent()->gameObject().SetActive(false); },
         [](World&, GameObject& b) { b.transform().Parent()->gameObject().SetActive(true); }, true},
        {"object destroyed", [](World& w, GameObject& b) { w.Destroy(&b); }, nullptr, false},
        {"parent destroyed",
         [](World& w, GameObject& b) { w.Destroy(&b.transform().Parent()->gameObject()); }, nullptr, false},
        {"collider destroyed", [](World& w, GameObject& b) { w.Destroy(b.GetComponent<Collider>()); },
         nullptr, false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        f.Sphere("a", {0, 0, 0});
        GameObject& parent = f.world.CreateObject("parent");
        GameObject& b = parent.AddChild("b");
        b.AddComponent<SphereCollider>(0.5f);
        b.AddComponent<Listener>(f.journal, "b");
        f.Step();
        f.Step();
        EXPECT_EQ(f.Take(), (Journal{"a enter b", "b enter a", "a stay b", "b stay a"}));

        c.leave(f.world, b);
        Journal both{"a exit b", "b exit a"};
        if (c.exitAtOnce) {
            EXPECT_EQ(f.Take(), both);
        } else {
            EXPECT_TRUE(f.Take().empty());
            f.Step();  // the stays of this frame come before the destruction at its end
            EXPECT_EQ(f.Take(), (Journal{"a stay b", "b stay a", "a exit b", "b exit a"}));
        }
        f.Step();
        f.Step();
        EXPECT_TRUE(f.Take().empty());
        EXPECT_EQ(f.physics().OverlappingPairCount(), 0);
        if (c.comeBack) {
            c.comeBack(f.world, b);
            EXPECT_TRUE(f.Take().empty());  // back at the next step
            f.Step();
            EXPECT_EQ(f.Take(), (Journal{"a enter b", "b enter a"}));
        }
    }
}

TEST_F(ContactTest, LeavingWhileTimeStandsStillSendsTheExit) {
    Sphere("a", {0, 0, 0});
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    Step();
    Take();
    world.time().timeScale = 0.f;
    b.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
}

TEST_F(ContactTest, DestroyingTheWorldSendsTheLastExits) {
    {
        auto w = std::make_unique<World>();
        for (const char* name : {"a", "b"}) {
            GameObject& g = w->CreateObject(name);
            g.AddComponent<SphereCollider>(1.f);
            g.AddComponent<Listener>(journal, name);
        }
        w->Step(1.f / 30.f);
        EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
    }
    // Roots go in reverse order of creation: b leaves first, and both hear it once.
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
}

// --- Handlers that change the scene while contacts are reported --------------------------------------------

// Runs a function from a trigger hook the first time the hook is heard.
class Reaction : public Component {
public:
    using Fn = std::function<void(Collider& other)>;
    Reaction(const char* hook, Fn fn) : hook_(hook), fn_(std::move(fn)) {}
    void OnTriggerEnter(Collider& other) override { Run("enter", other); }
    void OnTriggerStay(Collider& other) override { Run("stay", other); }
    void OnTriggerExit(Collider& other) override { Run("exit", other); }

private:
    void Run(const std::string& hook, Collider& other) {
        if (hook != hook_ || done_) return;
        done_ = true;
        fn_(other);
    }
    std::string hook_;
    Fn fn_;
    bool done_ = false;
};

TEST_F(ContactTest, DisablingTheOtherDuringItsEnter) {
    // a is registered first and hears the enter first: b leaves before it has heard the enter, so b hears
    // neither the enter nor an exit, and a hears its exit at once.
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("enter", [](Collider& other) { other.SetEnabled(false); });
    Sphere("b", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "a exit b"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, DisablingTheOtherAfterItHeardTheEnter) {
    // Here b is registered first: it has heard the enter when a's handler disables it, so both hear the exit.
    Sphere("b", {0.5f, 0, 0});
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("enter", [](Collider& other) { other.SetEnabled(false); });
    Step();
    EXPECT_EQ(Take(), (Journal{"b enter a", "a enter b", "b exit a", "a exit b"}));
}

TEST_F(ContactTest, DisablingItselfDuringTheEnterReachesOnlyTheComponentsThatHeardIt) {
    // The listener after the reaction never heard the enter, so it hears no exit either.
    GameObject& a = world.CreateObject("a");
    a.AddComponent<SphereCollider>(0.5f);
    a.AddComponent<Listener>(journal, "a1");
    Collider* self = a.GetComponent<Collider>();
    a.AddComponent<Reaction>("enter", [self](Collider&) { self->SetEnabled(false); });
    a.AddComponent<Listener>(journal, "a2");
    Sphere("b", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a1 enter b", "a1 exit b"}));
}

TEST_F(ContactTest, DestroyingTheOtherDuringItsEnterEndsItAtTheEndOfTheFrame) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("enter", [this](Collider& other) { world.Destroy(&other.gameObject()); });
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    Ref<GameObject> ref = &b;
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a", "a exit b", "b exit a"}));
    EXPECT_FALSE(ref);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, AVolumeThatLeavesDuringTheReportsHearsNothingMoreInThem) {
    // a meets b and c; while a hears its stay with b it switches c off. c hears its exits from a and b at
    // once and nothing after; the stays of those pairs are not reported.
    GameObject& a = Sphere("a", {0, 0, 0});
    Sphere("b", {0.4f, 0, 0});
    GameObject& c = Sphere("c", {0, 0.4f, 0});
    Step();
    Take();
    Collider* cCollider = c.GetComponent<Collider>();
    a.AddComponent<Reaction>("stay", [cCollider](Collider&) { cCollider->SetEnabled(false); });
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay b", "a exit c", "c exit a", "b exit c", "c exit b", "b stay a"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay b", "b stay a"}));
}

TEST_F(ContactTest, AVolumeThatLeavesBeforeItsEnterHearsNoneOfIt) {
    // All three meet in the same step; a's first enter switches c off before c's pairs were reported.
    GameObject& a = Sphere("a", {0, 0, 0});
    Sphere("b", {0.4f, 0, 0});
    GameObject& c = Sphere("c", {0, 0.4f, 0});
    Collider* cCollider = c.GetComponent<Collider>();
    a.AddComponent<Reaction>("enter", [cCollider](Collider&) { cCollider->SetEnabled(false); });
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
}

TEST_F(ContactTest, VolumesMovedOrCreatedByHandlersCountFromTheNextStep) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("enter", [this](Collider& other) {
        other.transform().SetPosition({10, 0, 0});
        Sphere("new", {0.2f, 0, 0});
    });
    Sphere("b", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a", "a enter new", "new enter a"}));
}

TEST_F(ContactTest, DisablingTheOtherDuringItsExitStillGivesItItsOwnExit) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("exit", [](Collider& other) { other.SetEnabled(false); });
    GameObject& b = Sphere("b", {0.5f, 0, 0});
    Step();
    Take();
    b.transform().SetPosition({5, 0, 0});
    Step();
    // b's exit comes from its own OnDisable, inside a's handler; b hears it once.
    EXPECT_EQ(Take(), (Journal{"a exit b", "b exit a"}));
    EXPECT_FALSE(b.GetComponent<Collider>()->IsRegistered());
}

TEST_F(ContactTest, ReEnablingDuringTheReportsStartsAFreshContactNextStep) {
    GameObject& a = Sphere("a", {0, 0, 0});
    a.AddComponent<Reaction>("stay", [](Collider& other) {
        other.SetEnabled(false);
        other.SetEnabled(true);
    });
    Sphere("b", {0.5f, 0, 0});
    Step();
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"a stay b", "a exit b", "b exit a"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a enter b", "b enter a"}));
}

}  // namespace
