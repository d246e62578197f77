// The templates the robot and the waves create, as the game components use them: the shot and its explosion,
// the four asteroid kinds with their explosions, the shooter's shot, the spike wheel, the bonus pickups with
// the asteroids' labels, and the shield; and each of them at work in a city.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "content/enemies/Asteroids.h"
#include "content/enemies/Bonuses.h"
#include "content/enemies/SpikeWheels.h"
#include "content/player/PlayerShots.h"
#include "content/powerups/Shield.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/enemies/AsteroidShot.h"
#include "game/enemies/BonusTrigger.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/SpikeWheel.h"
#include "game/enemies/TexBonus.h"
#include "game/hud/EndWindow.h"
#include "game/player/SimpleShot.h"
#include "game/powerups/PowerUpShield.h"
#include "game/powerups/ShieldMaterialOffset.h"

namespace L = content::layout;

namespace {

// Tests on this fixture come in two sorts. Some create an object and check its parts and
// references at once, without stepping the world. The others call StartLevel first, because they
// need the robot, the HUD or the managers' instances, and then step frames until something
// happens. StepUntil gives -1 when its limit runs out, so a check for more than 0 means the event
// came in time.
class Templates : public content_test::LevelWorld {
protected:
    // ASSERT macros return without a value and so cannot stand in a function that returns a
    // reference. A path that is not registered is therefore recorded with EXPECT, together with
    // the path itself.
    engine::GameObject& Make(const std::string& path) {
        engine::TemplateRef t = world.LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return world.Instantiate(t);
    }
};

// This checks how the template is put together and flies nothing, so it needs no level.
TEST_F(Templates, TheShotIsAGlowingBoltWithATrailAndAVolumeThatSimpleShotFlies) {
    engine::GameObject& shot = Make(content::kPlayerShotPath);
    auto* flight = shot.GetComponent<skyrail::SimpleShot>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->myTransform.Get(), &shot);
    EXPECT_EQ(flight->explosionPath, content::kPlayerExplosionPath);
    auto* volume = shot.GetComponent<engine::SphereCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    EXPECT_NE(shot.Tag(), "Enemy") << "other shots must not take it for an enemy";
    auto renderers = shot.GetComponentsInChildren<engine::MeshRenderer>();
    // Without this the loop below would pass on a shot that has no renderer at all.
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers)
        EXPECT_EQ(r->GetMaterial()->ShaderName(), "Additive");
    auto* trail = shot.GetComponentInChildren<engine::ParticleEmitter>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Space(), engine::ParticleEmitter::SimulationSpace::World) << "the trail stays behind";
    EXPECT_TRUE(trail->Looping());
}

// The level is started for the sake of SoundManager::instance, whose one-shot source is where the
// explosion's sound is counted.
TEST_F(Templates, TheShotsExplosionBurstsPlaysItsSoundAndRemovesItself) {
    StartLevel();
    engine::AudioSource& effects = *skyrail::SoundManager::instance->OneShotSource();
    // The count is taken before the blast exists, so the later comparison measures what the blast
    // adds and not what the level may already be playing.
    const int sounding = effects.OneShotCount();
    engine::GameObject& blast = Make(content::kPlayerExplosionPath);
    auto* explosion = blast.GetComponent<skyrail::Explosion>();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(explosion->ps.Get(), nullptr);
    ASSERT_NE(blast.GetComponent<skyrail::DestroyOnParticleStoped>(), nullptr);
    EXPECT_EQ(blast.GetComponent<skyrail::DestroyOnParticleStoped>()->particle.Get(), explosion->ps.Get());
    EXPECT_EQ(explosion->ps->GetMaterial(), nullptr) << "the engine's additive glow";
    Step();
    EXPECT_TRUE(explosion->ps->IsPlaying()) << "it must already play: Explosion removes it once it stops";
    EXPECT_EQ(effects.OneShotCount(), sounding + 1) << "the explosion, through the sound manager";
    // A Ref turns false once its object is destroyed, which a plain reference cannot show. Tests
    // that wait for something to go hold one for that reason.
    engine::Ref<engine::GameObject> alive = &blast;
    // Sixty frames of 1/30 second are two seconds. More than 5 means that the blast lasted at
    // least six further frames, 0.2 seconds, and it also rules out the -1 of a blast that never
    // went.
    EXPECT_GT(StepUntil([&] { return !alive; }, 60), 5) << "gone within two seconds, not at once";
}

