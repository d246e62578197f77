/*
 * Checks which graphic a screen point hits when several overlap. Boxes are stacked in one or two
 * canvases, and the UI system is asked for the topmost one while sibling order, sort order,
 * activity or masks change. Changes are made between queries without a frame step, so a raycast
 * has to see the current state.
 */
#include "engine/ui/RectMask.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

class RaycastTest : public UiTestWorld {
public:
    // Gives the topmost graphic under a screen point, or null where nothing catches it.
    Graphic* At(Vec2 p) { return world.Get<UiSystem>().Raycast(p); }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    Canvas& canvas = MakeCanvas();
    Image& a = MakeBox(canvas, "A", {100, 100, 200, 200});
    Image& b = MakeBox(canvas, "B", {150, 150, 200, 200});
    Image& child = MakeBox(a.gameObject(), "A child", {0, 0, 20, 20});  // at (100, 100) on screen

    // The child covers 100 to 120 both ways, so this point is its very corner: the far edges still
    // count as inside.
    EXPECT_EQ(At({120, 120}), &child);
    EXPECT_EQ(At({160, 160}), &b);  // over both A and B: B is later
    EXPECT_EQ(At({110, 290}), &a);
    EXPECT_EQ(At({10, 10}), nullptr);

    b.transform().SetAsFirstSibling();
    EXPECT_EQ(At({160, 160}), &a);
    // The hits come topmost first, so a child precedes its parent.
    EXPECT_EQ(world.Get<UiSystem>().RaycastAll({105, 105}), (std::vector<Graphic*>{&child, &a}));
}

TEST_F(RaycastTest, HigherSortOrderCanvasWinsWhateverTheOrderOfCreation) {
    Canvas& top = MakeCanvas(5, "Top");
    Canvas& bottom = MakeCanvas(0, "Bottom");
    Image& over = MakeBox(top, "Over", {0, 0, 100, 100});
    Image& under = MakeBox(bottom, "Under", {0, 0, 100, 100});
    EXPECT_EQ(At({50, 50}), &over);
    // Dropping below the other canvas's 0 takes effect although this canvas was created first.
    top.SetSortOrder(-1);
    EXPECT_EQ(At({50, 50}), &under);
}

TEST_F(RaycastTest, OnlyActiveGraphicsThatCatchThePointerAreHit) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeBox(canvas, "Back", {0, 0, 400, 400});
    Image& front = MakeBox(canvas, "Front", {0, 0, 400, 400});
    const Vec2 p{200, 200};
    ASSERT_EQ(At(p), &front);

    // Each switch is turned back on before the next is tried, so that one cause at a time explains
    // the result.
    front.SetRaycastTarget(false);
    EXPECT_EQ(At(p), &back) << "a graphic that does not catch lets the pointer through";
    front.SetRaycastTarget(true);

    front.gameObject().SetActive(false);
    EXPECT_EQ(At(p), &back) << "inactive objects catch nothing";
    front.gameObject().SetActive(true);

    front.SetEnabled(false);
    EXPECT_EQ(At(p), &back) << "a disabled graphic catches nothing";
    front.SetEnabled(true);

    // An inactive parent hides its children.
    Image& nested = MakeBox(front.gameObject(), "Nested", {0, 0, 50, 50});
    EXPECT_EQ(At({10, 10}), &nested);
    front.gameObject().SetActive(false);
    EXPECT_EQ(At({10, 10}), &back);

    canvas.gameObject().SetActive(false);
    EXPECT_EQ(At(p), nullptr);
}

TEST_F(RaycastTest, MaskedChildrenAreHitOnlyInsideTheMask) {
    Canvas& canvas = MakeCanvas();
    Image& viewport = MakeBox(canvas, "Viewport", {100, 100, 200, 200});
    // The viewport itself catches nothing, so a hit can only be the item; its mask clips all the
    // same.
    viewport.SetRaycastTarget(false);
    viewport.gameObject().AddComponent<RectMask>();
    Image& item = MakeBox(viewport.gameObject(), "Item", {0, 150, 200, 100});  // pokes out of the top by 50
    EXPECT_EQ(At({150, 280}), &item);
    // The item spans y = 250 to 350, but the mask ends at 300.
    EXPECT_EQ(At({150, 320}), nullptr);
}

}  // namespace
}  // namespace uitest
