// The city scenes as the game code finds them: markers and volumes, the rail line and its state machine, the
// fog, the camera's intro and its rig, the managers and what they were given, and the two cities' own looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <set>
#include <vector>

#include "ContentWorld.h"
#include "content/Layout.h"
#include "content/city/CityLook.h"
#include "content/city/InitialEffect.h"
#include "content/city/RailLine.h"
#include "content/player/Robot.h"
#include "content/scenes/CityScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/core/SoundManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/hud/HudManager.h"

namespace L = content::layout;
using engine::Vec3;

namespace {

// Frame counts in these tests reckon 30 frames to the second. The cast drops any fraction, so a
// wait for the end of the intro needs some frames to spare.
constexpr int kIntroFrames = static_cast<int>(L::kIntroSeconds * 30.f);

// Height is left out, so points at rail height or ride height can be measured against the map
// centre directly.
float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The meshes of the city's towers: one per chunk, the children of "Towers".
std::vector<const engine::Mesh*> TowerMeshes(engine::World& world) {
    // The pointers are borrowed from the renderers, so use them while the scene that was searched
    // is still loaded. Renderers without a mesh are skipped, so callers can dereference each
    // entry.
    std::vector<const engine::Mesh*> meshes;
    for (auto* renderer : world.FindComponents<engine::MeshRenderer>()) {
        if (renderer->transform().Root().gameObject().Name() == "Towers" && renderer->GetMesh())
            meshes.push_back(renderer->GetMesh().get());
    }
    return meshes;
}

// The parameter is the scene's name, so each test body runs once per city in a world of its own.
// Call Open() first: the accessors search the loaded scene and dereference what they find without
// a check.
class CityScene : public content_test::ContentWorld, public ::testing::WithParamInterface<const char*> {
protected:
    void Open() {
        world.LoadSceneNow(GetParam());
        Step();  // the first frame: every component has started
    }
    skyrail::AnimationManager& Animation() { return *world.FindComponent<skyrail::AnimationManager>(); }
    engine::Animator& CameraAnimator() { return *Animation().animCamera; }
    engine::GameObject& CameraObject() { return *world.Find(content::kCameraName); }
    // Waits for the manager's flag rather than the animator's "Done" state, because the hand-over
    // to the rig follows that state by a few frames. The 30 extra frames cover this. Callers read
    // a result above 0 as success.
    int StepUntilIntroDone() {
        return StepUntil([&] { return Animation().initialCameraAnimDone; }, kIntroFrames + 30);
    }
};

// The lookups go by tag, as the game's do, and the manager must hold the very object found under
// "MapCenter", not another at the same place.
TEST_P(CityScene, HoldsTheMarkersAndVolumesTheGameLooksFor) {
    Open();
    engine::GameObject* centre = world.FindWithTag("MapCenter");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->transform().Position(), L::kMapCenter);
    auto* manager = world.FindComponent<skyrail::GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->mapCenter.Get(), centre);
    EXPECT_EQ(manager->mapRadius, L::kMapRadius);

    engine::GameObject* ground = world.FindWithTag("Ground");
    ASSERT_NE(ground, nullptr);
    auto* slab = ground->GetComponent<engine::BoxCollider>();
    ASSERT_NE(slab, nullptr);
    EXPECT_TRUE(slab->IsTrigger());
    EXPECT_NEAR(slab->WorldBounds().Max().y, L::kGroundTop, 1e-3f);
    // Samples the middle of the arc and 40 degrees to either side. Each point is lowered to half a
    // unit under the slab's top, so the test asks whether the slab lies under the path and not
    // whether a point on its very face counts as inside.
    for (float angle : {L::kArcMiddleAngle - 40.f, L::kArcMiddleAngle, L::kArcMiddleAngle + 40.f}) {
        Vec3 below = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, angle);
        below.y = L::kGroundTop - 0.5f;
        EXPECT_TRUE(slab->WorldBounds().Contains(below)) << angle;
    }

    std::vector<engine::GameObject*> limits = world.FindAllWithTag("MapLimit");
    // Asserted, not expected: the loop below would pass without checking anything if no limits
    // were found. The markers are checked for their distance from the centre and their height, not
    // for their angles.
    ASSERT_EQ(limits.size(), std::size(L::kMapLimitAngles));
    for (size_t i = 0; i < limits.size(); ++i) {
        Vec3 at = limits[i]->transform().Position();
        EXPECT_NEAR(HorizontalDistance(at, L::kMapCenter), L::kMapRadius, 1e-3f);
        EXPECT_FLOAT_EQ(at.y, L::kRideHeight);
        EXPECT_NE(limits[i]->GetComponent<engine::BoxCollider>(), nullptr);
    }
}