// SimpleAsteroid works through references that the template has to fill in, so an empty one would
// show only in play. The test follows each of them for the four kinds, and then the link to the
// explosion.
TEST_F(Templates, EveryAsteroidCarriesWhatSimpleAsteroidNeeds) {
    ASSERT_EQ(content::AsteroidKinds().size(), 4u);
    for (const content::AsteroidKind& kind : content::AsteroidKinds()) {
        SCOPED_TRACE(kind.path);
        engine::GameObject& root = Make(kind.path);
        EXPECT_EQ(root.Tag(), "Enemy") << "the robot's shots hit what is tagged so";
        auto* volume = root.GetComponent<engine::SphereCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        auto* asteroid = root.GetComponent<skyrail::SimpleAsteroid>();
        ASSERT_NE(asteroid, nullptr);
        ASSERT_NE(asteroid->objTransform.Get(), nullptr);
        // Going up from the body to the root proves that the reference points into this very
        // instance and not into another object.
        EXPECT_EQ(&asteroid->objTransform->transform().Root().gameObject(), &root);
        EXPECT_NE(asteroid->objTransform->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        ASSERT_NE(asteroid->particleTranform.Get(), nullptr);
        EXPECT_NE(asteroid->particleTranform.Get(), asteroid->objTransform.Get())
            << "the trail does not spin";
        for (engine::ParticleEmitter* e :
             {asteroid->spawnParticle.Get(), asteroid->trailParticle.Get(), asteroid->damageParticle.Get()}) {
            ASSERT_NE(e, nullptr);
            EXPECT_FALSE(e->PlayOnAwake()) << e->gameObject().Name() << ": the asteroid plays it";
        }
        // The trail emitter sits on the object that particleTranform names, which was just shown
        // to be apart from the spinning body.
        EXPECT_EQ(&asteroid->trailParticle->gameObject(), asteroid->particleTranform.Get());
        ASSERT_NE(asteroid->animator.Get(), nullptr);
        EXPECT_GE(asteroid->animator->Controller()->FindState("Hit"), 0);
        ASSERT_NE(asteroid->explosionObj, nullptr);
        EXPECT_EQ(asteroid->explosionObj->path, kind.explosionPath);
        EXPECT_EQ(asteroid->life, kind.life);
        EXPECT_EQ(asteroid->showHealthBar, kind.path == "Asteroids/Armoured");
        EXPECT_EQ(asteroid->shootOnPlayer, kind.path == "Asteroids/Shooter");
        // The shot path is checked for the kinds that do not shoot as well, so it must name a
        // registered template on each of them.
        EXPECT_TRUE(world.HasTemplate(asteroid->shotPath));

        // The blast is made from the asteroid's own reference, so the template checked is the one
        // the asteroid would create.
        engine::GameObject& blast = world.Instantiate(asteroid->explosionObj);
        auto* remover = blast.GetComponent<skyrail::DestroyOnParticleStoped>();
        ASSERT_NE(remover, nullptr);
        ASSERT_NE(remover->particle.Get(), nullptr);
        EXPECT_TRUE(remover->particle->PlayOnAwake());
        // Explosion plays a sound through the sound manager when it starts, so with that component
        // here a shot-down asteroid would be heard twice.
        EXPECT_EQ(blast.GetComponent<skyrail::Explosion>(), nullptr)
            << "the asteroid plays the explosion's sound itself when it is shot down";
    }
}

// One asteroid is followed through its whole life: the entry effect with the body hidden, then
// movement with the trail, then the robot's real shots, the score, the count of asteroids and the
// explosion's own end. The steps build on each other, so their order matters.
TEST_F(Templates, AnAsteroidOverTheRobotIsShotDownByTheRobotsShotsAndExplodes) {
    StartLevel();
    skyrail::SimpleAsteroid& rock = CreateAsteroid("Asteroids/Standard", L::kArcMiddleAngle, 0, 1.f);
    engine::Ref<skyrail::SimpleAsteroid> alive = &rock;
    Step();
    EXPECT_NEAR(rock.transform().Position().y, L::kMapCenter.y, 0.5f) << "it enters at the centre's height";
    EXPECT_FALSE(rock.objTransform->ActiveSelf()) << "its body waits for the entry effect";
    EXPECT_TRUE(rock.spawnParticle->IsPlaying());
    // Forty frames are about 1.3 seconds, the time allowed for the entry effect.
    ASSERT_GT(StepUntil([&] { return rock.canMove; }, 40), 0);
    EXPECT_TRUE(rock.objTransform->ActiveSelf());
    EXPECT_TRUE(rock.trailParticle->IsPlaying());

    HoldAim(0.5f);  // straight up, just off the rest pose
    const int frames = StepUntil([&] { return !alive; }, 45);
    EXPECT_GT(frames, 0) << "two shots bring it down within a second and a half";
    // Index 0 has to be the standard kind, so the order of AsteroidKinds() matters to this test.
    // The bonus test relies on index 1 being the small kind in the same way.
    EXPECT_EQ(Robot().currentScore, content::AsteroidKinds()[0].score);
    EXPECT_EQ(skyrail::GameManager::instance->asteroidsOnScene, 0);
    // The explosions of the robot's shots carry DestroyOnParticleStoped too, so the object's name
    // is what picks out the asteroid's blast. Exactly one must be there.
    std::vector<engine::GameObject*> explosions;
    for (auto* remover : world.FindComponents<skyrail::DestroyOnParticleStoped>())
        if (remover->gameObject().Name() == "Standard") explosions.push_back(&remover->gameObject());
    ASSERT_EQ(explosions.size(), 1u);
    engine::Ref<engine::GameObject> blast = explosions.front();
    EXPECT_GT(StepUntil([&] { return !blast; }, 90), 0) << "the explosion goes once its sparks are gone";
}

// Damage is dealt by hand, one shot's worth at a time, so the hit counts depend on the kind's life
// and SimpleShot::kDamage and not on aim. Changing either of them means going over the table of
// hits below.
TEST_F(Templates, EachKindTakesItsHitsAndTheArmouredOneShowsTheEnemyBar) {
    StartLevel();
    engine::AudioSource& effects = *skyrail::SoundManager::instance->OneShotSource();
    // This baseline is not const because it is read again after each kind, once that kind's
    // explosion sound has ended.
    int sounding = effects.OneShotCount();
    struct Case {
        const char* path;
        int hits;
    };
    for (Case c : {Case{"Asteroids/Standard", 2}, Case{"Asteroids/Small", 1}, Case{"Asteroids/Armoured", 8},
                   Case{"Asteroids/Shooter", 3}}) {
        SCOPED_TRACE(c.path);
        skyrail::SimpleAsteroid& rock = CreateAsteroid(c.path, 250.f, 0, 0.5f);
        engine::Ref<skyrail::SimpleAsteroid> alive = &rock;
        ASSERT_GT(StepUntil([&] { return rock.canMove; }, 40), 0);
        const bool armoured = std::string(c.path) == "Asteroids/Armoured";
        EXPECT_EQ(Hud().showEnemyHealthBar, armoured);
        // For the armoured kind, hits 1 to 7 must leave it there with its sparks playing, and hit
        // 8 must bring it down. A kind that dies early is stopped by the ASSERT before rock is
        // used again.
        for (int hit = 1; hit <= c.hits; ++hit) {
            ASSERT_TRUE(alive) << "gone after " << hit - 1 << " hits";
            rock.ReceiveDamage(skyrail::SimpleShot::kDamage);
            // The last hit destroys the asteroid, so the sparks are looked at only for the hits
            // before it.
            if (hit < c.hits) {
                EXPECT_TRUE(rock.damageParticle->IsPlaying());
            }
            // The step gives the hit a frame to take effect, and after the last hit the asteroid
            // must be gone by the end of it.
            Step();
        }
        EXPECT_FALSE(alive);
        EXPECT_EQ(effects.OneShotCount(), sounding + 1) << "one explosion sound for one asteroid shot down";
        Step(45);  // the sound is over
        sounding = effects.OneShotCount();
        if (armoured) {
            EXPECT_FALSE(Hud().showEnemyHealthBar);
        }
    }
}

// The shot is a real one, fired by the shooter itself and left to fly, so this covers the
// shooter's timing, the shot's path and the damage in one run.
TEST_F(Templates, TheShooterFiresSlowShotsThatHurtTheRobotWhereItStood) {
    StartLevel();
    skyrail::SimpleAsteroid& shooter = CreateAsteroid("Asteroids/Shooter", L::kArcMiddleAngle + 6.f, 0, 0.2f);
    ASSERT_GT(StepUntil([&] { return shooter.canMove; }, 40), 0);
    ASSERT_GT(StepUntil([&] { return !world.FindComponents<skyrail::AsteroidShot>().empty(); }, 45), 0)
        << "its first shot a second after it starts moving";
    skyrail::AsteroidShot& shot = *world.FindComponents<skyrail::AsteroidShot>().front();
    EXPECT_NE(shot.gameObject().Tag(), "Enemy") << "the robot's shots fly through it";
    EXPECT_NE(shot.gameObject().GetComponent<engine::SphereCollider>(), nullptr);
    // Health is read once the shot exists and before it can arrive, so the difference at the end
    // is the damage of one shot.
    const float before = Robot().currentHealth;
    engine::Ref<skyrail::AsteroidShot> flying = &shot;
    // The limit of 150 frames is five seconds. The shot's disappearance alone does not prove a
    // hit; the health check after it does.
    ASSERT_GT(StepUntil([&] { return !flying; }, 150), 0) << "it reaches the robot in a few seconds";
    EXPECT_EQ(Robot().currentHealth, before - skyrail::AsteroidShot::kDamage);
}

// The order here is the point: the shot must be in the air first, then the level ends, then the
// shot arrives. After that the robot must have full health, still count as alive, and time must
// run at its normal speed.
TEST_F(Templates, AShotStillInFlightWhenTheLevelIsCompleteDoesNotHurtTheRobot) {
    StartLevel();
    skyrail::SimpleAsteroid& shooter = CreateAsteroid("Asteroids/Shooter", L::kArcMiddleAngle + 6.f, 0, 0.2f);
    // Ninety frames, three seconds, cover both the shooter's entry and the wait for its first
    // shot, which the test before this one takes in two parts.
    ASSERT_GT(StepUntil([&] { return !world.FindComponents<skyrail::AsteroidShot>().empty(); }, 90), 0);
    engine::Ref<skyrail::AsteroidShot> flying = world.FindComponents<skyrail::AsteroidShot>().front();
    // The last enemy goes while the shot is on its way: the level is complete (this quiet level has no wave
    // spawner to ask, so the check comes by hand).
    shooter.Destroy();
    // The end layout is expected open right after this call, while gameRunning may take up to a
    // second more to turn false.
    skyrail::GameManager::instance->CheckSpawns(false);
    ASSERT_TRUE(Hud().EndLayoutOpen());
    ASSERT_GT(StepUntil([] { return !skyrail::GameManager::instance->gameRunning; }, 30), 0)
        << "the end window has opened";
    // If the shot had landed before the end window opened, the checks below would say nothing
    // about a shot arriving late, so the test stops here in that case.
    ASSERT_TRUE(flying) << "still on its way";
    ASSERT_GT(StepUntil([&] { return !flying; }, 150), 0) << "it reaches the robot";
    EXPECT_EQ(Robot().currentHealth, Robot().maxHealth);
    EXPECT_TRUE(skyrail::Player::alive) << "the end window's title and count read it";
    // A wheel's touch, the deadliest there is, does nothing either.
    Robot().ReceiveDamage(Robot().maxHealth);
    EXPECT_TRUE(skyrail::Player::alive);
    // Two seconds of frames give any delayed effect of a death time to show before the time scale
    // and the window's title are read.
    Step(60);
    EXPECT_EQ(world.time().timeScale, 1.f) << "no slow motion, no freeze";
    auto* end = world.FindComponent<skyrail::EndWindow>();
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->textTitle.Get(), nullptr);
    EXPECT_EQ(end->textTitle->String(), skyrail::EndWindow::kTitleComplete);
}

