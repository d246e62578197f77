/*
 * Drives the event system with simulated fingers and a mouse and checks which control hears what,
 * and in which order. Recorder components on boxes write entries such as "A.Down(3)" into one
 * shared journal, which a test takes and compares after a few frames. The cases cover clicks,
 * drags, several fingers at once, handlers found up the hierarchy, a scroll view taking over a
 * press, and presses that end without a normal release. The last test uses a real Button and reads
 * its state, tint and click count instead.
 */
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

class EventRoutingTest : public UiTestWorld {
public:
    EventRoutingTest() : canvas(MakeCanvas()) {}
    // All recorders made here share the fixture's journal, so one comparison also proves the order
    // of events between different controls.
    template <class R = PointerRecorder>
    R& Control(const std::string& name, Rect r) {
        Image& img = MakeBox(canvas, name, r);
        return img.gameObject().AddComponent<R>(journal, name);
    }
    // Taking empties the journal, so each comparison sees only what was logged since the previous
    // one.
    Journal Take() { return std::exchange(journal, {}); }
    EventSystem& events() { return world.Get<EventSystem>(); }

    Canvas& canvas;
    Journal journal;
};

TEST_F(EventRoutingTest, PressAndReleaseOverAControlClickIt) {
    PointerRecorder& a = Control("A", {100, 100, 100, 100});
    a.logHover = true;
    Down(3, {150, 150});
    EXPECT_EQ(Take(), (Journal{"A.Enter(3)", "A.Down(3)"}));
    EXPECT_EQ(a.lastDown.pressPosition, Vec2(150, 150));
    EXPECT_EQ(a.lastDown.pressedObject, &a.gameObject());
    EXPECT_EQ(a.lastDown.pressCamera, nullptr);
    Up(3, {150, 150});
    // Lifting the finger also ends its hover, so Exit follows the click although the position
    // never left the control.
    EXPECT_EQ(Take(), (Journal{"A.Up(3)", "A.Click(3)", "A.Exit(3)"}));
    // A press that starts off the control sends it nothing.
    Down(3, {400, 400});
    MoveTo(3, {150, 150});
    Up(3, {150, 150});
    EXPECT_EQ(Take(), (Journal{"A.Enter(3)", "A.Exit(3)"}));
}

TEST_F(EventRoutingTest, ADragThatLeavesTheControlKeepsGoingToIt) {
    PointerRecorder& stick = Control("Stick", {100, 100, 100, 100});
    Control("Other", {300, 100, 100, 100});
    Down(1, {150, 150});
    MoveTo(1, {160, 150});
    EXPECT_EQ(stick.lastDrag.delta, Vec2(10, 0));
    MoveTo(1, {350, 150});  // now over the other control
    // The delta counts from the previous position, not from the press: 350 - 160 = 190, where the
    // press at 150 would give 200.
    EXPECT_EQ(stick.lastDrag.delta, Vec2(190, 0));
    EXPECT_EQ(stick.lastDrag.position, Vec2(350, 150));
    EXPECT_EQ(stick.lastDrag.pressPosition, Vec2(150, 150));
    Up(1, {350, 150});
    // Its own drag starts at the first move; released over another control it hears the up but no click.
    EXPECT_EQ(Take(), (Journal{"Stick.Down(1)", "Stick.BeginDrag(1)", "Stick.Drag(1)", "Stick.Drag(1)",
                               "Stick.Up(1)", "Stick.EndDrag(1)"}));
}

