// Asteroids: placement and travel on either half of the scene, the entry, damage and score, contacts, the
// counted and the silent explosion, bonus marks, the health bar and shooting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemiesWorld.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/AsteroidShot.h"

using engine::Vec3;
using skyrail::AsteroidSpawner;
using skyrail::EnemySpawner;
using skyrail::Player;
using skyrail::SimpleAsteroid;

namespace game_enemies_test {
namespace {

// Checks an asteroid's life from its entry to its explosion, along with the shots it fires. A test
// creates a rock, lets a frame start it, waits until canMove is set, and then either lets it
// travel or calls ReceiveDamage, OnTriggerEnter or Destroy directly. The effects are read from the
// scene counter, the player's score and health, and the number of explosion objects. A counted
// explosion lowers the scene counter and runs a wave step, while the silent one at the level's end
// does neither. Many checks come before the next Step, while the exploded object still exists.
float RingAngle(Vec3 p) {
    // The result lies between -180 and 180 degrees, so a rock placed at 250 reads as -110.
    return std::atan2(p.z, p.x) * engine::math::kRadToDeg;
}

// A level that runs with no waves of its own; one asteroid elsewhere keeps it from ending, so the asteroids
// of a test can come and go.
class Asteroid : public EnemiesWorld {
protected:
    // The extra count has no object behind it. It must be set before the robot comes alive,
    // because the first wave step runs in the frame after that and would otherwise find an empty
    // level.
    void SetUp() override {
        StartLevel({});
        manager->asteroidsOnScene = 1;
        Player::alive = true;
        Step();
    }

    // An object with a trigger volume and a tag, far from everything (contacts are delivered by hand).
    engine::Collider& Touching(const char* tag) {
        // Each call adds a new object that stays in the world, so a tag search for one of these
        // tags finds them too.
        engine::GameObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition({0.f, 500.f, 0.f});
        return object.AddComponent<engine::SphereCollider>(0.1f);
    }
};

TEST_F(Asteroid, TravelsAlongTheRailFasterTowardsHigherAnglesOnThePositiveXHalf) {
    struct Case {
        float angle;
        int dir;
        float speedBased;
        float speedX;  // degrees per second
    };
    // The sideways speed is dir * speedBased, plus half of speedBased where x is positive. At 0
    // degrees with dir 1 and speed 3 that is 3 + 1.5 = 4.5; at 290 with dir -1 and speed 2 it is
    // -2 + 1 = -1. At 180 and 250, where x is negative, nothing is added, so dir 0 stands still.
    const Case cases[] = {
        {180.f, 1, 3.f, 3.f},   {0.f, 1, 3.f, 4.5f},   {180.f, 0, 3.f, 0.f}, {0.f, 0, 3.f, 1.5f},
        {180.f, -1, 3.f, -3.f}, {0.f, -1, 3.f, -1.5f}, {250.f, 1, 2.f, 2.f}, {290.f, -1, 2.f, -1.f},
    };
    std::vector<SimpleAsteroid*> rocks;
    for (const Case& c : cases)
        rocks.push_back(&CreateAsteroid(c.angle, c.dir, c.speedBased));
    // The speeds are worked out in the first frame, before the entry is over.
    Step();
    for (size_t i = 0; i < rocks.size(); ++i) {
        EXPECT_FLOAT_EQ(rocks[i]->speedX, cases[i].speedX) << "case " << i;
        EXPECT_FLOAT_EQ(rocks[i]->speedY, cases[i].speedBased) << "case " << i;
    }
    // The rocks were created in the same frame with the same entry, so waiting for one covers them
    // all.
    WaitForEntry(*rocks.back());

    std::vector<Vec3> before;
    for (auto* rock : rocks)
        before.push_back(rock->transform().Position());
    Step(30);  // one second
    for (size_t i = 0; i < rocks.size(); ++i) {
        const Vec3 after = rocks[i]->transform().Position();
        // DeltaAngle takes the short way round: a rock going from 180 to 183 reads as 180 and then
        // -177, which still counts as 3 degrees and not -357.
        const float travelled = engine::math::DeltaAngle(RingAngle(before[i]), RingAngle(after));
        EXPECT_NEAR(travelled, cases[i].speedX, 0.01f) << "case " << i;
        EXPECT_NEAR(before[i].y - after.y, cases[i].speedBased, 0.001f) << "case " << i << " sinks";
        // Sideways travel changes the angle and sinking changes the height, so the distance from
        // the vertical axis through the map centre must stay 60.
        EXPECT_NEAR(std::hypot(after.x, after.z), 60.f, 0.001f) << "case " << i << " keeps to the rail";
    }
}

TEST_F(Asteroid, HangsHiddenAndUnhurtDuringItsEntry) {
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 3.f);
    Step();
    engine::GameObject& body = *rock.objTransform;
    const Vec3 placed = rock.transform().Position();
    EXPECT_NEAR(RingAngle(placed), 250.f - 360.f, 0.2f) << "placed on the rail at its angle";
    EXPECT_FALSE(body.ActiveSelf());
    EXPECT_TRUE(rock.spawnParticle->IsPlaying());
    EXPECT_FALSE(rock.trailParticle->IsPlaying());

