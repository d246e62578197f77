// The boss and missile templates as the game builds them: every reference the components rely on is wired,
// what the entry reveals starts hidden, and the previews carry only their idle behaviour.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Layout.h"
#include "content/bosses/Prism.h"
#include "content/bosses/Sentinel.h"
#include "content/enemies/Asteroids.h"
#include "content/enemies/Missiles.h"
#include "content/enemies/SpikeWheels.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/bosses/BossRotations.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/PrismBossRings.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/bosses/SentinelBossVisualization.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleMissile.h"
#include "game/enemies/SpikeWheel.h"
#include "tests/support/GameTestWorld.h"

using engine::GameObject;

namespace {

// Builds a fresh world with all five groups of game templates for each test, so objects made in
// one test never reach the next. The tests instantiate a template by its path and look at the
// object straight away: no frame is stepped here, so they see the state that building leaves and
// not what a boss makes of it later in the fight.
class BossTemplates : public ::testing::Test {
protected:
    // All the groups are registered, not just the bosses, because the tests follow a boss's
    // references into missiles, wheels and asteroids and build some of those too.
    BossTemplates() {
        content::RegisterAsteroidTemplates(world);
        content::RegisterSpikeWheelTemplates(world);
        content::RegisterMissileTemplates(world);
        content::RegisterSentinelTemplates(world);
        content::RegisterPrismTemplates(world);
    }
    // Returns a reference, so it cannot use an ASSERT, which needs a void function. A missing
    // template is reported with its path, and the test then goes on to Instantiate.
    GameObject& Make(const char* path) {
        engine::TemplateRef t = world.LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        return world.Instantiate(t);
    }
    // Declared before the world, so it is constructed first and destroyed last: the whole life of
    // the world lies within it.
    test_support::FreshStatics fresh_;
    engine::World world;
};

TEST_F(BossTemplates, TheSentinelIsWiredAndHidesItsBodyUntilItsEntry) {
    GameObject& root = Make(content::kSentinelPath);
    auto* boss = root.GetComponent<skyrail::SentinelBossManager>();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(root.CompareTag("Boss"));
    // The centre station is found by its index, so reordering the list of teleport positions
    // changes what this line checks.
    EXPECT_EQ(root.transform().Position(), boss->listTeleportPos[2]) << "it stands at its centre station";
    // The body is found by its place too: it has to stay the first child of the root.
    EXPECT_FALSE(root.transform().GetChild(0)->gameObject().ActiveSelf());
    EXPECT_EQ(boss->listFrontRingTransform.size(), 4u);
    for (const auto& part : boss->listFrontRingTransform) EXPECT_TRUE(part);
    EXPECT_TRUE(boss->backRingTransform && boss->centerTransform && boss->spawnParticle && boss->damageParticle);
    EXPECT_TRUE(boss->audioSource && boss->animator && boss->myCollider && boss->explosionObj);
    // The collider must exist but be switched off, so both halves are needed: the reference two
    // lines up and the disabled state here.
    EXPECT_FALSE(boss->myCollider->Enabled());
    ASSERT_EQ(boss->followMissileTarget.size(), 2u);
    for (const engine::TemplateRef& missile : boss->missileObj) EXPECT_TRUE(missile);
    EXPECT_TRUE(boss->spikeWheelObj);
    // A reference that is set could still lead to the wrong template, so the wheel is really built
    // and must have its SpikeWheel on the root.
    EXPECT_TRUE(world.Instantiate(boss->spikeWheelObj).GetComponent<skyrail::SpikeWheel>());
}

// The dir field tells the two kinds apart: 1 for the launched missile and -1 for each missile of a
// volley.
TEST_F(BossTemplates, MissilesCarryTheirKindAndTheVolleysFallOnEitherHalfOfTheArc) {
    GameObject& launch = Make(content::kLaunchMissilePath);
    ASSERT_TRUE(launch.GetComponent<skyrail::SimpleMissile>());
    EXPECT_EQ(launch.GetComponent<skyrail::SimpleMissile>()->dir, 1);
    // Both volleys must pass the same checks and differ only in the side on which their missiles
    // stand.
    for (const char* path : {content::kVolleyRightPath, content::kVolleyLeftPath}) {
        GameObject& volley = Make(path);
        ASSERT_EQ(volley.transform().ChildCount(), 3) << path;
        for (engine::Transform* child : volley.transform().Children()) {
            // The volley's root only groups its missiles; the component, the tag and the collider
            // are looked for on each of the three children.
            auto* missile = child->gameObject().GetComponent<skyrail::SimpleMissile>();
            ASSERT_TRUE(missile);
            EXPECT_EQ(missile->dir, -1);
            EXPECT_TRUE(missile->groundWarningObj && missile->explosionObj && missile->damageParticle);
            EXPECT_TRUE(child->gameObject().CompareTag("Enemy"));
            EXPECT_TRUE(child->gameObject().GetComponent<engine::Collider>());
            const float x = child->Position().x;
            // This compares pointers, not text, which works because path was copied from that same
            // constant in the loop's list. The bounds are strict: a missile at x = 4 fails for
            // either volley, so a strip ten units wide stays free in the middle.
            EXPECT_TRUE(path == content::kVolleyRightPath ? x > 5.f : x < -5.f) << path << " " << x;
        }
    }
    GameObject& follow = Make(content::kFollowMissilePath);
    EXPECT_TRUE(follow.GetComponent<skyrail::FollowMissile>());
    EXPECT_TRUE(follow.CompareTag("Enemy"));
}

TEST_F(BossTemplates, ThePrismStartsWithItsPartsAndLinesHiddenAndItsRingsReactToHits) {
    GameObject& root = Make(content::kPrismPath);
    auto* boss = root.GetComponent<skyrail::PrismBossManager>();
    ASSERT_TRUE(boss);
    // Checked first, since the loop below would pass on an empty list without having looked at
    // anything.
    ASSERT_FALSE(boss->listBossObj.empty());
    for (const auto& part : boss->listBossObj) EXPECT_FALSE(part->ActiveSelf());
    // The two lists run in parallel: entry i of one is the line drawn by the object at entry i of
    // the other, so their sizes must agree.
    ASSERT_EQ(boss->lineRenderer.size(), 4u);
    ASSERT_EQ(boss->lineRendererObj.size(), 4u);
    for (const auto& line : boss->lineRendererObj) EXPECT_FALSE(line->ActiveSelf());
    // The origin has to be at index 0, because the two targets are added behind it and are then
    // used as entries 1 and 2.
    ASSERT_EQ(boss->listLasersTransform.size(), 1u) << "the laser origin; the targets come on the first frame";
    ASSERT_EQ(boss->psLasersObj.size(), 2u);
    for (const auto& burn : boss->psLasersObj) EXPECT_FALSE(burn->ActiveSelf());
    EXPECT_TRUE(boss->wheelObj && boss->asteroidObj && boss->explosionObj && boss->laserEffect);
    // The laser sounds on a source of its own, not the music-scaled entry source; the hit volume waits for
    // the boss to show.
    ASSERT_TRUE(boss->effectSource && boss->audioSource);
    EXPECT_NE(boss->effectSource.Get(), boss->audioSource.Get());
    ASSERT_TRUE(boss->myCollider);
    EXPECT_FALSE(boss->myCollider->Enabled());
    EXPECT_TRUE(root.GetComponent<skyrail::BossRotations>());
    // The boss's parts are inactive at this point, so the search asks for inactive children as
    // well.
    auto rings = root.GetComponentsInChildren<skyrail::PrismBossRings>(true);
    ASSERT_EQ(rings.size(), 2u);
    for (auto* ring : rings) {
        // A hit looks up its enemy from the object it touched. It must get the ring itself,
        // because finding the boss instead would turn a hit on a ring into damage to the boss.
        EXPECT_EQ(skyrail::FindEnemy(ring->gameObject()), ring);
        EXPECT_TRUE(ring->animator);
        // The ring passes this name to its animator when it is hit, so an animator without a
        // trigger name would have nothing to play.
        EXPECT_FALSE(ring->damageTrigger.empty());
    }
}

// The Prism's wheels come in from both ends of the rail at once, so that a robot between them has no way
// out along the rail: they are the common wheel, but jumping, and it can slip under one in the air.
TEST_F(BossTemplates, ThePrismSendsTheCommonWheelJumping) {
    GameObject& root = Make(content::kPrismPath);
    auto* boss = root.GetComponent<skyrail::PrismBossManager>();
    ASSERT_TRUE(boss && boss->wheelObj);
    // The wheel is built from the boss's own reference, so these checks see the very template that
    // the fight sends.
    GameObject& wheelRoot = world.Instantiate(boss->wheelObj);
    auto* wheel = wheelRoot.GetComponent<skyrail::SpikeWheel>();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->movementType, skyrail::SpikeWheel::MovementType::JUMPING);
    GameObject& common = Make(content::kSpikeWheelPath);
    // Tag, layer and life are compared with a real common wheel instead of fixed values, so
    // retuning the common wheel needs no change here as long as both follow.
    EXPECT_EQ(wheelRoot.Tag(), common.Tag());
    EXPECT_EQ(wheelRoot.Layer(), common.Layer());
    EXPECT_EQ(wheel->life, common.GetComponent<skyrail::SpikeWheel>()->life);
    ASSERT_TRUE(wheel->myCollider && wheel->wheelObj && wheel->spikeObj && wheel->explosionObj);
    // In spite of its name the field refers to a game object, and it must be the root of this very
    // copy.
    EXPECT_EQ(wheel->myTransform.Get(), &wheelRoot);
}