TEST_P(CityScene, TheRailLineIsAGlowingLoopRoundTheRailWithTheArcInTheMiddle) {
    Open();
    engine::GameObject* rail = world.Find(content::kRailLineName);
    ASSERT_NE(rail, nullptr);
    auto* line = rail->GetComponent<engine::LineStrip>();
    ASSERT_NE(line, nullptr);
    // The count must hold before the points are read, as the loop below indexes up to kRailPoints
    // - 1.
    ASSERT_EQ(line->PointCount(), L::kRailPoints);
    // The loop is closed by repeating the first point as the last, so the comparison is exact and
    // has no tolerance.
    EXPECT_EQ(line->GetPosition(0), line->GetPosition(L::kRailPoints - 1));
    for (int i = 0; i < L::kRailPoints; ++i) {
        Vec3 p = line->GetPosition(i);
        EXPECT_NEAR(HorizontalDistance(p, L::kMapCenter), L::kMapRadius, 1e-3f) << i;
        EXPECT_FLOAT_EQ(p.y, L::kRailHeight) << i;
    }
    // The middle of the list is the rail's front point, in front of the camera.
    Vec3 middle = (line->GetPosition(49) + line->GetPosition(50)) * 0.5f;
    // Points 49 and 50 are the middle pair of a list of 100, and their average lies between them.
    // A change to kRailPoints has to move these two indices as well. The front of the rail is the
    // side with the smaller z, since the resting camera looks towards greater z.
    EXPECT_NEAR(middle.x, 0.f, 0.1f);
    EXPECT_LT(middle.z, L::kMapCenter.z);
    EXPECT_EQ(line->GetMaterial()->ShaderName(), "Additive");
    EXPECT_EQ(Animation().animLineRenderer.Get(), rail->GetComponent<engine::Animator>());
}

TEST_P(CityScene, TheRailLightsUpWhenTheIntroEndsAndColor02FlashesItRedBriefly) {
    Open();
    engine::Animator& rail = *Animation().animLineRenderer;
    auto* line = rail.gameObject().GetComponent<engine::LineStrip>();
    // A copy taken while the rail is still dark; the state machine changes the line's colour later
    // on, and the lit colour is compared with this one.
    const engine::Color dark = line->StartColor();
    EXPECT_EQ(rail.CurrentStateName(), "Dark");
    ASSERT_GT(StepUntilIntroDone(), 0);
    // The rail follows the end of the intro with a transition of its own, so it gets up to 60 more
    // frames to reach "Idle".
    ASSERT_GT(StepUntil([&] { return rail.CurrentStateName() == "Idle"; }, 60), 0);
    const engine::Color lit = line->StartColor();
    // The three channels are summed, so the line must gain brightness; a mere change of hue would
    // not pass.
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.5f);

    Animation().LineRendererColor("Color02");
    // Two frames let the animator take up the trigger and enter the state before its name and
    // colour are read.
    Step(2);
    EXPECT_EQ(rail.CurrentStateName(), "Color02");
    const engine::Color flash = line->StartColor();
    EXPECT_GT(flash.r, 0.8f);
    EXPECT_LT(flash.g, 0.5f);
    EXPECT_LT(flash.b, 0.5f);
    // Short: back in less than half a second, and a second hit restarts the flash.
    int back = StepUntil([&] { return rail.CurrentStateName() == "Idle"; }, 30);
    EXPECT_GT(back, 0);
    // 15 frames at 30 to the second are the half second allowed for the flash.
    EXPECT_LE(back, 15);
    // The other two triggers name their states too. Each round waits for "Idle" again, so the next
    // trigger starts from the same state as the first.
    for (const char* trigger : {"Color01", "Color03"}) {
        Animation().LineRendererColor(trigger);
        Step(2);
        EXPECT_EQ(rail.CurrentStateName(), trigger);
        EXPECT_GT(StepUntil([&] { return rail.CurrentStateName() == "Idle"; }, 30), 0) << trigger;
    }
}