    // More than the full 400 life, so a hit that got through would be fatal.
    rock.ReceiveDamage(1000.f);
    EXPECT_FLOAT_EQ(rock.life, 400.f);
    Step(12);  // 0.4 s
    // An exact comparison: the rock must not move at all before its entry ends.
    EXPECT_EQ(rock.transform().Position(), placed);
    EXPECT_FALSE(body.ActiveSelf());
    Step(4);  // past 0.5 s: the body shows, the trail waits
    EXPECT_TRUE(body.ActiveSelf());
    EXPECT_FALSE(rock.trailParticle->IsPlaying());
    EXPECT_FALSE(rock.canMove);

    // The frames already run since creation: 1 + 12 + 4.
    int frames = 17;
    // The limit of 40 frames turns an entry that never ends into a failed check instead of an
    // endless loop.
    while (!rock.canMove && frames < 40) {
        Step();
        ++frames;
    }
    // 0.7 s of entry; the waits count from the frame after they began, and the asteroid reads the end of the
    // entry in the frame after it.
    EXPECT_GE(frames, 21) << "the entry lasts 0.7 s";
    EXPECT_LE(frames, 25) << "the entry lasts 0.7 s";
    EXPECT_TRUE(rock.trailParticle->IsPlaying());
    rock.ReceiveDamage(100.f);
    EXPECT_FLOAT_EQ(rock.life, 300.f);
}

TEST_F(Asteroid, AHitThatDoesNotKillShowsDamageAndTheFatalOneScoresAndExplodes) {
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 3.f);
    WaitForEntry(rock);
    // Includes the fixture's extra one, so the counter stays above zero after this rock is gone
    // and the level goes on.
    const int counted = manager->asteroidsOnScene;

    // Half of the 400 life: the first hit leaves 200 and the second brings it to zero.
    rock.ReceiveDamage(200.f);
    EXPECT_TRUE(rock.animator->IsTriggerSet("Damage"));
    EXPECT_TRUE(rock.damageParticle->IsPlaying());
    EXPECT_EQ(player->currentScore, 0);
    EXPECT_EQ(Count("Explosion"), 0);

    // Read before the fatal hit, because the explosion must appear where the body stood.
    const Vec3 body = rock.objTransform->transform().Position();
    rock.ReceiveDamage(200.f);
    EXPECT_EQ(player->currentScore, 100);
    EXPECT_EQ(manager->asteroidsOnScene, counted - 1);
    // Stops the test here if there is no explosion, as the next line uses the object found.
    ASSERT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(world.FindWithTag("Explosion")->transform().Position(), body);