// --- The spike wheel ------------------------------------------------------------------------------------

class WheelTemplates : public Templates {
protected:
    // A wheel created as a wave group creates it, counted, at a ring angle of the city's rail.
    skyrail::SpikeWheel& CreateWheel(
        float angle, skyrail::SpikeWheel::MovementType type = skyrail::SpikeWheel::MovementType::SIMPLE) {
        engine::GameObject& object = Make(content::kSpikeWheelPath);
        auto& wheel = *object.GetComponent<skyrail::SpikeWheel>();
        // The template leaves the movement type at DEFAULT, so whoever creates a wheel chooses
        // one. Type and angle are both set before Init, which puts the wheel to work.
        wheel.movementType = type;
        wheel.angle = angle;
        // The count is raised by hand, as no wave does it here. The wheel takes it down again when
        // it goes, so a test with a single wheel ends at 0.
        skyrail::GameManager::instance->otherEnemysOnScene += 1;
        wheel.Init(0.5f, nullptr);
        return wheel;
    }
};

// Nothing moves in this test. It checks the references SpikeWheel works through, the size of its
// volume and the explosion it leaves behind.
TEST_F(WheelTemplates, TheWheelCarriesWhatSpikeWheelNeedsAndItsVolumeFitsBetweenTheWheelsOfAChain) {
    engine::GameObject& root = Make(content::kSpikeWheelPath);
    EXPECT_EQ(root.Tag(), "Enemy_02") << "the robot, the asteroids, the shield and other wheels know it so";
    auto* wheel = root.GetComponent<skyrail::SpikeWheel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(skyrail::FindEnemy(root), wheel) << "the robot's shots damage it";
    EXPECT_EQ(wheel->myTransform.Get(), &root);
    ASSERT_NE(wheel->myCollider.Get(), nullptr);
    EXPECT_EQ(&wheel->myCollider->gameObject(), &root);
    EXPECT_TRUE(wheel->myCollider->IsTrigger());
    EXPECT_FALSE(wheel->myCollider->Enabled()) << "off until two seconds after the entry";
    // A chain's wheels roll 3 seconds apart at 2 degrees per second: their volumes must not touch.
    const float gap = 2.f * 3.14159265f * L::kMapRadius * (3.f * wheel->movementSpeed) / 360.f;
    auto* sphere = root.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // Three seconds at 2 degrees per second are 6 degrees, one sixtieth of the ring, or about
    // 0.105 of the map radius along the rail. The diameter has to stay below that, so a larger
    // volume, a slower wheel or a smaller radius can each break the chain.
    EXPECT_LT(2.f * sphere->Radius(), gap);
    for (engine::GameObject* part : {wheel->wheelObj.Get(), wheel->spikeObj.Get()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->transform().IsChildOf(root.transform()));
        EXPECT_FALSE(part->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << part->Name();
    }
    for (engine::ParticleEmitter* e : {wheel->spawnParticle.Get(), wheel->damageParticle.Get()}) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->PlayOnAwake()) << e->gameObject().Name() << ": the wheel plays it";
    }
    ASSERT_NE(wheel->animator.Get(), nullptr);
    EXPECT_GE(wheel->animator->Controller()->FindState("Hit"), 0) << "what \"Damage\" leads to";
    ASSERT_NE(wheel->explosionObj, nullptr);
    EXPECT_EQ(wheel->explosionObj->path, content::kSpikeWheelExplosionPath);
    EXPECT_FLOAT_EQ(wheel->life, 5000.f);
    // A wheel straight from the template has no real movement chosen yet; its creator has to set
    // one, as CreateWheel does.
    EXPECT_EQ(wheel->movementType, skyrail::SpikeWheel::MovementType::DEFAULT);

    engine::GameObject& blast = world.Instantiate(wheel->explosionObj);
    auto* explosion = blast.GetComponent<skyrail::Explosion>();
    // This is the reverse of the asteroids, whose explosions must not carry Explosion because the
    // asteroid plays the sound.
    ASSERT_NE(explosion, nullptr) << "the wheel makes no sound of its own: its explosion does";
    ASSERT_NE(explosion->ps.Get(), nullptr);
    EXPECT_TRUE(explosion->ps->PlayOnAwake()) << "Explosion removes it once its emitter stops";
}