// The camera has two drivers, the intro's animator and the rig, and they must not be enabled
// together or both would write its pose. The test follows the hand-over: rig off during the sweep,
// then animator off and rig on, with the camera staying at the rest pose.
TEST_P(CityScene, TheIntroSweepsInAndEndsAtTheRestPoseWhereTheRigKeepsTheCamera) {
    Open();
    engine::Animator& intro = CameraAnimator();
    EXPECT_EQ(&intro.gameObject(), &CameraObject());
    auto* rig = CameraObject().GetComponent<skyrail::CameraManager>();
    ASSERT_NE(rig, nullptr);
    // Checked right after the first frame: a rig enabled from the start would pull the camera away
    // from the intro's path.
    EXPECT_FALSE(rig->Enabled());
    EXPECT_EQ(Animation().cameraManager.Get(), rig);
    ASSERT_NE(rig->pivot.Get(), nullptr);
    EXPECT_EQ(rig->pivot->Name(), content::kCameraPivotName);

    // It starts far out and high over the city, and the rig does not move it meanwhile.
    const Vec3 start = CameraObject().transform().Position();
    EXPECT_GT(start.y, 40.f);
    EXPECT_GT((start - L::kCameraRest).Length(), 100.f);
    // Half way through, the camera must be nearer to its rest position than at the start, yet
    // still in the animator's hands.
    Step(kIntroFrames / 2);
    EXPECT_NE(intro.CurrentStateTag(), "Done");
    EXPECT_FALSE(rig->Enabled());
    const Vec3 halfWay = CameraObject().transform().Position();
    EXPECT_LT((halfWay - L::kCameraRest).Length(), (start - L::kCameraRest).Length());

    // About half the intro is left by now, so a limit of its full length leaves ample room.
    int frames = StepUntil([&] { return intro.CurrentStateTag() == "Done"; }, kIntroFrames);
    EXPECT_GT(frames, 0) << "the intro reaches its \"Done\" state within " << L::kIntroSeconds << " s";
    EXPECT_EQ(intro.CurrentStateName(), "Done");
    Step(3);  // the hand-over, then the rig's first frame
    EXPECT_TRUE(Animation().initialCameraAnimDone);
    EXPECT_TRUE(rig->Enabled());
    EXPECT_EQ(skyrail::CameraManager::Instance(), rig);
    EXPECT_FALSE(intro.Enabled());

    // Two seconds of holding still. The assertions stop at the first frame that drifts instead of
    // reporting up to 60 of them.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const engine::Transform& t = CameraObject().transform();
        ASSERT_NEAR((t.Position() - L::kCameraRest).Length(), 0.f, 1e-3f) << "frame " << frame;
        Vec3 forward = t.Forward();
        // The rest pose is a pitch alone, without yaw. Comparing forward vectors catches an error
        // in either of these, but a roll about the view axis would not show.
        Vec3 expected = engine::Quat::Euler(L::kCameraPitch, 0.f, 0.f) * Vec3::Forward();
        ASSERT_NEAR((forward - expected).Length(), 0.f, 1e-3f) << "frame " << frame;
    }
    auto* lens = CameraObject().GetComponent<engine::Camera>();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->FieldOfView(), L::kCameraFieldOfView);
}

TEST_P(CityScene, TheHudStartsTheLevelOnceTheIntroIsDone) {
    Open();
    ASSERT_NE(world.FindComponent<skyrail::HudManager>(), nullptr);
    // Looks in the middle of the intro first, so that a level started too early is caught as well
    // as one that does not start.
    Step(kIntroFrames / 2);
    EXPECT_FALSE(skyrail::Player::alive);
    StepUntilIntroDone();
    // Leaves the HUD two frames to notice that the intro is done.
    Step(2);
    EXPECT_TRUE(skyrail::Player::alive);
}

TEST_P(CityScene, TheFogThickensFromTheIntrosWideViewToThePlayFog) {
    Open();
    auto& settings = world.Get<engine::RenderSettings>();
    engine::Animator& fog = *Animation().animFog;
    EXPECT_EQ(fog.CurrentStateName(), "Wide");
    EXPECT_TRUE(settings.FogEnabled());
    // Kept from the wide state, as the settings hold just the current distance.
    const float wide = settings.FogEnd();
    StepUntilIntroDone();
    // The fog changes after the intro, over some time: up to 150 frames, or five seconds, are
    // allowed. The two frames after that let the new state's values reach the settings.
    ASSERT_GT(StepUntil([&] { return fog.CurrentStateName() == "Play"; }, 150), 0);
    Step(2);
    // Thicker fog means a nearer end; it must come in by more than 50 units, and the start must
    // stay in front of it.
    EXPECT_LT(settings.FogEnd(), wide - 50.f);
    EXPECT_LT(settings.FogStart(), settings.FogEnd());
}