    // Later hits, a contact and a second explosion in the same frame change nothing.
    rock.ReceiveDamage(200.f);
    rock.OnTriggerEnter(Touching("Player"));
    rock.Destroy();
    EXPECT_EQ(player->currentScore, 100);
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
    EXPECT_EQ(manager->asteroidsOnScene, counted - 1);
    EXPECT_EQ(Count("Explosion"), 1);
    // The exploded rock stays in the world until the frame ends, which is why the calls above
    // could still reach it.
    Step();
    EXPECT_TRUE(Asteroids().empty());
}

TEST_F(Asteroid, ContactsHurtThePlayerOnlyAfterTheFirstSecondOfTravel) {
    struct Case {
        const char* tag;
        float travel;  // seconds since the entry ended
        bool collideWithOther;
        float playerDamage;
        bool explodes;
    };
    // The ground, the player and a damageable object cost 50 health, but not early in the travel.
    // A spike wheel sets the rock off at once without harming the player, unless collideWithOther
    // is off. Other asteroids and the map limit are ignored.
    const Case cases[] = {
        {"Ground", 0.5f, true, 0.f, false},     {"Ground", 1.2f, true, 50.f, true},
        {"Player", 0.5f, true, 0.f, false},     {"Player", 1.2f, true, 50.f, true},
        {"Damageable", 1.2f, true, 50.f, true}, {"Enemy_02", 0.f, true, 0.f, true},
        {"Enemy_02", 1.2f, false, 0.f, false},  {"Enemy", 1.2f, true, 0.f, false},
        {"MapLimit", 1.2f, true, 0.f, false},
    };
    for (const Case& c : cases) {
        SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 1.f);
        rock.collideWithOther = c.collideWithOther;
        WaitForEntry(rock);
        StepSeconds(c.travel);
        // Health is filled up again so that each case measures its own damage and not the sum.
        player->currentHealth = player->maxHealth;
        const int counted = manager->asteroidsOnScene;
        rock.OnTriggerEnter(Touching(c.tag));
        const std::string what = std::string(c.tag) + " after " + std::to_string(c.travel) + " s";
        EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, c.playerDamage) << what;
        // canDestroy turns false once the rock has exploded, so it tells at once whether the
        // contact counted.
        EXPECT_EQ(!rock.canDestroy, c.explodes) << what;
        EXPECT_EQ(manager->asteroidsOnScene, counted - (c.explodes ? 1 : 0)) << what;
        // A rock lost to a contact earns nothing; the score is for shooting it down.
        EXPECT_EQ(player->currentScore, 0) << what;
        // Clears away a rock that survived its contact, so that it cannot affect the cases after
        // it.
        world.Destroy(&rock.gameObject());
        Step();
    }
}

// A ground slab whose top is at `top`, wide enough for any asteroid of the tests.
void Ground(engine::World& world, float top) {
    engine::GameObject& ground = world.CreateObject("ground");
    ground.SetTag("Ground");
    // The box is 1 high and positioned by its centre, so the centre lies half a unit below the
    // wanted top.
    ground.transform().SetPosition({0.f, top - 0.5f, 0.f});
    ground.AddComponent<engine::BoxCollider>(Vec3{400.f, 1.f, 400.f});
}

TEST_F(Asteroid, ReachingTheGroundWithinItsFirstSecondItSinksOnAndExplodesAtTheBottomWithoutHarm) {
    Ground(world, -3.f);  // reached after 0.2 s of travel
    // With dir 0 on the negative x half the sideways speed is 0, so the rock sinks straight down
    // at 10 units per second.
    SimpleAsteroid& rock = CreateAsteroid(250.f, 0, 10.f);
    WaitForEntry(rock);
    const int counted = manager->asteroidsOnScene;
    // The rock has a radius of 1 and the slab reaches from -3 to -4, so it is clear of the slab at
    // height -5, after about 0.5 s. When contacts begin to count at 1 s there is nothing left to
    // touch.
    StepSeconds(1.5f);
    EXPECT_LT(rock.transform().Position().y, -10.f) << "it passed through the ground";
    EXPECT_TRUE(rock.canDestroy);
    // Brings the travel to 4 s, past the 3.5 s needed to sink to -35.
    StepSeconds(2.5f);  // the body reaches -35 after 3.5 s
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(manager->asteroidsOnScene, counted - 1);
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
    EXPECT_EQ(player->currentScore, 0);
}