TEST_F(WheelTemplates, AWheelRollingIntoTheRobotKillsIt) {
    StartLevel();
    // Left of the robot (x < 0), so it rolls towards higher angles, into the middle of the arc.
    skyrail::SpikeWheel& wheel = CreateWheel(L::kArcMiddleAngle - 10.f);
    // The direction is already settled when CreateWheel returns, before a frame is stepped. A
    // value of -1 goes with rolling towards higher angles.
    EXPECT_EQ(wheel.dir, -1);
    EXPECT_NEAR(wheel.transform().Position().y, L::kRideHeight, 1e-4f) << "at the robot's height";
    // Ten degrees at 2 degrees per second take at most five seconds, so the limit of eight leaves
    // room for the entry, during which the wheel's volume is still off.
    ASSERT_GT(StepUntil([] { return !skyrail::Player::alive; }, 30 * 8), 0) << "it reached the robot";
    EXPECT_EQ(Robot().currentHealth, 0.f);
}

// Each limit is approached in each city, four cases in one world, with the level started anew for
// each of them.
TEST_F(WheelTemplates, AWheelRollingOutOfTheArcExplodesAtAMapLimitCountedInBothCities) {
    struct Case {
        const char* scene;
        float angle;  // a little short of a limit, rolling into it
    };
    const float low = L::kMapLimitAngles[0];
    const float high = L::kMapLimitAngles[1];
    // Six degrees from a limit are three seconds of rolling, half of the six seconds allowed
    // below.
    for (const Case c : {Case{"City_00", low - 6.f}, Case{"City_00", high + 6.f}, Case{"City_01", low - 6.f},
                         Case{"City_01", high + 6.f}}) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.angle));
        StartLevel(c.scene);
        skyrail::SpikeWheel& wheel = CreateWheel(c.angle);
        engine::Ref<skyrail::SpikeWheel> alive = &wheel;
        ASSERT_GT(StepUntil([&] { return !alive; }, 30 * 6), 0);
        EXPECT_EQ(skyrail::GameManager::instance->otherEnemysOnScene, 0);
        // The robot being alive shows that the wheel was ended by the limit and not by reaching
        // the robot.
        EXPECT_TRUE(skyrail::Player::alive);
        // Exactly one explosion also means that none is left over from the case before, since the
        // same world serves all four.
        EXPECT_EQ(world.FindComponents<skyrail::Explosion>().size(), 1u);
    }
}

