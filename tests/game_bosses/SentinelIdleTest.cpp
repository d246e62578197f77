// The Sentinel's idle animation, as the menu's preview runs it from its first frame and the boss runs it
// once its fight has begun.
#include <gtest/gtest.h>

#include <string>

#include "SentinelWorld.h"
#include "engine/math/Quat.h"
#include "game/bosses/SentinelBossVisualization.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace game_bosses_test {
namespace {

// None of these tests calls StartLevel, so the preview has to animate from its own component and
// child objects alone, with no fight to begin.
class Preview : public BossesWorld {
protected:
    // Builds the smallest object the animation can move. Body is added first because the component
    // finds parentTransform by itself, which the first test expects to be child 0. The ring order
    // matters too: parts 0 and 1 spread along +x and -x, parts 2 and 3 along +y and -y.
    skyrail::SentinelBossVisualization& MakePreview() {
        GameObject& root = world.CreateObject("preview");
        GameObject& body = root.AddChild("Body");
        auto& preview = root.AddComponent<skyrail::SentinelBossVisualization>();
        for (int i = 0; i < 4; ++i)
            preview.listFrontRingTransform.emplace_back(&body.AddChild("FrontRing_" + std::to_string(i)));
        preview.backRingTransform = &body.AddChild("BackRing");
        preview.centerTransform = &body.AddChild("Center");
        return preview;
    }
};

TEST_F(Preview, MovesFromItsFirstFrame) {
    skyrail::SentinelBossVisualization& preview = MakePreview();
    Step();
    ASSERT_TRUE(preview.parentTransform);
    EXPECT_EQ(&preview.parentTransform->transform(), preview.transform().GetChild(0));
    EXPECT_GT(preview.parentTransform->transform().LocalPosition().y, 0.f) << "the body rises at once";
    EXPECT_GT(preview.listFrontRingTransform[0]->transform().LocalPosition().x, 0.f);
    EXPECT_LT(preview.listFrontRingTransform[1]->transform().LocalPosition().x, 0.f);
    EXPECT_GT(preview.listFrontRingTransform[2]->transform().LocalPosition().y, 0.f);
    EXPECT_LT(preview.listFrontRingTransform[3]->transform().LocalPosition().y, 0.f);
    // The centre picked a pose on the first frame and turned towards it.
    EXPECT_LT(preview.centerTimeToRot, preview.centerTimeRateToRot);
    EXPECT_NE(preview.centerTransform->transform().LocalRotation(), Quat::Identity());
    EXPECT_TRUE(preview.parentTransform->ActiveSelf()) << "the preview never hides its body";
}

TEST_F(Preview, TheBodyBobsOverFourSecondsAndTheClawsSpreadOverTwo) {
    skyrail::SentinelBossVisualization& preview = MakePreview();
    float highest = 0.f;
    float lowest = 1.f;
    float widest = 0.f;
    for (int i = 0; i < 240; ++i) {  // 8 s
        Step();
        const float y = preview.parentTransform->transform().LocalPosition().y;
        // The body starts near 0, so the first two seconds are left out. Otherwise that starting
        // height would meet the lower bound before the body had come down even once.
        if (i >= 60) lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        widest = std::max(widest, preview.listFrontRingTransform[0]->transform().LocalPosition().x);
    }
    EXPECT_NEAR(highest, 1.f, 1e-3f);
    EXPECT_NEAR(lowest, 0.f, 1e-2f);
    EXPECT_NEAR(widest, 0.2f, 1e-3f);
    // Two seconds up: at 2 s it is at its top.
    skyrail::SentinelBossVisualization& fresh = MakePreview();
    // The fresh preview starts its own cycle here, 8 s after the other one, and 60 frames at 30 a
    // second bring it to 2 s.
    Step(60);
    EXPECT_NEAR(fresh.parentTransform->transform().LocalPosition().y, 1.f, 1e-3f);
}

TEST_F(Preview, TheBackRingHoldsItsFirstTiltForTwoSecondsThenTurnsToAnother) {
    skyrail::SentinelBossVisualization& preview = MakePreview();
    Step(59);  // 1.97 s
    EXPECT_EQ(preview.indexRot, 0);
    const Vec3 tilt = preview.backRingTransform->transform().EulerAngles();
    EXPECT_NEAR(tilt.z, 10.f, 1e-2f) << "100 degrees a second reaches 10 degrees at once";
    // Frame 61 is at 2.03 s, just past the change. The timer then restarts somewhere between 0 and
    // half its rate, so with a rate of 2 s it may read at most 1 s plus the frame that may have
    // run since.
    Step(2);  // the timer reaches 2 s
    EXPECT_LE(preview.timeToRot, preview.timeRateToRot * 0.5f + 1.f / 30.f)
        << "a new tilt comes one to two seconds after the last";
}

class SentinelIdle : public SentinelWorld {
protected:
    void SetUp() override { StartLevel(); }
};

TEST_F(SentinelIdle, TheBossIdlesOnlyOnceItsFightHasBegunAndStandsStillWhileItShoots) {
    skyrail::SentinelBossManager& boss = MakeSentinel();
    Step(30);
    EXPECT_EQ(boss.animationTimePos, 0.f);
    // The rest of the entry is stepped through until the boss itself sets doIdleAnim, so the idle
    // clock is first read on a fighting frame.
    while (!boss.doIdleAnim)
        Step();
    boss.difficult = 0;
    Step();
    EXPECT_GT(boss.animationTimePos, 0.f);
    EXPECT_LT(boss.centerTimeToRot, boss.centerTimeRateToRot) << "a pose on the first idle frame";
    boss.ShootAnim(skyrail::SentinelBossManager::ShootType::SIMPLE_RIGHT);
    // Read after the shot has started, so the comparison can be exact: any idle step taken during
    // the next five frames would change the value.
    const float bob = boss.animationTimePos;
    Step(5);
    EXPECT_EQ(boss.animationTimePos, bob);
}

}  // namespace
}  // namespace game_bosses_test