TEST_F(Asteroid, ReachingTheGroundAfterItsFirstSecondItDamagesThePlayerAndExplodes) {
    // The rock's underside is 1 below its centre, so it touches at height -13, which takes 1.3 s
    // at speed 10.
    Ground(world, -14.f);  // reached after 1.3 s of travel
    SimpleAsteroid& rock = CreateAsteroid(250.f, 0, 10.f);
    WaitForEntry(rock);
    const int counted = manager->asteroidsOnScene;
    StepSeconds(1.2f);
    EXPECT_EQ(Count("Explosion"), 0);
    // Goes on to 1.5 s, so the contact falls between the two checks and after the first second of
    // travel.
    StepSeconds(0.3f);
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(manager->asteroidsOnScene, counted - 1);
    EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, 50.f);
    EXPECT_EQ(player->currentScore, 0);
}

TEST_F(Asteroid, TheScoreMarkWinsOverTheShieldForTheLabelAndTheDrop) {
    world.RegisterTemplate("ScoreBonus", [](engine::GameObject& root) { root.SetTag("ScoreBonus"); });
    world.RegisterTemplate("ShieldBonus", [](engine::GameObject& root) { root.SetTag("ShieldBonus"); });
    engine::World* w = &world;
    RegisterAsteroid("MarkedRock", [w](SimpleAsteroid& a) {
        engine::GameObject& bonusLabel = a.gameObject().AddChild("BonusLabel");
        engine::GameObject& shieldLabel = a.gameObject().AddChild("ShieldLabel");
        // Both labels start hidden, so a visible one was switched on by the rock's own marks.
        bonusLabel.SetActive(false);
        shieldLabel.SetActive(false);
        a.textBonusTransform = &bonusLabel;
        a.textShieldTransform = &shieldLabel;
        // The order matters: the score bonus comes first and the shield second.
        a.bonusObj = {w->LoadTemplate("ScoreBonus"), w->LoadTemplate("ShieldBonus")};
    });
    struct Case {
        bool bonus;
        bool shield;
        bool bonusLabel;
        bool shieldLabel;
        const char* drop;  // the tag of what it drops, or null
    };
    // With both marks set, the score label shows and the score bonus drops; the shield mark counts
    // when it stands alone.
    const Case cases[] = {
        {true, true, true, false, "ScoreBonus"},
        {true, false, true, false, "ScoreBonus"},
        {false, true, false, true, "ShieldBonus"},
        {false, false, false, false, nullptr},  // the labels stay as the template has them
    };
    for (const Case& c : cases) {
        SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 3.f, "MarkedRock");
        // The marks are set before the rock's first frame, as CreateAsteroid returns it not yet
        // started.
        rock.bonus = c.bonus;
        rock.shield = c.shield;
        WaitForEntry(rock);
        const std::string what =
            std::string("bonus ") + (c.bonus ? "on" : "off") + ", shield " + (c.shield ? "on" : "off");
        EXPECT_EQ(rock.textBonusTransform->ActiveSelf(), c.bonusLabel) << what;
        EXPECT_EQ(rock.textShieldTransform->ActiveSelf(), c.shieldLabel) << what;

        const Vec3 body = rock.objTransform->transform().Position();
        // More than the full life, so this one hit destroys the rock and the drop appears within
        // the call.
        rock.ReceiveDamage(1000.f);
        EXPECT_EQ(Count("ScoreBonus"), c.drop && std::string(c.drop) == "ScoreBonus" ? 1 : 0) << what;
        EXPECT_EQ(Count("ShieldBonus"), c.drop && std::string(c.drop) == "ShieldBonus" ? 1 : 0) << what;
        if (c.drop) {
            EXPECT_EQ(world.FindWithTag(c.drop)->transform().Position(), body) << what;
        }
        Step();
        // The drops are cleared away so that the counts of the next case start from zero.
        for (const char* tag : {"ScoreBonus", "ShieldBonus"}) {
            for (engine::GameObject* dropped : world.FindAllWithTag(tag))
                world.Destroy(dropped);
        }
        Step();
    }
}