TEST_P(CityScene, TheCentrePieceRocksAndTheSearchlightsSwing) {
    Open();
    skyrail::AnimationManager& animation = Animation();
    ASSERT_NE(animation.centerCity.Get(), nullptr);
    EXPECT_NE(animation.centerCityRotSpeed, 0.f);
    // Each frame's turn stays below a degree, or the rocking could step over its turning points.
    EXPECT_LT(std::fabs(animation.centerCityRotSpeed) / 30.f, 1.f);
    ASSERT_FALSE(animation.lights.empty());
    // The three lists run parallel to the lights, with one entry per light under the same index,
    // so a light added to one must be added to all of them.
    EXPECT_EQ(animation.lightRotationY.size(), animation.lights.size());
    EXPECT_EQ(animation.lightRate.size(), animation.lights.size());
    EXPECT_EQ(animation.lightTime.size(), animation.lights.size());

    std::vector<float> yaws;
    for (auto& light : animation.lights)
        yaws.push_back(light->transform().LocalEulerAngles().y);
    float lowest = 0.f, highest = 0.f;
    // A full minute, 1800 frames, so that the slow rocking passes both of its turning points.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Step();
        float roll = animation.centerCity->transform().EulerAngles().z;
        // Folds an angle given as 0 to 360 into -180 to 180, so that a lean to the negative side
        // compares as one: 335 becomes -25.
        if (roll > 180.f) roll -= 360.f;
        lowest = std::min(lowest, roll);
        highest = std::max(highest, roll);
    }
    // Each turning point is boxed in from both sides: the lowest roll lies between -32 and -25
    // degrees, the highest between 12 and 17. The swing is lopsided, so the two limits can't be
    // swapped or mirrored.
    EXPECT_LT(lowest, -25.f);
    EXPECT_GT(highest, 12.f);
    EXPECT_GT(lowest, -32.f);
    EXPECT_LT(highest, 17.f);
    int moved = 0;
    for (size_t i = 0; i < yaws.size(); ++i) {
        float yaw = animation.lights[i]->transform().LocalEulerAngles().y;
        // Compares the last frame with the first, and a light may happen to be back near its
        // starting yaw by then. That is why one light that moved is enough.
        if (std::fabs(yaw - yaws[i]) > 1.f) ++moved;
        EXPECT_LE(yaw, 100.5f);
    }
    EXPECT_GT(moved, 0);
}

TEST_P(CityScene, TheOpeningEffectsAppearThreeTimesAndGoAgain) {
    Open();
    int most = 0;
    // Eight seconds, one longer than the point at which the effects must be gone.
    for (int frame = 0; frame < 30 * 8; ++frame) {
        Step();
        int now = 0;
        for (engine::GameObject* object : world.FindAllWithTag("Untagged")) {
            if (object->Name() == "InitialEffect") ++now;
        }
        // Keeps the largest number alive at the same moment. This shows that the effects overlap,
        // but not how many there were in all; the manager's own counter gives that at the end.
        most = std::max(most, now);
        if (frame == 30 * 7) {
            EXPECT_EQ(now, 0) << "every effect has removed itself";
        }
    }
    EXPECT_GE(most, 2);
    EXPECT_EQ(Animation().currentCountParticle, 3.f);
}

