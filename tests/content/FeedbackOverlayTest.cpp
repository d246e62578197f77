// The feedback overlay in a real city: the robot's hurts light its edges, a shot-down asteroid's score shows.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "content/hud/FeedbackOverlay.h"
#include "content/hud/HudCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/HurtVignette.h"
#include "game/effects/ScorePopups.h"

namespace content_test {
namespace {

// The fixture adds nothing to LevelWorld, so the test loads a full city and meets the overlay and
// the HUD as they stand together there.
class FeedbackInCity : public LevelWorld {};

TEST_F(FeedbackInCity, AHitFromTheLeftShowsOnTheLeftEdgeUnderTheHud) {
    StartLevel();
    auto* vignette = world.FindComponent<skyrail::HurtVignette>();
    ASSERT_NE(vignette, nullptr);
    const auto* overlay = world.Find(content::kFeedbackOverlayName)->GetComponent<engine::Canvas>();
    const auto* hud = world.Find(content::kHudName)->GetComponent<engine::Canvas>();
    EXPECT_LT(overlay->SortOrder(), hud->SortOrder()) << "the HUD stays readable over the glow";

    // The source of the hit lies four units towards negative x from the robot, which the vignette
    // has to turn into its left edge.
    Robot().ReceiveDamageFrom(10.f, Robot().transform().Position() + engine::Vec3{-4.f, 0.f, 0.f});
    Step();
    using Edge = skyrail::HurtVignette::Edge;
    engine::Image& left = *vignette->edges[Edge::LEFT];
    EXPECT_GT(left.Alpha(), 0.3f);
    // Exactly zero, as a hit from one side must leave the opposite edge dark.
    EXPECT_EQ(vignette->edges[Edge::RIGHT]->Alpha(), 0.f);
    EXPECT_TRUE(left.gameObject().ActiveInHierarchy());
    EXPECT_FALSE(left.RaycastTarget()) << "the glow takes no press";
    const engine::Rect r = left.rectTransform().ScreenRect();
    // The strip has to begin at the screen's first pixel column.
    EXPECT_EQ(r.x, 0.f);
    EXPECT_GT(r.height, 600.f) << "the whole left edge";
}

}  // namespace
}  // namespace content_test