// --- Bonuses and the shield -----------------------------------------------------------------------------

TEST_F(Templates, EveryAsteroidHasBothLabelsHiddenAndBothBonuses) {
    // The labels and bonuses belong to the kinds alike, because a wave may mark an asteroid of
    // whichever kind it creates.
    for (const content::AsteroidKind& kind : content::AsteroidKinds()) {
        SCOPED_TRACE(kind.path);
        engine::GameObject& root = Make(kind.path);
        auto& asteroid = *root.GetComponent<skyrail::SimpleAsteroid>();
        for (engine::GameObject* label :
             {asteroid.textBonusTransform.Get(), asteroid.textShieldTransform.Get()}) {
            ASSERT_NE(label, nullptr);
            // The label hangs on the root directly, next to the spinning body and not under it.
            EXPECT_EQ(label->transform().Parent(), &root.transform()) << "it does not spin with the rock";
            EXPECT_FALSE(label->ActiveSelf()) << "a mark shows it";
            auto* hider = label->GetComponent<skyrail::TexBonus>();
            ASSERT_NE(hider, nullptr);
            EXPECT_EQ(hider->meshRenderer.Get(), label->GetComponent<engine::MeshRenderer>());
            EXPECT_GT(label->transform().Position().y, asteroid.objTransform->transform().Position().y);
        }
        // The index carries the meaning: 0 is the score bonus and 1 the shield. Swapping the two
        // would make a marked asteroid drop the wrong pickup.
        ASSERT_NE(asteroid.bonusObj[0], nullptr);
        ASSERT_NE(asteroid.bonusObj[1], nullptr);
        EXPECT_EQ(asteroid.bonusObj[0]->path, content::kScoreBonusPath);
        EXPECT_EQ(asteroid.bonusObj[1]->path, content::kShieldBonusPath);
    }
}