TEST_P(CityScene, TheSoundManagerPlaysTheCitysTrackAndHoldsTheOtherClips) {
    Open();
    auto* sound = world.FindComponent<skyrail::SoundManager>();
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->music.size(), 3u);
    // Reads every sample, so a clip whose samples are deferred is made in full here, which a
    // silent mixer would not do.
    auto peak = [](const engine::AudioClip& clip) {
        float most = 0.f;
        for (float sample : clip.Samples())
            most = std::max(most, std::fabs(sample));
        return most;
    };
    for (const auto& clip : sound->music) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Seconds(), 1.f) << clip->Name();
        // Between 0.5 and 1 the clip is clearly audible and stays within full scale.
        EXPECT_GT(peak(*clip), 0.5f) << clip->Name();
        EXPECT_LE(peak(*clip), 1.f) << clip->Name();
    }
    ASSERT_FALSE(sound->explosion.empty());
    ASSERT_NE(sound->explosion[0], nullptr);
    EXPECT_GT(peak(*sound->explosion[0]), 0.5f);
    EXPECT_LT(sound->explosion[0]->Seconds(), 3.f);
    // The level's track is a loop that plays from the first frame; the end jingle is short.
    ASSERT_NE(sound->MusicSource(), nullptr);
    EXPECT_TRUE(sound->MusicSource()->IsPlaying());
    EXPECT_TRUE(sound->MusicSource()->Loop());
    EXPECT_EQ(sound->MusicSource()->Clip(), sound->music[0]);
    EXPECT_LT(sound->music[skyrail::SoundManager::kEndMusic]->Seconds(),
              sound->music[skyrail::SoundManager::kLevelMusic]->Seconds());
    // One sound effect on top of the music, then a frame for it to be handled; the check is that
    // no error was reported up to here.
    sound->PlayOneShootSound(0);
    Step();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_P(CityScene, ItsSceneryIsAFewMergedMeshes) {
    Open();
    // The scenery, that is: the robot's parts are meshes of their own; the towers, a few dozen chunks of the
    // city, are counted apart.
    std::vector<engine::MeshRenderer*> renderers;
    for (auto* renderer : world.FindComponents<engine::MeshRenderer>()) {
        const std::string& root = renderer->transform().Root().gameObject().Name();
        if (root != content::kRobotName && root != "Towers") renderers.push_back(renderer);
    }
    EXPECT_LT(renderers.size(), 24u);
    const std::vector<const engine::Mesh*> towers = TowerMeshes(world);
    // An upper limit on the chunks and a lower one on their vertices together: the city must be
    // rich in detail, yet merged into few meshes.
    EXPECT_LE(towers.size(), 64u);
    size_t vertices = 0;
    for (const engine::Mesh* mesh : towers)
        vertices += mesh->positions.size();
    EXPECT_GT(vertices, 20000u) << "a whole city of towers";
}

TEST_P(CityScene, RoofsNearTheRailStayLowAndClearOfTheLevel) {
    Open();
    std::vector<const engine::Mesh*> towers = TowerMeshes(world);
    ASSERT_FALSE(towers.empty());
    // Both start at the city's floor, so a zone without any vertices reports the floor as its
    // highest point.
    float highestNear = L::kCityFloor, highestFar = L::kCityFloor;
    for (const engine::Mesh* mesh : towers) {
        for (const Vec3& p : mesh->positions) {
            // The reference picks which of the two maxima this vertex may raise. Mesh positions
            // are used as world positions, without applying the object's transform.
            float& highest = HorizontalDistance(p, L::kMapCenter) < L::kCityLowZone ? highestNear : highestFar;
            highest = std::max(highest, p.y);
        }
    }
    EXPECT_LE(highestNear, L::kCityRoofLimit + 1e-3f);
    // The lower bound proves that there are roofs near the rail at all and that they come within 6
    // units of the limit; an empty zone would pass the upper bound alone.
    EXPECT_GT(highestNear, L::kCityRoofLimit - 6.f);
    EXPECT_GT(highestFar, L::kCityRoofLimit) << "the skyline rises towards the horizon";
}