TEST_F(BossTemplates, BothBossesStandOverTheCircleTheRobotsShotsClimbRound) {
    // The robot's shots run round the rail's circle as they climb; a boss whose hit volume does not reach that
    // circle could never be hurt.
    struct Case {
        // The radii are written here by hand and not read from the colliders, so a change to the
        // size of a boss's hit volume has to be made here as well.
        const char* path;
        float hitRadius;
    };
    for (const Case c : {Case{content::kPrismPath, 3.6f}, Case{content::kSentinelPath, 6.f}}) {
        // Height is dropped so that only the distance on the ground plan counts. A boss exactly on
        // the circle gives a difference of 0, and one standing 3 units inside or 3 units outside
        // gives 3, which passes for the Prism's limit of 3.6.
        engine::Vec3 at = Make(c.path).transform().Position() - content::layout::kMapCenter;
        at.y = 0.f;
        EXPECT_LT(std::fabs(at.Length() - content::layout::kMapRadius), c.hitRadius) << c.path;
    }
}

// The idle component is expected on the root itself, while managers and colliders are looked for
// in the whole tree, inactive children included, so a leftover deep inside a hidden part is found
// as well.
TEST_F(BossTemplates, ThePreviewsIdleAndCarryNothingOfTheFight) {
    GameObject& sentinel = Make(content::kSentinelPreviewPath);
    EXPECT_TRUE(sentinel.GetComponent<skyrail::SentinelBossVisualization>());
    EXPECT_FALSE(sentinel.GetComponentInChildren<skyrail::SentinelBossManager>(true));
    EXPECT_TRUE(sentinel.GetComponentsInChildren<engine::Collider>(true).empty());
    GameObject& prism = Make(content::kPrismPreviewPath);
    EXPECT_TRUE(prism.GetComponent<skyrail::BossRotations>());
    EXPECT_FALSE(prism.GetComponentInChildren<skyrail::PrismBossManager>(true));
    EXPECT_TRUE(prism.GetComponentsInChildren<engine::Collider>(true).empty());
}

}  // namespace