TEST_F(EventRoutingTest, TwoFingersWorkTwoControlsAtOnce) {
    PointerRecorder& move = Control("Move", {0, 0, 300, 300});
    PointerRecorder& aim = Control("Aim", {980, 0, 300, 300});
    Frame({Finger(1, {150, 150}, TouchPhase::Began)});
    Frame({Finger(1, {170, 150}, TouchPhase::Moved), Finger(2, {1130, 150}, TouchPhase::Began)});
    // Finger 1 is held still here, and the expected journal has no Move.Drag(1) for this frame.
    Frame({Finger(1, {170, 150}, TouchPhase::Stationary), Finger(2, {1100, 200}, TouchPhase::Moved)});
    // The aim finger sweeps across the movement stick: it stays the aim stick's.
    Frame({Finger(1, {190, 160}, TouchPhase::Moved), Finger(2, {100, 100}, TouchPhase::Moved)});
    EXPECT_EQ(move.lastDrag.pointerId, 1);
    EXPECT_EQ(move.lastDrag.delta, Vec2(20, 10));
    EXPECT_EQ(aim.lastDrag.pointerId, 2);
    EXPECT_EQ(aim.lastDrag.position, Vec2(100, 100));
    // From (1100, 200) to (100, 100) in one frame.
    EXPECT_EQ(aim.lastDrag.delta, Vec2(-1000, -100));
    Frame({Finger(1, {190, 160}, TouchPhase::Ended), Finger(2, {120, 100}, TouchPhase::Moved)});
    Frame({Finger(2, {120, 100}, TouchPhase::Ended)});
    Fingers({});
    Step();
    // Dragging alone does not cancel a click: finger 1 lifts at (190, 160), still inside Move, and
    // clicks. Finger 2 lifts at (120, 100), far from Aim's 980 to 1280, so Aim gets Up and EndDrag
    // only.
    EXPECT_EQ(Take(),
              (Journal{"Move.Down(1)", "Move.BeginDrag(1)", "Move.Drag(1)", "Aim.Down(2)", "Aim.BeginDrag(2)",
                       "Aim.Drag(2)", "Move.Drag(1)", "Aim.Drag(2)", "Move.Up(1)", "Move.Click(1)",
                       "Move.EndDrag(1)", "Aim.Drag(2)", "Aim.Up(2)", "Aim.EndDrag(2)"}));
    EXPECT_EQ(events().PressedObject(1), nullptr);
}

TEST_F(EventRoutingTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
    PressRecorder& button = Control<PressRecorder>("Button", {100, 100, 200, 100});
    // Child boxes are placed relative to the button, so the icon covers 110 to 150 on both axes
    // and the press at (120, 120) lands on it, then climbs to the button's recorder.
    Image& icon = MakeBox(button.gameObject(), "Icon", {10, 10, 40, 40});
    Image& label = MakeBox(button.gameObject(), "Label", {60, 10, 100, 40});
    label.SetRaycastTarget(false);
    MakeBox(canvas, "Backdrop", {0, 0, 50, 50});  // catches, takes nothing
    Down(1, {120, 120});
    Up(1, {120, 120});
    EXPECT_EQ(Take(), (Journal{"Button.Down(1)", "Button.Up(1)", "Button.Click(1)"}));
    EXPECT_EQ(events().HoveredObject(1), nullptr);  // the finger has lifted
    // Over a child that does not catch, the button's own graphic is hit.
    Down(1, {200, 130});
    Up(1, {200, 130});
    EXPECT_EQ(Take(), (Journal{"Button.Down(1)", "Button.Up(1)", "Button.Click(1)"}));
    // A graphic nobody handles swallows the press.
    Down(1, {20, 20});
    Up(1, {20, 20});
    EXPECT_TRUE(Take().empty());
    (void)icon;
}

TEST_F(EventRoutingTest, ADragOfTheScrollViewAroundAButtonTakesThePressOver) {
    ScrollRect& scroll = Ui::CreateScrollView(canvas, "List", 1000.f);
    scroll.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {100, 100}, {400, 400});
    PressRecorder& item = Control<PressRecorder>("Item", {0, 0, 10, 10});
    // Control() puts the item directly under the canvas; it has to sit inside the content for the
    // scroll view to be among its ancestors.
    item.transform().SetParent(&scroll.Content()->transform(), false);
    // The view's top edge is at 100 + 400 = 500; 20 below that is 480, and the item is 80 high.
    RectTransform::Of(item.gameObject()).Place(Anchor::Top, {0, -20}, {300, 80});  // screen y 400..480
    events().SetDragThreshold(10.f);

    // A wobble below the threshold is still a click.
    Down(1, {300, 440});
    MoveTo(1, {300, 444});
    Up(1, {300, 444});
    EXPECT_EQ(Take(), (Journal{"Item.Down(1)", "Item.Up(1)", "Item.Click(1)"}));
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1.f);

    // Past it the list scrolls and the item lets go, unclicked.
    Down(1, {300, 440});
    MoveTo(1, {300, 445});
    MoveTo(1, {300, 470});
    EXPECT_EQ(Take(), (Journal{"Item.Down(1)", "Item.Up(1)"}));
    EXPECT_TRUE(scroll.Dragging());
    // The content is 1000 high in a view of 400, leaving 600 to scroll. The move to 445 is only 5
    // from the press and scrolls nothing; the move to 470 passes the threshold of 10 and scrolls
    // by its own step, 470 - 445 = 25, so the position falls from 1 to about 0.958.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.f - 25.f / 600.f, 1e-4f);
    Up(1, {300, 470});
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(scroll.Dragging());
}

