// What the player sees when something hurts: the red glow at the screen's edges (on the side a hit came from,
// along the bottom when the city is struck), the robot's flash, the impact an asteroid leaves on the city,
// and the score a shot-down asteroid shows where it died.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EnemiesWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/HurtVignette.h"
#include "game/effects/ScorePopups.h"
#include "game/enemies/MissileStrike.h"

namespace game_enemies_test {
namespace {

using engine::Vec3;
using skyrail::HurtVignette;
using skyrail::Player;
using skyrail::SimpleAsteroid;
using Edge = skyrail::HurtVignette::Edge;

// The level of the enemy tests (the robot at (0, 0, -60)) seen by a camera behind and a little above the
// robot, looking along +z: +x is right on the screen, +y up. The overlay has the vignette and two popups.
class HurtFeedback : public EnemiesWorld {
protected:
    // The order matters here. The overlay and the subscription to OnHurt are in place before
    // StartLevel runs the first frame, and the robot comes alive only after that, with one more
    // frame to let it settle.
    void SetUp() override {
        world.screen().width = 1280;
        world.screen().height = 720;
        world.RegisterTemplate("Impact", [](engine::GameObject& root) { root.SetTag("Impact"); });
        // Registers "Rock" again over the plain one from the EnemiesWorld constructor, so
        // CreateAsteroid's default path yields rocks with an impact. The builder runs later than
        // this line, so it captures the world pointer by value.
        engine::World* w = &world;
        RegisterAsteroid("Rock", [w](SimpleAsteroid& a) { a.impactObj = w->LoadTemplate("Impact"); });
        engine::GameObject& cameraObject = world.CreateObject("camera");
        cameraObject.transform().SetPosition({0.f, 4.f, -90.f});
        cameraObject.AddComponent<engine::Camera>();

        engine::GameObject& overlay = world.CreateObject("overlay");
        engine::RectTransform::Of(overlay);
        engine::Canvas& canvas = overlay.AddComponent<engine::Canvas>();
        // At a constant scale of 1 a canvas unit equals a screen pixel, which lets the popup test
        // compare slot positions with WorldToScreenPoint directly.
        canvas.SetConstantScale(1.f);
        engine::GameObject& edges = canvas.gameObject().AddChild("HurtVignette");
        vignette = &edges.AddComponent<HurtVignette>();
        for (auto& edge : vignette->edges) edge = &edges.AddChild("Edge").AddComponent<engine::Image>();
        engine::GameObject& popupsObject = canvas.gameObject().AddChild("ScorePopups");
        popups = &popupsObject.AddComponent<skyrail::ScorePopups>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& slot = popupsObject.AddChild("Popup");
            // Both anchors sit in the corner (0, 0), so a slot's anchored position is measured
            // from the same origin as a screen point. A slot and its label share one index.
            popups->slots.push_back(&engine::RectTransform::Of(slot).SetAnchors({0.f, 0.f}, {0.f, 0.f}));
            popups->labels.push_back(&slot.AddComponent<engine::Text>("", 26.f));
        }

        hurt_ = Player::OnHurt.Subscribe([this](const Player::Hurt& h) { hurts.push_back(h); });
        StartLevel({});
        // One asteroid that does not exist. CreateAsteroid adds one for each real rock, so the
        // count stays at one or more when the test's own rocks are gone.
        manager->asteroidsOnScene = 1;
        Player::alive = true;
        Step();
    }