// Both pickups share one component and differ in bonusTriggerType, so the type is checked against
// the path it was made from.
TEST_F(Templates, EachPickupIsABonusTriggerOfItsKindWithEmbersThatRemoveThemselves) {
    struct Case {
        const char* path;
        skyrail::BonusTrigger::BonusTriggerType type;
    };
    for (const Case c : {Case{content::kScoreBonusPath, skyrail::BonusTrigger::BonusTriggerType::SCORE},
                         Case{content::kShieldBonusPath, skyrail::BonusTrigger::BonusTriggerType::SHIELD}}) {
        SCOPED_TRACE(c.path);
        engine::GameObject& root = Make(c.path);
        auto* pickup = root.GetComponent<skyrail::BonusTrigger>();
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->bonusTriggerType, c.type);
        EXPECT_EQ(pickup->myTransform.Get(), &root);
        EXPECT_NE(root.Tag(), "Enemy") << "the robot's shots fly through it";
        EXPECT_NE(root.Tag(), "Player");
        ASSERT_NE(root.GetComponent<engine::SphereCollider>(), nullptr);
        EXPECT_TRUE(root.GetComponent<engine::SphereCollider>()->IsTrigger());
        ASSERT_NE(pickup->embersParticle.Get(), nullptr);
        EXPECT_FALSE(pickup->embersParticle->PlayOnAwake());
        // The remover has to sit on the embers' own object, because the embers outlive the pickup
        // and nothing else would clear them away.
        EXPECT_NE(pickup->embersParticle->gameObject().GetComponent<skyrail::DestroyOnParticleStoped>(),
                  nullptr)
            << "left behind, they must go once played";
        EXPECT_FALSE(root.GetComponentsInChildren<engine::MeshRenderer>().empty());
    }
}