TEST_F(EventRoutingTest, TheMouseIsPointerZeroAndAPressReportedAsAFingerEndsWithTheButton) {
    PressRecorder& a = Control<PressRecorder>("A", {100, 100, 100, 100});
    a.logHover = true;
    Input& in = world.input();
    // Hovering with no button.
    in.SetPointerPosition({150, 150});
    Step();
    EXPECT_TRUE(events().IsPointerOverUi(EventSystem::kMousePointerId));
    // The desktop reports the held left button as finger 0 and as button 0; the release comes with no finger.
    in.SetPointerButton(0, true);
    Frame({Finger(0, {150, 150}, TouchPhase::Began)});
    Fingers({});
    in.SetPointerButton(0, false);
    Step();
    // One Down and one Up, although finger and button both report the press. Enter came from the
    // earlier hover and is not repeated, and Exit waits until the mouse really moves away.
    EXPECT_EQ(Take(), (Journal{"A.Enter(0)", "A.Down(0)", "A.Up(0)", "A.Click(0)"}));
    in.SetPointerPosition({500, 500});
    Step();
    EXPECT_EQ(Take(), (Journal{"A.Exit(0)"}));
    EXPECT_FALSE(events().IsPointerOverUi());
}

TEST_F(EventRoutingTest, AFingerThatVanishesOrIsCancelledEndsItsPress) {
    Control("A", {100, 100, 100, 100});
    Down(4, {150, 150});
    EXPECT_TRUE(events().IsPointerOverUi(4));
    Fingers({});  // gone without an Ended phase
    Step();
    EXPECT_FALSE(events().IsPointerOverUi(4));
    Down(5, {150, 150});
    Frame({Finger(5, {150, 150}, TouchPhase::Canceled)});
    // A finger that vanishes counts as lifted where it was last seen, so A still gets its click; a
    // cancelled one gives Up without a click.
    EXPECT_EQ(Take(), (Journal{"A.Down(4)", "A.Up(4)", "A.Click(4)", "A.Down(5)", "A.Up(5)"}));
    // A stale ended finger the system never saw is ignored.
    Frame({Finger(9, {150, 150}, TouchPhase::Ended)});
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventRoutingTest, AButtonClicksOnlyWhileInteractableAndTintsByState) {
    Button& button = Ui::CreateButton(canvas, "Play", "Play");
    button.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {100, 100}, {200, 80});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Graphic* bg = button.TargetGraphic();
    ASSERT_NE(bg, nullptr);

    Down(1, {150, 150});
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(bg->TransitionTint(), button.Colors().pressed);
    // Leaving shows the normal state but does not drop the press, so coming back and lifting over
    // the button still clicks.
    MoveTo(1, {600, 600});  // off the button, still held
    EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);
    MoveTo(1, {150, 150});
    Up(1, {150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bg->TransitionTint(), button.Colors().normal);

    button.SetInteractable(false);
    // The tint is checked with no frame in between, so SetInteractable has to apply it at once.
    EXPECT_EQ(bg->TransitionTint(), button.Colors().disabled);
    Down(1, {150, 150});
    Up(1, {150, 150});
    // A click made from code obeys the interactable flag as well, so the count stays at 1.
    button.Click();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    button.Click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