TEST_F(Asteroid, TheEndOfTheLevelExplodesEveryAsteroidSilently) {
    SimpleAsteroid& moving = CreateAsteroid(250.f, 1, 3.f);
    CreateAsteroid(280.f, -1, 3.f);
    WaitForEntry(moving);
    // Created after the others finished waiting, so its body is still hidden when the level ends.
    // It must explode all the same.
    CreateAsteroid(300.f, 1, 3.f);  // still entering
    Step();
    const int counted = manager->asteroidsOnScene;
    const int wave = waves->currentWave;
    // Records wave steps from here on; an empty list at the end proves that none of the three
    // explosions ran one.
    SpawnEvents events;

    hud->ChangeLayout(skyrail::HudManager::kEndLayout);
    // Checked before the next frame: the explosions are created within the layout change itself.
    EXPECT_EQ(Count("Explosion"), 3);
    Step();
    EXPECT_TRUE(Asteroids().empty());
    // Removing the rocks must not add a second explosion for any of them.
    EXPECT_EQ(Count("Explosion"), 3);
    // The counter keeps its value, since lowering it belongs to the counted explosion.
    EXPECT_EQ(manager->asteroidsOnScene, counted);
    EXPECT_EQ(player->currentScore, 0);
    EXPECT_EQ(waves->currentWave, wave);
    EXPECT_TRUE(events.values.empty()) << "no wave step ran";
}

TEST_F(Asteroid, AnAsteroidThatExplodedSilentlyTakesNoMoreHitsOrContacts) {
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 3.f);
    WaitForEntry(rock);
    const int counted = manager->asteroidsOnScene;
    hud->ChangeLayout(skyrail::HudManager::kEndLayout);
    // No frame has passed since the layout change, so the rock still exists and these calls reach
    // one that has already exploded.
    rock.ReceiveDamage(1000.f);
    rock.OnTriggerEnter(Touching("Player"));
    rock.Destroy();
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(player->currentScore, 0);
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
    EXPECT_EQ(manager->asteroidsOnScene, counted);
}

TEST_F(Asteroid, DrivesTheEnemyHealthBarWhileItLives) {
    RegisterAsteroid("BigRock", [](SimpleAsteroid& a) { a.showHealthBar = true; });
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 1.f, "BigRock");
    Step();
    // The first frame switches the bar on and passes the full life of 400, while the rock is still
    // entering.
    EXPECT_TRUE(hud->showEnemyHealthBar);
    EXPECT_FLOAT_EQ(hud->maxLifeEnemy, 400.f);
    EXPECT_FLOAT_EQ(hud->currentLifeEnemy, 400.f);
    WaitForEntry(rock);
    rock.ReceiveDamage(150.f);
    // The bar is brought up to date by the rock's frame, so 400 - 150 = 250 shows after a step.
    Step();
    EXPECT_FLOAT_EQ(hud->currentLifeEnemy, 250.f);
    rock.Destroy();
    // The bar goes off within Destroy itself, with no frame in between.
    EXPECT_FALSE(hud->showEnemyHealthBar);
}

TEST_F(Asteroid, AShooterFiresASecondAfterItStartsMovingAndThenEverySecond) {
    int fired = 0;
    world.RegisterTemplate("Shot_03", [&fired](engine::GameObject& root) {
        // The builder runs on each instantiation, so counting here counts the shots fired.
        ++fired;
        root.SetTag("EnemyShot");
        root.AddComponent<skyrail::AsteroidShot>();
    });
    RegisterAsteroid("Shooter", [](SimpleAsteroid& a) { a.shootOnPlayer = true; });
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 1.f, "Shooter");
    WaitForEntry(rock);
    // 27 frames give 0.9 s without a shot; six more make 1.1 s, and the second shot is due by 2.1
    // s.
    StepSeconds(0.9f);
    EXPECT_EQ(fired, 0);
    StepSeconds(0.2f);
    ASSERT_EQ(fired, 1);
    StepSeconds(1.f);
    EXPECT_EQ(fired, 2);
}

