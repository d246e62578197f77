/*
 * Checks the order in which the engine calls component hooks, and when creation, destruction,
 * activation and scene changes take effect. Recorder components append each hook to a journal
 * owned by the fixture; a test acts on the world, steps it by a thirtieth of a second, then takes
 * the journal and compares it with the exact sequence expected. Taking empties the journal, so
 * each comparison covers only what happened since the previous take. Tests that don't depend on
 * hook order look at references, lookups and object counts instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Writes every hook it hears into a shared journal as "<name>.<hook>".
class Recorder : public Component {
public:
    // The name is set during construction, before AddComponent triggers Awake, so even the first
    // entry carries it.
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const std::string& hook) { journal_.push_back(name_ + "." + hook); }

    // A reference, so all recorders of a test write to one list and their relative order is kept;
    // the list has to outlive them.
    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
public:
    Recorder& Add(GameObject& g, const std::string& name) { return g.AddComponent<Recorder>(journal, name); }
    void Step() { world.Step(1.f / 30.f); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;
};

using Journal = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, while Start waits for the first step. An object
// marked for destruction still gets its Update and LateUpdate in that step before OnDisable and
// OnDestroy.
TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
    GameObject& g = world.CreateObject("a");
    Add(g, "a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Destroy(&g);
    EXPECT_TRUE(g.IsAlive());  // usable until the end of the frame
    Step();
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
    struct Spawner : Component {
        explicit Spawner(LifecycleTest& t) : test(t) {}
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject& child = world().CreateObject("late");
            test.Add(child, "late");
            // The spawner is still inside its own Update here, so its removal has to wait until
            // the frame ends. It has no recorder, which is why the journal shows only the child's
            // hooks.
            world().Destroy(&gameObject());
        }
        LifecycleTest& test;
        bool spawned = false;
    };
    GameObject& g = world.CreateObject("spawner");
    g.AddComponent<Spawner>(*this);
    Step();
    // The new object wakes at once but starts only next frame; the spawner goes at the end of this one.
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
    EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenAndDisabledComponentsWaitToStart) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = parent.AddChild("c");
    Add(parent, "p");
    Recorder& c = Add(child, "c");
    c.SetEnabled(false);
    // Drops the setup entries, including the OnDisable that c logged: it was enabled when added
    // and only then switched off.
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"p.Start", "p.Update", "p.LateUpdate"}));
    parent.SetActive(false);
    // A child's own flag is untouched by its parent; only the combined state changes, so
    // reactivating the parent brings the child back.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(), (Journal{"p.OnDisable"}));  // c was disabled: it hears nothing
    Step();
    EXPECT_TRUE(Take().empty());
    c.SetEnabled(true);  // enabled, but its object is still inactive
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));
    Step();
    // Pending Starts run before any Update, so c.Start precedes p.Update. The parent was started
    // earlier and does not start again on being re-enabled.
    EXPECT_EQ(Take(), (Journal{"c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionGoesChildrenFirstAndReferencesEmpty) {
    GameObject& root = world.CreateObject("root");
    GameObject& child = root.AddChild("child");
    GameObject& grandchild = child.AddChild("grandchild");
    Add(root, "root");
    Recorder& rec = Add(grandchild, "gc");
    // The plain C++ references dangle once the objects are gone, so the checks after the step go
    // through Ref, which turns empty.
    Ref<GameObject> refChild = &child;
    Ref<Recorder> refRec = &rec;
    Step();
    Take();
    world.Destroy(&root);
    Step();
    Journal j = Take();
    // The four skipped entries are an Update and a LateUpdate each for root and gc; the middle
    // child has no recorder and logs nothing.
    Journal hooks(j.begin() + 4, j.end());  // after the two updates and late updates
    EXPECT_EQ(hooks, (Journal{"gc.OnDisable", "gc.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRec);
    EXPECT_EQ(refRec.Get(), nullptr);
}

// On a live object AddComponent calls Awake at once, before the caller can set a field. Under a
// template Awake is held back until the builder returns, so seenInAwake is 400 rather than the
// default 0.
TEST_F(LifecycleTest, TemplatesBuildFreshCopiesAndWakeAfterTheBuilder) {
    struct Tuned : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    world.RegisterTemplate(
        "Rocks/Big",
        [](GameObject& root) {
            root.SetTag("Enemy");
            auto& t = root.AddComponent<Tuned>();
            t.value = 400;  // a value the designer set, seen by Awake
            root.AddChild("Mesh");
        },
        {1, 2, 3});
    TemplateRef tmpl = world.LoadTemplate("Rocks/Big");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(world.LoadTemplate("Rocks/Big"), tmpl);  // the template itself, not a copy
    EXPECT_EQ(world.LoadTemplate("Rocks/Missing"), nullptr);

    std::vector<TemplateRef> list{tmpl, tmpl};
    GameObject& a = world.Instantiate(list[0]);
    GameObject& b = world.Instantiate(list[1], {9, 9, 9}, Quat::Euler(0, 90, 0));
    EXPECT_NE(&a, &b);
    // The name is the last part of the template path, and the position registered with the
    // template applies when Instantiate is given none.
    EXPECT_EQ(a.Name(), "Big");
    EXPECT_EQ(a.transform().Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(b.transform().Position(), (Vec3{9, 9, 9}));
    EXPECT_EQ(a.GetComponent<Tuned>()->seenInAwake, 400);
    EXPECT_EQ(b.transform().ChildCount(), 1);
    EXPECT_NE(a.transform().GetChild(0), b.transform().GetChild(0));
    // Only the two instances count; the template carries no findable object of its own.
    EXPECT_EQ(world.FindAllWithTag("Enemy").size(), 2u);
}

TEST_F(LifecycleTest, ScenesReplaceObjectsButPersistentOnesSurvive) {
    world.RegisterScene("One", [](World& w) { w.CreateObject("one-thing"); });
    world.RegisterScene("Two", [](World& w) { w.CreateObject("two-thing"); });
    // Called between frames, this switches at once, so keeper below is created in scene One.
    world.LoadSceneNow("One");
    GameObject& keeper = world.CreateObject("keeper");
    keeper.AddChild("keeper-child");
    world.DontDestroyOnLoad(&keeper);
    world.LoadScene("Two");
    EXPECT_NE(world.Find("one-thing"), nullptr);  // not before the end of the frame
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Two");
    EXPECT_EQ(world.Find("one-thing"), nullptr);
    EXPECT_NE(world.Find("two-thing"), nullptr);
    // Only the root was marked persistent; its child survives with it.
    EXPECT_NE(world.Find("keeper-child"), nullptr);

    // The asynchronous load takes two steps: still pending after the first, done and switched
    // after the second.
    auto load = world.LoadSceneAsync("One");
    EXPECT_FALSE(load->IsDone());
    Step();
    EXPECT_FALSE(load->IsDone());  // a frame to show progress
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveSceneName(), "One");
    EXPECT_NE(world.Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, LookUpsSkipInactiveAndDestroyed) {
    GameObject& a = world.CreateObject("a");
    a.SetTag("Player");
    Add(a, "a");
    GameObject& b = world.CreateObject("b");
    b.SetTag("Player");
    a.SetActive(false);
    // The inactive object was created first, so finding b shows that it is skipped rather than
    // merely outranked.
    EXPECT_EQ(world.FindWithTag("Player"), &b);
    EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
    a.SetActive(true);
    EXPECT_EQ(world.FindComponent<Recorder>(), a.GetComponent<Recorder>());
    world.Destroy(&a);
    Step();
    EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& g = world.CreateObject("g");
    Recorder& r = Add(g, "r");
    Step();
    Take();
    world.Destroy(&r);
    Step();
    EXPECT_EQ(g.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(g.IsAlive());
    Step();
    Journal j = Take();
    // Counted after a second step, so a repeated OnDestroy in a later frame would show as 2.
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject& g = world.CreateObject("g");
    Ref<GameObject> ref = &g;
    world.Destroy(&g, 0.5f);
    // With time scaled to zero, sixty frames add no game time and the half-second delay does not
    // advance.
    world.time().timeScale = 0.f;
    world.StepFrames(60);
    EXPECT_TRUE(ref);
    world.time().timeScale = 1.f;
    // The object must last 14 running frames and be gone by the 16th, which leaves room for
    // rounding in the summed time.
    world.StepFrames(14);
    EXPECT_TRUE(ref);
    world.StepFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST(SceneChange, AskedForDuringAFrameWaitsForItsEnd) {
    struct Switcher : Component {
        bool switched = false;
        void Update() override {
            if (switched) return;
            switched = true;
            // Even the immediate form is put off while a frame is running; otherwise the next line
            // would run on a component whose scene had been torn down.
            world().LoadSceneNow("B");
            stillHere = gameObject().IsAlive();
        }
        bool stillHere = false;
    };
    World world;
    world.RegisterScene("A", [](World& w) { w.CreateObject("a").AddComponent<Switcher>(); });
    world.RegisterScene("B", [](World& w) { w.CreateObject("b"); });
    world.LoadSceneNow("A");
    // Held as a Ref because the switcher goes with scene A, and an empty Ref is how the test sees
    // that.
    Ref<Switcher> s = world.FindComponent<Switcher>();
    world.Step(1.f / 30.f);
    EXPECT_EQ(world.ActiveSceneName(), "B");
    EXPECT_FALSE(s);
    EXPECT_NE(world.Find("b"), nullptr);
}

}  // namespace