    // A trigger volume with a tag at a place (contacts are delivered by hand).
    engine::Collider& Volume(const char* tag, Vec3 at) {
        // The object stays in the world after the call. Tests hand the returned collider to
        // OnTriggerEnter or MissileStrikes, which read the tag and the place from it.
        engine::GameObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        return object.AddComponent<engine::SphereCollider>(0.5f);
    }
    // `top` is the height of the surface. The box is 1 high, so its centre lies half a unit lower:
    // Ground(-14) puts the centre at -14.5.
    void Ground(float top) {
        engine::GameObject& ground = world.CreateObject("ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0.f, top - 0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>(Vec3{400.f, 1.f, 400.f});
    }
    Vec3 Robot() const { return player->transform().Position(); }
    std::string Caption(int i) const { return popups->labels[static_cast<size_t>(i)]->String(); }

    HurtVignette* vignette = nullptr;
    skyrail::ScorePopups* popups = nullptr;
    std::vector<Player::Hurt> hurts;

private:
    // Declared after `hurts` so that it is destroyed first: the callback writes into that vector
    // and must not outlive it.
    engine::Subscription hurt_;
};

TEST_F(HurtFeedback, AnAsteroidThatReachesTheCityLeavesItsImpactThereAndLightsTheLowerEdge) {
    Ground(-14.f);  // reached after 1.3 s of travel
    SimpleAsteroid& rock = CreateAsteroid(250.f, 0, 10.f);
    WaitForEntry(rock);
    // 1.2 s is 36 frames, just short of the landing. The assertion after it proves the rock is
    // still falling, so the position taken next is one from the air.
    StepSeconds(1.2f);
    ASSERT_TRUE(hurts.empty());
    // A copy, taken while the rock still exists. The rock is not touched again after the loop,
    // since landing ends it.
    const Vec3 before = rock.objTransform->transform().Position();
    // Stops on the frame that reports the first hurt, or after 15 frames (0.5 s). Stopping there
    // matters because the glow checks below need a glow that has hardly faded.
    for (int i = 0; i < 15 && hurts.empty(); ++i) Step();  // the frame it lands

    ASSERT_EQ(Count("Impact"), 1);
    const Vec3 impact = world.FindWithTag("Impact")->transform().Position();
    EXPECT_NEAR(impact.x, before.x, 0.5f);
    EXPECT_NEAR(impact.z, before.z, 0.5f);
    EXPECT_LT(impact.y, before.y) << "where it landed, not where it was";
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].kind, Player::HurtKind::CITY);
    EXPECT_FLOAT_EQ(hurts[0].damage, 50.f);
    // A strike on the city is paid for with the robot's health: the 50 reported is also the 50
    // missing here.
    EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, 50.f);
    // Not compared with exactly 1, because the glow may already have faded a little within the
    // frame that delivered the hit.
    EXPECT_GT(vignette->level[Edge::BOTTOM], 0.9f);
    EXPECT_GT(vignette->level[Edge::LEFT], 0.f);
    EXPECT_EQ(vignette->level[Edge::LEFT], vignette->level[Edge::RIGHT]);
    EXPECT_EQ(vignette->level[Edge::TOP], 0.f);
    EXPECT_GT(vignette->edges[Edge::BOTTOM]->Alpha(), 0.4f) << "it shows";
    EXPECT_EQ(popups->Showing(), 0) << "a rock that got through gave no score";

    // Short: gone within a second.
    StepSeconds(0.7f);
    for (float level : vignette->level) EXPECT_EQ(level, 0.f);
    EXPECT_EQ(vignette->edges[Edge::BOTTOM]->Alpha(), 0.f);
}

TEST_F(HurtFeedback, AnAsteroidThatLandsOnTheRobotOrIsShotDownLeavesNoImpactOnTheCity) {
    SimpleAsteroid& onRobot = CreateAsteroid(250.f, 1, 1.f);
    SimpleAsteroid& shot = CreateAsteroid(260.f, 1, 1.f);
    WaitForEntry(onRobot);
    // Only the first rock was waited for. Both were created in the same frame from the same
    // template, so the second has finished its entry too and can take damage.
    StepSeconds(1.2f);
    onRobot.OnTriggerEnter(Volume("Player", Robot()));
    shot.ReceiveDamage(10000.f);
    Step();
    EXPECT_EQ(Count("Impact"), 0);
    // Two rocks died but one hurt was recorded: the rock that was shot down reports none.
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].kind, Player::HurtKind::ROBOT);
    EXPECT_TRUE(hurts[0].fromKnown);
}