TEST_F(Asteroid, AShotFliesToWhereThePlayerWasAndVanishesThere) {
    world.RegisterTemplate("Shot_03", [](engine::GameObject& root) {
        root.SetTag("EnemyShot");
        root.AddComponent<skyrail::AsteroidShot>();
    });
    const Vec3 aimedAt = player->transform().Position();
    // Starts 10 units straight above the player, so at 10 units per second the flight takes 1 s.
    engine::GameObject& shot = world.Instantiate(world.LoadTemplate("Shot_03"),
                                                 aimedAt + Vec3{0.f, 10.f, 0.f}, engine::Quat::Identity());
    engine::Ref<engine::GameObject> alive = &shot;
    Step();  // its first frame takes aim
    // Moved away after the aim was taken; a shot that followed the player would drift along x.
    player->transform().SetPosition(aimedAt + Vec3{20.f, 0.f, 0.f});
    Step(14);  // 15 frames of flight at 10 units per second
    ASSERT_TRUE(alive);
    // Half a second of flight covers 5 of the 10 units.
    EXPECT_NEAR((shot.transform().Position() - aimedAt).Length(), 5.f, 1e-3f);
    EXPECT_NEAR(shot.transform().Position().x, aimedAt.x, 1e-4f) << "it does not home";
    // Makes about 1.1 s in all, just past the arrival at 1 s.
    StepSeconds(0.6f);
    EXPECT_FALSE(alive) << "it stops where the player was and is removed there";
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
}

TEST_F(Asteroid, AShotThatTouchesThePlayerDealsFiveAndGoes) {
    engine::GameObject& shotObject = world.CreateObject("shot");
    shotObject.transform().SetPosition({0.f, 30.f, 0.f});
    auto& shot = shotObject.AddComponent<skyrail::AsteroidShot>();
    engine::Ref<engine::GameObject> alive = &shotObject;
    Step();

    shot.OnTriggerEnter(Touching("Enemy"));
    // No frame has passed since the contact, so the mark is checked rather than the reference,
    // which would not change yet.
    EXPECT_FALSE(shotObject.MarkedForDestruction());
    // Unlike the stand-alone objects from Touching, this volume sits on the real player object.
    engine::Collider& robot = player->gameObject().AddComponent<engine::SphereCollider>(1.f);
    shot.OnTriggerEnter(robot);
    shot.OnTriggerEnter(robot);  // a second contact in the same frame
    // Two contacts cost the damage of one, because the shot is spent at the first.
    EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, skyrail::AsteroidShot::kDamage);
    Step();
    EXPECT_FALSE(alive);
}

// Without the padding asteroid of the fixture: the last asteroid of the level is the one shot down.
using LastAsteroid = EnemiesWorld;

TEST_F(LastAsteroid, ItsCountedExplosionEndsTheLevelAndItExplodesOnlyOnce) {
    // A single wave of one rock and no groups, so one kill leaves both enemy counters at zero.
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) { a.waves = {Wave(0.f, 1)}; });
    // Sets canMove by hand, so the rock takes the hit without its entry having ended.
    ShootDownOne();
    EXPECT_TRUE(hud->EndLayoutOpen());
    // The counted explosion runs the wave step that opens the end layout, and that layout explodes
    // the asteroids still present. The rock is then in the middle of its own explosion and must
    // not create a second one.
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(player->currentScore, 100);
    EXPECT_EQ(manager->asteroidsOnScene, 0);
}

}  // namespace
}  // namespace game_enemies_test