// The towers are drawn by chunk: from the camera at rest the chunks behind it or beside the view are left out,
// and a chunk takes only the point lights that reach it: a searchlight lights the chunk of the tower it stands
// on, the robot's small lamp over the rail reaches none of the low roofs below it.
TEST_P(CityScene, FromTheCameraAtRestOnlyTheTowersInViewAreDrawnEachLitByTheLampsNearIt) {
    Open();
    world.SetQualityLevel(4);  // every light
    // The frame plan depends on the camera, so it is built after the intro has ended and the rig
    // has settled the view.
    StepUntilIntroDone();
    Step(3);
    // A set, to tell the batches of towers from those of other meshes by the mesh they draw.
    std::set<const engine::Mesh*> towers;
    size_t everyVertex = 0;
    for (const engine::Mesh* mesh : TowerMeshes(world)) {
        towers.insert(mesh);
        everyVertex += mesh->positions.size();
    }
    ASSERT_GT(towers.size(), 1u);
    engine::FramePlan plan;
    plan.Build(world, 1280, 720);
    ASSERT_EQ(plan.Views().size(), 1u);

    const Vec3 robotLamp = world.Find("FrontLight")->transform().Position();
    std::vector<Vec3> searchlights;
    for (auto& light : Animation().lights)
        searchlights.push_back(light->transform().Position());
    // Lights in the plan are matched to those of the scene by position, so the positions are read
    // after the last step and before anything can move.
    auto isAt = [](const engine::PlanLight& light, Vec3 at) { return (light.position - at).Length() < 1e-3f; };
    // The robot's lamp must be in the plan to begin with. Were it missing there, the later check
    // that it lights no tower would pass without proving anything.
    bool robotLampInView = false;
    for (const engine::PlanLight& light : plan.Lights())
        robotLampInView = robotLampInView || (!light.directional && isAt(light, robotLamp));
    ASSERT_TRUE(robotLampInView);

    size_t drawnVertices = 0;
    int unlitChunks = 0;
    std::vector<int> chunksLitBy(searchlights.size(), 0);
    for (const engine::PlanBatch& batch : plan.Batches()) {
        if (batch.kind != engine::PlanBatch::Kind::Mesh || !towers.contains(batch.mesh)) continue;
        drawnVertices += batch.mesh->positions.size();
        // The comparison adds 1 for a chunk that no point light reaches.
        unlitChunks += batch.pointLightCount == 0;
        for (int k = 0; k < batch.pointLightCount; ++k) {
            // A batch holds indices into the plan's list of lights, of which the first
            // pointLightCount are in use.
            const engine::PlanLight& light = plan.Lights()[batch.pointLights[k]];
            EXPECT_FALSE(isAt(light, robotLamp)) << batch.mesh->Name();
            for (size_t s = 0; s < searchlights.size(); ++s)
                chunksLitBy[s] += isAt(light, searchlights[s]);
        }
    }
    // Whole-number arithmetic: of 20000 vertices, fewer than 12000 may be drawn.
    EXPECT_LT(drawnVertices, everyVertex * 6 / 10) << "the towers out of view are left out";
    EXPECT_GT(unlitChunks, 0);
    for (size_t s = 0; s < searchlights.size(); ++s) {
        EXPECT_GE(chunksLitBy[s], 1) << "searchlight " << s;
        // The division rounds down: with 64 chunks a searchlight may reach at most 15. Together
        // with the line above this needs at least 8 chunks, since 7 / 4 is 1 and leaves no number
        // that satisfies both.
        EXPECT_LT(static_cast<size_t>(chunksLitBy[s]), towers.size() / 4) << "searchlight " << s;
    }
}

// The names are handed to LoadSceneNow as they stand, so a further city joins all the tests above
// by being added here.
INSTANTIATE_TEST_SUITE_P(BothCities, CityScene, ::testing::Values("City_00", "City_01"));

// Not parameterised, because its test loads both cities one after the other in the same world to
// compare them.
class Cities : public content_test::ContentWorld {};

// Checks the difference twice: first in the two descriptions, then in the loaded scenes, so a
// scene that ignored its description would be caught.
TEST_F(Cities, EachCityHasItsOwnSkySkylineAndMusic) {
    const content::CityLook& first = content::FirstCity();
    const content::CityLook& second = content::SecondCity();
    EXPECT_EQ(first.scene, "City_00");
    EXPECT_EQ(second.scene, "City_01");
    EXPECT_NE(first.skyline, second.skyline);
    EXPECT_NE(first.music, second.music);
    // A dark blue night against a violet dusk: the first sky's horizon is blue, the second's red over blue.
    EXPECT_GT(first.skyHorizon.b, first.skyHorizon.r);
    EXPECT_GT(second.skyHorizon.r, second.skyHorizon.b);

    // What is noted of a city while it is the loaded scene. The track serves for identity alone
    // and is not dereferenced.
    struct Seen {
        engine::Color horizon;
        size_t towerVertices = 0;
        const engine::AudioClip* track = nullptr;
    };
    auto look = [&](const char* scene) {
        world.LoadSceneNow(scene);
        // One frame lets the components start before the sky, towers and music are read.
        Step();
        Seen seen;
        seen.horizon = world.Get<engine::RenderSettings>().SkyMaterial()->GetColor("_HorizonColor");
        for (const engine::Mesh* mesh : TowerMeshes(world))
            seen.towerVertices += mesh->positions.size();
        seen.track = world.FindComponent<skyrail::SoundManager>()->music[0].get();
        return seen;
    };
    Seen a = look("City_00");
    Seen b = look("City_01");
    EXPECT_NE(a.horizon, b.horizon);
    EXPECT_NE(a.towerVertices, b.towerVertices);
    EXPECT_NE(a.track, b.track);
}

}  // namespace
