/*
 * Checks how toggles change state alone and in a group, and which changes they report. Make
 * attaches a listener that writes to the journal, and Take empties it, so an expectation covers
 * just the events since the last Take. State is set directly in most tests; the click test goes
 * through touches and world steps instead.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

class ToggleTest : public UiTestWorld {
public:
    // The group sits on the canvas's own object, and no step has run yet, so its start behaviour
    // waits for a test to call Step.
    ToggleTest() : canvas(MakeCanvas()), group(canvas.gameObject().AddComponent<ToggleGroup>()) {}
    // A toggle that reports into the journal as "<name>:on" / "<name>:off".
    Toggle& Make(const std::string& name, bool on, ToggleGroup* g) {
        // The initial state is passed in before the listener exists, so a toggle created on leaves
        // no ":on" entry in the journal.
        Toggle& t = Ui::CreateToggle(canvas, name, name, on);
        t.onValueChanged.AddListener(
            [this, name](bool v) { journal.push_back(name + (v ? ":on" : ":off")); });
        if (g) t.SetGroup(g);
        return t;
    }
    Journal Take() { return std::exchange(journal, {}); }

    Canvas& canvas;
    ToggleGroup& group;
    Journal journal;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirst) {
    Toggle& a = Make("a", true, &group);
    Toggle& b = Make("b", false, &group);
    Toggle& c = Make("c", false, &group);
    b.SetIsOn(true);
    EXPECT_EQ(Take(), (Journal{"a:off", "b:on"}));
    c.SetIsOn(true);
    EXPECT_EQ(Take(), (Journal{"b:off", "c:on"}));
    EXPECT_EQ(group.ActiveToggle(), &c);
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    // Quietly: the others still turn off, and nobody reports.
    a.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(c.IsOn());
    EXPECT_EQ(group.ActiveToggle(), &a);
}

TEST_F(ToggleTest, AGroupWithoutSwitchOffKeepsItsLastToggleOn) {
    Toggle& a = Make("a", true, &group);
    Make("b", false, &group);
    // Refused, because b is off and a is the last one on: the state stays and no event is sent.
    a.SetIsOn(false);
    EXPECT_TRUE(a.IsOn());
    EXPECT_TRUE(Take().empty());

    group.SetAllowSwitchOff(true);
    a.SetIsOn(false);
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(Take(), (Journal{"a:off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, OnlyARealChangeReportsAndTheCheckFollowsTheState) {
    Toggle& solo = Make("solo", false, nullptr);
    Graphic* check = solo.CheckGraphic();
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->Enabled());
    solo.SetIsOn(true);
    solo.SetIsOn(true);
    EXPECT_TRUE(check->Enabled());
    solo.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->Enabled());
    // Already off after the quiet change, so this reports nothing and the journal keeps its single
    // entry.
    solo.SetIsOn(false);
    EXPECT_EQ(Take(), (Journal{"solo:on"}));
}

TEST_F(ToggleTest, ClicksFlipItWithinTheGroupRules) {
    Toggle& a = Make("a", false, &group);
    Toggle& b = Make("b", false, &group);
    // a covers y 0 to 50 and b covers y 100 to 150, so the touches at y 25 and y 125 land on one
    // toggle each.
    a.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {0, 0}, {300, 50});
    b.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {0, 100}, {300, 50});
    Step();  // the group turns its first toggle on at start
    EXPECT_TRUE(a.IsOn());
    EXPECT_EQ(Take(), (Journal{"a:on"}));

    Down(1, {200, 125});  // on b's label
    Up(1, {200, 125});
    EXPECT_EQ(Take(), (Journal{"a:off", "b:on"}));
    Down(1, {20, 125});  // b again: it stays on
    Up(1, {20, 125});
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(b.IsOn());

    // a is off at this point, so a click that got through would turn it on and show up in the
    // check.
    a.SetInteractable(false);
    Down(1, {20, 25});
    Up(1, {20, 25});
    EXPECT_FALSE(a.IsOn());
}

}  // namespace
}  // namespace uitest
