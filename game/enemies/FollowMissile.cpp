/*
 * Flies a missile along a path that is worked out once, in Start, and does not follow the robot
 * afterwards. SetControlPoints picks the four Bezier points, SetBezierCurvePoint samples them into
 * `bezierCurvePoints`, and FollowPath moves from sample to sample by `indexPos`. A contact or lost
 * health ends in Enemy's Destroy, which clears `canDestroy`; Update and both hit handlers test
 * that flag first.
 */
#include "game/enemies/FollowMissile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/enemies/MissileStrike.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

namespace {
// As a plain distance this is 0.00001.
constexpr float kArrived = 1e-10f;  // squared distance at which a path point counts as reached
}  // namespace

void FollowMissile::Start() {
    ListenForTheEnd();
    health = maxHealth;
    myTransform = &gameObject();
    // Integer division: 4 points / 3 = 1 curve. It has to be set before SetControlPoints, which
    // goes on to sample that many curves.
    curveCount = static_cast<int>(controlPoints.size()) / 3;
    SetControlPoints();
}

void FollowMissile::SetControlPoints() {
    // Whatever is missing leaves its point where the missile starts, so the path still ends somewhere.
    const Vec3 here = transform().Position();
    // Without a boss the first three points stay here, and the sampled curve is a straight line to
    // the target before the path correction.
    controlPoints.fill(here);
    SentinelBossManager* boss = SentinelBossManager::instance.Get();
    if (boss && boss->myTransform) controlPoints[0] = boss->myTransform->transform().Position();
    Player* player = Player::instance.Get();
    Vec3 target = player && player->myTransform ? player->myTransform->transform().Position()
                                                : (player ? player->transform().Position() : here);
    // It waits where the robot was at the height of the robot's gun: at the robot's feet, under every shot's
    // path, no shot could ever reach it and it would lie on the rail as a mine.
    if (player && player->shootSpawnPoint) target.y = player->shootSpawnPoint->transform().Position().y;
    if (boss) {
        if (!boss->followMissileTarget.empty() && boss->followMissileTarget[0])
            controlPoints[1] = boss->followMissileTarget[0]->transform().Position();
        if (boss->followMissileTarget.size() > 1 && boss->followMissileTarget[1]) {
            Vec3 p = boss->followMissileTarget[1]->transform().Position();
            // An aim point at x = 20 becomes x = -20 when the robot stands at x = -5.
            if (target.x < 0.f) p.x = -p.x;  // swing in from the robot's side
            controlPoints[2] = p;
        }
    }
    controlPoints[3] = target;
    SetBezierCurvePoint();
}

void FollowMissile::SetBezierCurvePoint() {
    bezierCurvePoints.clear();
    Vec3 centre;
    if (GameManager* manager = GameManager::instance.Get(); manager && manager->mapCenter)
        centre = manager->mapCenter->transform().Position();
    for (int j = 0; j < curveCount; ++j) {
        const size_t at = static_cast<size_t>(3 * j);
        // Starts at 1 because t = 0 is merely the beginning of the curve. Ten segments give t =
        // 0.1, 0.2 and so on up to 1, which is the target itself before the path correction.
        for (int i = 1; i <= segmentCount; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segmentCount);
            const Vec3 q = MathUtils::CalculateCubicBezierPoint(t, controlPoints[at], controlPoints[at + 1],
                                                                controlPoints[at + 2], controlPoints[at + 3]);
            bezierCurvePoints.push_back(MathUtils::FixPosOnPathByPos(centre, q));
        }
    }
    canFollowPath = true;
}

void FollowMissile::Update() {
    if (!canDestroy) return;
    // Set every frame, so a volume change is heard in mid-flight; 0.5 and 0.8 give 0.4.
    if (Player* player = Player::instance.Get(); player && audioSource)
        audioSource->SetVolume(player->soundVolume * player->sfxVolume);
    if (canFollowPath) FollowPath();
}

void FollowMissile::FollowPath() {
    const int n = static_cast<int>(bezierCurvePoints.size());
    if (n == 0 || !myTransform) return;
    const float dt = world().DeltaTime();
    engine::Transform& t = myTransform->transform();
    const Vec3 goal = bezierCurvePoints[static_cast<size_t>(indexPos)];
    t.SetPosition(Vec3::MoveTowards(t.Position(), goal, movementSpeed * dt));
    // The index stops at the last sample, so the missile stays there and keeps its rotation.
    // Elsewhere it advances by one sample a frame at most.
    if (indexPos < n - 1) {
        const Vec3 along = bezierCurvePoints[static_cast<size_t>(indexPos + 1)] - goal;
        // Two equal samples give no direction to look in, so the previous target rotation is kept.
        if (along.SqrLength() > 0.f) targetRotation = engine::Quat::LookRotation(along, Vec3::Up());
        t.SetRotation(engine::Quat::Slerp(t.Rotation(), targetRotation, kTurnRate * dt));
        if ((t.Position() - goal).SqrLength() < kArrived) indexPos += 1;
    }
}

void FollowMissile::OnTriggerEnter(engine::Collider& other) {
    // Has to come before MissileStrikes, which deals the damage itself: Destroy would refuse a
    // second explosion, but the robot would already be hurt twice.
    if (!canDestroy) return;
    if (MissileStrikes(other, kPlayerDamageShare, gameObject().GetComponent<engine::Collider>())) Destroy();
}

void FollowMissile::ReceiveDamage(float damage) {
    if (!canDestroy) return;
    health -= damage;
    if (health <= 0.f) Destroy();
    if (damageParticle) damageParticle->Play(true);
}

}  // namespace skyrail