// Whatever hits the robot, the edge towards it lights and the far edge stays dark.
TEST_F(HurtFeedback, AHitOnTheRobotLightsTheEdgeOnTheSideItCameFrom) {
    struct Case {
        std::string what;
        std::function<void()> hit;
        Edge lit;
        Edge dark;
    };
    // The camera looks along +z, so a smaller x is further left on the screen.
    const Vec3 left = Robot() + Vec3{-3.f, 0.f, 0.f};
    const Vec3 right = Robot() + Vec3{3.f, 0.f, 0.f};
    const std::vector<Case> cases = {
        {"a shot from the left", [&] { player->ReceiveDamageFrom(5.f, left); }, Edge::LEFT, Edge::RIGHT},
        {"a shot from the right", [&] { player->ReceiveDamageFrom(5.f, right); }, Edge::RIGHT, Edge::LEFT},
        {"a missile from above",
         [&] {
             skyrail::MissileStrikes(Volume("Player", Robot()), 0.1f, &Volume("Missile", Robot() + Vec3{0.f, 3.f, 0.f}));
         },
         Edge::TOP, Edge::BOTTOM},
        {"a beam with the boss to the right",
         [&] {
             // ReceiveDamage carries no source position, so the side has to come from the boss on
             // the scene. It is removed again within the same case, so that the next one does not
             // find it.
             engine::GameObject& boss = world.Instantiate(world.LoadTemplate("Boss"));
             boss.transform().SetPosition(Robot() + Vec3{20.f, 10.f, 10.f});
             player->ReceiveDamage(10.f);
             world.Destroy(&boss);
         },
         Edge::RIGHT, Edge::LEFT},
        // Last: it kills.
        {"a wheel rolling in from the left",
         [&] { player->OnTriggerEnter(Volume("Enemy_02", left)); }, Edge::LEFT, Edge::RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a living robot at full health, dark edges and an empty record, so
        // one case's damage or leftover glow cannot decide the next.
        Player::alive = true;
        player->currentHealth = player->maxHealth;
        vignette->level = {};
        hurts.clear();
        c.hit();
        ASSERT_EQ(hurts.size(), 1u);
        EXPECT_EQ(hurts[0].kind, Player::HurtKind::ROBOT);
        // The level is set by the hit itself and is checked before any frame runs. The images are
        // checked after a Step, once the vignette has had a frame to pass the level on.
        EXPECT_GT(vignette->level[c.lit], 0.6f);
        EXPECT_EQ(vignette->level[c.dark], 0.f);
        Step();
        EXPECT_GT(vignette->edges[c.lit]->Alpha(), 0.f);
        EXPECT_EQ(vignette->edges[c.dark]->Alpha(), 0.f);
        StepSeconds(1.f);
    }
}

TEST_F(HurtFeedback, AHitFromNowhereLightsEveryEdgeAndNoHitAfterTheRunLightsAny) {
    player->ReceiveDamage(10.f);  // no boss on the scene: nothing says where it came from
    for (float level : vignette->level) EXPECT_EQ(level, 1.f);
    // Lets the first glow die out completely. Otherwise the zero levels expected at the end could
    // not tell an ignored hit from a lit one.
    StepSeconds(1.f);

    // Ignored damage (the run is over) shows nothing.
    manager->gameRunning = false;
    hurts.clear();
    player->ReceiveDamageFrom(10.f, Robot() + Vec3{-3.f, 0.f, 0.f});
    EXPECT_TRUE(hurts.empty());
    for (float level : vignette->level) EXPECT_EQ(level, 0.f);
}

TEST_F(HurtFeedback, TheGlowFadesInRealTimeSoItNeverStaysOnAFrozenScreen) {
    player->ReceiveDamageFrom(200.f, Robot() + Vec3{-3.f, 0.f, 0.f});  // a killing hit
    ASSERT_FALSE(Player::alive);
    // Scaled time now stands still while StepSeconds goes on feeding real frames, so a fade that
    // used scaled time would stay at its first value and fail the checks below.
    world.time().timeScale = 0.f;  // as after a death
    StepSeconds(0.25f);
    EXPECT_GT(vignette->level[Edge::LEFT], 0.f);
    EXPECT_LT(vignette->level[Edge::LEFT], 1.f);
    // About 0.65 s after the hit in total. The level must reach exactly zero, not just come near
    // it.
    StepSeconds(0.4f);
    EXPECT_EQ(vignette->level[Edge::LEFT], 0.f);
}

TEST_F(HurtFeedback, TheRobotFlashesWhenItIsHitButNotWhenTheCityIs) {
    engine::MaterialPtr lit = engine::Material::Create("Lit");
    // The part's own glow is black, so any red read later comes from the flash, and a return to
    // zero means the original glow is back.
    lit->SetColor("_EmissionColor", engine::Color::Black());
    auto& part = player->gameObject().AddChild("Body").AddComponent<engine::MeshRenderer>(
        engine::MeshFactory::Box(), lit);
    // Asks the renderer for its material on every call. Holding on to `lit` would miss the flash,
    // which must not be written into the shared material.
    auto glow = [&] { return part.GetMaterial()->GetColor("_EmissionColor"); };

    player->ReceiveCityDamage(10.f, {0.f, -15.f, -50.f});
    EXPECT_EQ(glow().r, 0.f);

    player->ReceiveDamageFrom(10.f, Robot() + Vec3{3.f, 0.f, 0.f});
    EXPECT_GT(glow().r, 1.f);
    EXPECT_GT(glow().r, glow().g) << "a red-hot flash";
    EXPECT_EQ(lit->GetColor("_EmissionColor").r, 0.f) << "the shared material is left alone";
    StepSeconds(0.1f);
    const float cooling = glow().r;
    EXPECT_GT(cooling, 0.f);
    EXPECT_LT(cooling, 1.f);
    StepSeconds(0.2f);
    EXPECT_EQ(glow().r, 0.f) << "back to its own glow";
}

TEST_F(HurtFeedback, AShotDownAsteroidShowsItsScoreWhereItDiedForAMoment) {
    std::vector<SimpleAsteroid*> rocks;
    for (int score : {250, 100, 1000}) {
        // The size is read before the new rock is added, giving the angles 250, 255 and 260, so
        // the rocks stand apart.
        rocks.push_back(&CreateAsteroid(250.f + static_cast<float>(rocks.size()) * 5.f, 1, 1.f));
        rocks.back()->scoreRecieve = score;
    }
    for (SimpleAsteroid* rock : rocks) WaitForEntry(*rock);
    // Taken before the shot, because the popup belongs to the place of death and the rock does not
    // outlast it.
    const Vec3 where = rocks[0]->objTransform->transform().Position();
    rocks[0]->ReceiveDamage(10000.f);
    ASSERT_EQ(popups->Showing(), 1);
    EXPECT_EQ(Caption(0), "+250");
    const Vec3 onScreen = engine::Camera::Main(world)->WorldToScreenPoint(where);
    const engine::Vec2 placed = popups->slots[0]->AnchoredPosition();
    EXPECT_NEAR(placed.x, onScreen.x, 1.f);
    EXPECT_GT(placed.y, onScreen.y) << "just above the wreck";
    EXPECT_LT(placed.y, onScreen.y + 100.f);
    EXPECT_GT(popups->labels[0]->GetColor().a, 0.9f);

    // Two more at once with two labels: the last takes the oldest's.
    StepSeconds(0.2f);
    // Label 0 still shows "+250", so the 100 takes the free label 1. The 1000 then finds none free
    // and replaces the oldest, label 0, which is why the captions end up as "+1000" and "+100".
    rocks[1]->ReceiveDamage(10000.f);
    rocks[2]->ReceiveDamage(10000.f);
    EXPECT_EQ(popups->Showing(), 2);
    EXPECT_EQ(Caption(0), "+1000");
    EXPECT_EQ(Caption(1), "+100");

    StepSeconds(1.f);
    EXPECT_EQ(popups->Showing(), 0);
    // A finished popup must also be invisible, not merely left out of the count that Showing
    // returns.
    EXPECT_EQ(popups->labels[0]->GetColor().a, 0.f);
}

}  // namespace
}  // namespace game_enemies_test