// The shield is placed by the robot, so the level has to be running before the template is
// instantiated.
TEST_F(Templates, TheShieldIsAPowerUpShieldWithAGrowingVolumeAndAScrollingSkin) {
    StartLevel();
    engine::GameObject& root = Make(content::kShieldPath);
    auto* shield = root.GetComponent<skyrail::PowerUpShield>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->myTransform.Get(), &root);
    EXPECT_NE(root.Tag(), "Player") << "asteroids would take it for the robot";
    EXPECT_NE(root.Tag(), "Enemy");
    ASSERT_NE(shield->ps.Get(), nullptr);
    ASSERT_NE(shield->bonusTexTransform.Get(), nullptr);
    EXPECT_TRUE(shield->bonusTexTransform->transform().IsChildOf(root.transform()));
    EXPECT_NE(root.GetComponentInChildren<skyrail::ShieldMaterialOffset>(), nullptr);
    // This is read before the first step; from then on the shield grows.
    EXPECT_EQ(root.transform().LocalScale(), engine::Vec3::Zero()) << "it starts at size 0 by the robot";
    Step(30);
    // Grown, it holds the robot: its volume reaches past the robot's top and down to the rail.
    const float radius = root.GetComponent<engine::SphereCollider>()->WorldRadius();
    const engine::Vec3 centre = root.transform().Position();
    EXPECT_GT(centre.y + radius, Robot().transform().Position().y + 4.f);
    EXPECT_LT(centre.y - radius, L::kRailHeight + 0.5f);
    // The shield is removed while the level still stands, and one more frame is stepped so that
    // what its removal sets off runs within the test.
    world.Destroy(&root);
    Step();
}

// The drop is followed from the mark on the asteroid to the robot's reward, once for each kind of
// bonus. The score bonus comes first, so that no shield is up when the test expects none.
TEST_F(Templates, AMarkedAsteroidShotDownOverTheRobotDropsItsBonusWhichTheRobotCollects) {
    StartLevel();
    struct Case {
        bool shield;
        const char* label;
    };
    for (const Case c : {Case{false, "LabelScore"}, Case{true, "LabelShield"}}) {
        SCOPED_TRACE(c.label);
        skyrail::SimpleAsteroid& rock = CreateAsteroid("Asteroids/Small", L::kArcMiddleAngle, 0, 1.f);
        // Exactly one of the two marks is set, and before the asteroid has finished its entry, so
        // the matching label is expected to be showing once it can move.
        rock.bonus = !c.shield;
        rock.shield = c.shield;
        ASSERT_GT(StepUntil([&] { return rock.canMove; }, 40), 0);
        engine::GameObject* label = rock.textBonusTransform.Get();
        if (c.shield) label = rock.textShieldTransform.Get();
        EXPECT_TRUE(label->ActiveInHierarchy());
        engine::Ref<engine::GameObject> labelAlive = label;
        const int scoreBefore = Robot().currentScore;
        // One hit is enough for the small kind. The pickup must exist right after the call, and it
        // is read from the rock before the next step, since the rock does not survive.
        rock.ReceiveDamage(skyrail::SimpleShot::kDamage);
        ASSERT_NE(rock.bonusTrigger.Get(), nullptr);
        engine::Ref<skyrail::BonusTrigger> pickup = rock.bonusTrigger.Get();
        // The label changes hands: it leaves the asteroid for the pickup, falls with it and must
        // disappear with it.
        EXPECT_EQ(label->transform().Parent(), &pickup->transform());
        ASSERT_GT(StepUntil([&] { return !pickup; }, 30 * 5), 0) << "it falls onto the robot";
        EXPECT_FALSE(labelAlive);
        const int gained = Robot().currentScore - scoreBefore;
        // A score bonus gives the small kind's score plus 1000. A shield bonus leaves the
        // asteroid's score alone and puts up one shield instead, which the next check counts.
        EXPECT_EQ(gained, content::AsteroidKinds()[1].score + (c.shield ? 0 : 1000));
        EXPECT_EQ(world.FindComponents<skyrail::PowerUpShield>().size(), c.shield ? 1u : 0u);
    }
}

