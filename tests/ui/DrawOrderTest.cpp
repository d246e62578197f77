/*
 * Checks the order in which canvases and their boxes are drawn, and that a world can be torn down
 * after holding a canvas. Each box gets its own colour, so the quad colours read back from a
 * DrawList2D spell out the order. The first reading goes through OverlayRegistry, the later ones
 * through Draw().
 */
#include "engine/render/OverlayRegistry.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

class DrawOrderTest : public UiTestWorld {
public:
    // The colours of the quads in the order they were drawn.
    static std::vector<Color> Colours(const DrawList2D& list) {
        std::vector<Color> out;
        // Four vertices make one quad, so the first of each four stands for it: 20 vertices give
        // five colours.
        for (size_t i = 0; i < list.Vertices().size(); i += 4)
            out.push_back(list.Vertices()[i].color);
        return out;
    }
};

TEST_F(DrawOrderTest, CanvasesDrawBySortOrderAndChildrenAfterParentsInSiblingOrder) {
    Canvas& hud = MakeCanvas(10, "Hud");
    Canvas& back = MakeCanvas(0, "Back");
    Canvas& same = MakeCanvas(10, "Later Hud");  // equal order: drawn after the earlier one
    const Color a = Color::Red(), b = Color::Green(), c = Color::Blue(), d = Color::Black(),
                e = Color::White();
    Image& parent = MakeBox(hud, "Parent", {0, 0, 100, 100});
    parent.SetColor(a);
    MakeBox(parent.gameObject(), "Child", {0, 0, 10, 10}).SetColor(b);
    Image& sibling = MakeBox(hud, "Sibling", {0, 0, 100, 100});
    sibling.SetColor(c);
    MakeBox(back, "Back", {0, 0, 100, 100}).SetColor(d);
    MakeBox(same, "Same", {0, 0, 100, 100}).SetColor(e);

    // Through the renderer's door: the UI registered itself as an overlay with the first canvas.
    auto& overlays = world.Get<OverlayRegistry>();
    ASSERT_EQ(overlays.Overlays().size(), 1u);
    DrawList2D list;
    overlays.Build(list);
    EXPECT_EQ(Colours(list), (std::vector<Color>{d, a, b, c, e}));

    // Sibling now draws before Parent, giving c, a, b; at order 20 Back goes from first to last,
    // above both canvases at 10.
    sibling.transform().SetAsFirstSibling();
    back.SetSortOrder(20);
    EXPECT_EQ(Colours(Draw()), (std::vector<Color>{c, a, b, e, d}));
    hud.SetEnabled(false);
    EXPECT_EQ(Colours(Draw()), (std::vector<Color>{e, d}));
    same.gameObject().SetActive(false);
    EXPECT_EQ(Colours(Draw()), (std::vector<Color>{d}));
}

TEST_F(DrawOrderTest, TheWorldGoesDownCleanlyWithItsCanvases) {
    // A world apart from the fixture's, so the test can end it with reset() inside its own body.
    auto w = std::make_unique<World>();
    GameObject& g = w->CreateObject("Canvas");
    g.AddComponent<Canvas>();
    EXPECT_NE(w->Find<EventSystem>(), nullptr);
    w->Destroy(&g);
    w->Step(1.f / 60.f);
    EXPECT_TRUE(w->Get<UiSystem>().CanvasesInDrawOrder().empty());
    w.reset();
}

}  // namespace
}  // namespace uitest