TEST_F(Templates, LabelsOfPickupsLyingTogetherStandInAColumnAndAPickupApartKeepsItsOwn) {
    StartLevel();
    // Three marked rocks shot down in one place, away from the robot, and one well apart.
    struct Drop {
        float angle;
        bool shield;
    };
    const float pile = L::kArcMiddleAngle + 24.f;
    // Two pickups fall at the same angle, a third half a degree beside them, and the last 40
    // degrees away, on the other side of the arc's middle. The pile mixes score and shield labels,
    // so the column has to work across both kinds.
    const std::vector<Drop> drops = {{pile, false}, {pile, true}, {pile + 0.5f, false}, {pile - 40.f, false}};
    std::vector<engine::Ref<engine::GameObject>> labels;
    for (const Drop& d : drops) {
        skyrail::SimpleAsteroid& rock = CreateAsteroid("Asteroids/Small", d.angle, 0, 0.f);
        rock.bonus = !d.shield;
        rock.shield = d.shield;
        ASSERT_GT(StepUntil([&] { return rock.canMove; }, 40), 0);
        // The label is taken before the damage is dealt, because the rock is gone afterwards while
        // the label lives on with its pickup.
        labels.push_back(d.shield ? rock.textShieldTransform.Get() : rock.textBonusTransform.Get());
        rock.ReceiveDamage(skyrail::SimpleShot::kDamage);
        ASSERT_NE(rock.bonusTrigger.Get(), nullptr);
    }
    // Five seconds are allowed for the fall. Heights are compared only after that, since labels
    // still falling would have no settled place.
    Step(30 * 5);  // all of them come to rest on the rail
    std::vector<engine::Bounds> boxes;
    for (const auto& label : labels) {
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->ActiveInHierarchy());
        boxes.push_back(label->GetComponent<engine::MeshRenderer>()->WorldBounds());
    }
    // The first three drops give the pairs 0-1, 0-2 and 1-2. The fourth is left out because it
    // stands elsewhere on the rail.
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            const float lowI = boxes[i].center.y - boxes[i].extents.y;
            const float lowJ = boxes[j].center.y - boxes[j].extents.y;
            // Two labels are apart when the bottom of one is at or above the top of the other.
            // With a centre at 3 and an extent of 0.5, a label spans 2.5 to 3.5, so its neighbour
            // must start at 3.5 or higher, or end at 2.5 or lower.
            const bool apart = lowI >= lowJ + 2.f * boxes[j].extents.y || lowJ >= lowI + 2.f * boxes[i].extents.y;
            EXPECT_TRUE(apart) << "labels " << i << " and " << j << " overprint at heights " << boxes[i].center.y
                               << " and " << boxes[j].center.y;
        }
    }
    // The first dropped lies lowest, at the height every lone pickup's label has.
    EXPECT_NEAR(boxes[0].center.y, boxes[3].center.y, 1e-3f);
    // Height follows the order of dropping, so a later pickup stacks its label on top and does not
    // push the earlier ones up.
    EXPECT_LT(boxes[0].center.y, boxes[1].center.y);
    EXPECT_LT(boxes[1].center.y, boxes[2].center.y);
}

TEST_F(Templates, AShieldedRobotSurvivesAWheelRollingIntoItAndTheWheelExplodes) {
    StartLevel();
    world.Instantiate(world.LoadTemplate(content::kShieldPath));
    // The shield comes straight from its template and not through a pickup, so the flag is set by
    // hand here.
    skyrail::GameManager::instance->canGetShield = false;
    auto* wheel = &Make(content::kSpikeWheelPath);
    auto& spikes = *wheel->GetComponent<skyrail::SpikeWheel>();
    spikes.movementType = skyrail::SpikeWheel::MovementType::SIMPLE;
    // Sixteen degrees at 2 degrees per second are at most eight seconds of rolling, within the ten
    // allowed, and the shield has time to grow before the wheel arrives.
    spikes.angle = L::kArcMiddleAngle - 16.f;
    skyrail::GameManager::instance->otherEnemysOnScene += 1;
    spikes.Init(0.5f, nullptr);
    engine::Ref<skyrail::SpikeWheel> alive = &spikes;
    ASSERT_GT(StepUntil([&] { return !alive; }, 30 * 10), 0) << "it reached the shield";
    EXPECT_TRUE(skyrail::Player::alive);
    EXPECT_EQ(Robot().currentHealth, Robot().maxHealth);
    // A count of 0 means that the wheel took itself off exactly once, although it ended on the
    // shield and not at a map limit.
    EXPECT_EQ(skyrail::GameManager::instance->otherEnemysOnScene, 0);
}

}  // namespace
